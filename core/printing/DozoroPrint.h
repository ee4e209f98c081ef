#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

#include "instrument/Instrument.h"

struct Session;

// Printing a customer's card on the instrument's 32-column printer.

inline constexpr int kPrinterColumns = 32;
inline constexpr int kDozoroElements = 14;  // data rows 1-14; row 0 is the identifier
inline constexpr int kDozoroRows = 15;
inline constexpr int kDozoroLines = 41;
inline constexpr int kDozoroShownLines = 40;
inline constexpr int kDozoroCommentLines = 4;
inline constexpr int kDozoroCommentLength = 128;
inline constexpr int kSeparatorStyles = 6;
// A print line not in use.
inline const QString kUnusedLine = QString(QChar(0));

struct DozoroOptions {
    int spacing = 12;  // column position of values on the label's line, 8-16
    bool identifier = true;
    std::array<bool, 4> separators{true, true, true, true};
    std::array<bool, kDozoroElements> elements{};
    std::array<bool, kDozoroElements> columns{};  // value on the label's line
    bool userComment = true;
    QStringList comment;  // up to four lines
    int separatorStyle = 3;

    // The window's "Default" button.
    static DozoroOptions Defaults();
};
DozoroOptions ReadDozoroOptions(Session& session);
void SaveDozoroOptions(Session& session, const DozoroOptions& options);

// The customer's 15 values (row 0 the customer number) from the Boilers
// table; found is false, and the values empty, when no row has that number.
struct DozoroCard {
    bool found = false;
    QStringList values;
};
DozoroCard ReadDozoroCard(Session& session, int customerNo);
// The label keys of the 15 rows.
QStringList DozoroLabelKeys();

// The comment box as the window fills it: each stored line followed by CR LF.
QString DozoroCommentText(const QStringList& stored);
// The comment box cut into the four printer lines. A text that needs a fifth
// line loses three characters at a time until it fits; shortened counts the cuts.
struct DozoroComment {
    QString text;  // what the box keeps, at most kDozoroCommentLength characters
    QStringList lines;
    int shortened = 0;
};
DozoroComment FitDozoroComment(QString text);
// The printed comment of the stored lines: a line longer than the printer
// goes on in the next.
QStringList DozoroCommentLines(const QStringList& stored);

QString WypelnijSpacjami(const QString& strDoDopelnienia, int intOdlegosc);
QString FitTo32(QString text);
QString ReplaceNationalLetters(QString text);
// Style written twice and cut to the printer's width.
QString SeparatorLine(int style);
QString SeparatorStyle(int style);

// The 41 print lines of the card (unused ones hold kUnusedLine). labels are
// the texts of the 15 rows, commentTitle the user comment's heading.
QStringList BuildPrintLines(const QStringList& labels, const QStringList& values,
                            const DozoroOptions& options, const QString& commentTitle);

// One command-6 chunk: P1, P2, P3 and the 30-byte payload.
struct PrinterChunk {
    quint8 p1 = 0, p2 = 0, p3 = 0;
    QByteArray payload = QByteArray(30, '\0');
    bool operator==(const PrinterChunk&) const = default;
};
// A chunk of up to 32 bytes, P1 their number.
PrinterChunk MakePrinterChunk(const QByteArray& bytes);
QList<PrinterChunk> ResetPrinter();
QList<PrinterChunk> PrintLine32(const QString& DoWydruku = {});
QList<PrinterChunk> StartPrint();

// The brand and model lines above the card.
QStringList DozoroHeader(const Instrument& instrument, const QString& serialNumber);

// Sends the whole printout: reset, a one-second pause for the printer, the
// header, every line in use of the first 40, four blank lines and the start.
// Unanswered chunks are passed over, as the printer does not answer them all.
void PrintDozoro(Session& session, const QStringList& lines);
