#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

#include "instrument/Instrument.h"

// What the service memory windows show of raw bytes. Pure: no I/O but the
// reading of a page-name file.

constexpr int kEepromImageSize = 2048;
constexpr int kEepromPages = kEepromImageSize / 4;

// Page names from the lines of a page-name file: "pages;name", pages being one
// number or "first?last"; page -1 names every page left unnamed. Always
// kEepromPages names.
QStringList ParsePageNames(const QStringList& lines);
// "EENamesQB70.txt" or "EENamesQB70p.txt"; empty for families without one.
QString PageNamesFileName(const Instrument& instrument);
// The names of the family's file in the folder; all empty without a file.
QStringList LoadPageNames(const QString& folder, const Instrument& instrument);

// The "Multiple Bytes" lines of four bytes b1..b4. "Signed" is the unsigned
// value less half its range, as the instrument stores signed quantities.
struct MultiByteViews {
    QString unsigned21, signed21;
    QString unsigned43, signed43;
    QString unsigned321, signed321;
    QString unsigned4321, signed4321;
};
MultiByteViews ComputeMultiByteViews(quint8 b1, quint8 b2, quint8 b3, quint8 b4);
// Digits in groups of three separated by blanks: "-2 080 177 663".
QString GroupedNumber(qint64 value);

// "Go to cell:" for the text of its box: a cell outside the image is cell 0
// and the box is reset to "0".
struct CellMark {
    int cell = 0;
    int row = 1;     // grid row of the cell's page
    int column = 3;  // grid column of the byte, DTA1 = 3
    bool boxReset = false;
};
CellMark GoToCell(const QString& text);
// The page a text names; outside 0 to kEepromPages - 1 gives page 0.
int PageFromText(const QString& text);

// The byte boxes in hexadecimal (two upper-case digits) or decimal.
QString ByteBoxText(quint8 value, bool hex);
std::optional<quint8> ParseByteBox(const QString& text, bool hex);
// A box's text after the base changed; text that is no number is kept.
QString ConvertByteBox(const QString& text, bool toHex);

// Numbers as the inspector's boxes take them: decimal, or "&H" hexadecimal.
std::optional<qint64> ParseBasicNumber(const QString& text);
QString InspectorBoxText(qint64 value, bool hex);
// A grid cell after the base changed; "---" stays.
QString ConvertInspectorCell(const QString& text, bool toHex);
QString InspectorCellText(quint8 value, bool hex);

// The rectangle between two corners, row by row: every cell followed by a tab,
// every row by CR LF.
QString SelectionText(int row1, int column1, int row2, int column2,
                      const std::function<QString(int row, int column)>& cell);
