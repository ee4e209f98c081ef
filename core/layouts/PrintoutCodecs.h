#pragma once

#include <span>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

#include "layouts/LayoutTables.h"
#include "layouts/QuantityCatalogue.h"

// The instrument's four printouts of thirty one-byte line codes (memory area
// 8) and its sixteen user texts (memory area 9), and printout files holding
// both.

constexpr int kPrintoutCodes = kPrintoutCount * kPrintoutLines;  // 120
constexpr int kPrintoutBlockSize = 128;  // the last 8 bytes are the instrument's own
constexpr int kUserTextWidth = 20;
constexpr int kUserTextBlockSize = kUserTextCount * kUserTextWidth;     // 320
constexpr int kPrintoutFileSize = kPrintoutCodes + kUserTextBlockSize;  // 440

constexpr quint8 kCodeEmptyLine = 49;
constexpr quint8 kCodeNoLine = 255;

PrintoutTableType EmptyPrintoutTable();
// Needs at least kPrintoutCodes bytes; later bytes are ignored.
PrintoutTableType DecodePrintoutCodes(const QByteArray& bytes);
QByteArray EncodePrintoutCodes(const PrintoutTableType& table);
// Texts are right-trimmed; on the way back each is cut or space-padded to 20.
UserTextsType DecodeUserTexts(const QByteArray& bytes);
QByteArray EncodeUserTexts(const UserTextsType& texts);

struct PrintoutFile {
    PrintoutTableType table;
    UserTextsType texts;
};
// Nothing for fewer bytes than a whole file.
std::optional<PrintoutFile> ParsePrintoutFile(const QByteArray& contents);
QByteArray EncodePrintoutFile(const PrintoutTableType& table, const UserTextsType& texts);

// The pressure meter stores its result lines as quantity codes; the editor,
// its files and the preview use codes of their own (212-239) so they do not
// clash with the analyzers' lines of the same number.
quint8 PressureMeterEditorCode(quint8 stored);
quint8 PressureMeterStoredCode(quint8 editorCode);
void ConvertToEditorCodes(PrintoutTableType& table);
QByteArray EncodePressureMeterCodes(const PrintoutTableType& table);

// What the preview texts depend on.
// An instrument of no known kind previews as a QB70.
struct PrintLineContext {
    Instrument instrument;
    QString tox1 = QStringLiteral("CO");
    QString tox2 = QStringLiteral("NO");
    QString tox3;
    QString editionKey;
    QString operatorName;
    UserTextsType userTexts;
};

// The sample text a printout line of this code prints, 24 columns wide.
QString PrintLinePreview(const PrintLineContext& context, quint8 code);

enum class GasLine { Ppm, InMg, Rel, U, Emission };
QString GasLinePreview(const QString& name, GasLine line, bool allowCO);

// The four lists of the editor and the code each item stands for.
enum PrintList : int { ListResults = 0, ListSpecial = 1, ListUserTexts = 2, ListSeparators = 3 };
constexpr int kPrintListCount = 4;
struct PrintListItem {
    QString text;
    quint8 code;
};
std::vector<PrintListItem> PrintListItems(const PrintLineContext& context, int list);

// Where the editor shows a line's code: the option button (0-3 a list, 4 "No
// line", 5 "Empty line"), the list item (-1 none) and what takes the focus.
enum class PrintFocus { None, List, OperatorBox, UserTextBox };
struct PrintLinePlace {
    int option = 5;
    int item = -1;
    PrintFocus focus = PrintFocus::None;
    int userText = -1;
    bool operator==(const PrintLinePlace&) const = default;
};
constexpr int kOptionNoLine = 4;
constexpr int kOptionEmptyLine = 5;
PrintLinePlace LocatePrintLine(const PrintLineContext& context, quint8 code);

// Line `line` gets an empty line and the ones below move down; the last
// code is lost.
void InsertPrintLine(std::array<quint8, kPrintoutLines>& page, int line);
// The lines below `line` move up and the last becomes "No line".
void RemovePrintLine(std::array<quint8, kPrintoutLines>& page, int line);

// The two lines the instrument prints above every printout: its brand spaced
// out and its model with the serial number.
// Brand and model a printout header names for a type code; the printouts of
// the instrument and of its printer window keep tables of their own.
struct PrintedBrand {
    quint8 deviceType;
    const char* brand;
    const char* model;
};
// The row of that type, else the first row (the default brand and model).
PrintedBrand FindPrintedBrand(std::span<const PrintedBrand> table, quint8 deviceType);

struct PrintoutHeader {
    QString brand;
    QString model;
};
PrintoutHeader PrintoutHeaderPreview(quint8 deviceType, const QString& serialNumber);
