#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

// Texts of the instrument and their bitmap glyphs for scripts it cannot draw
// from fonts: the records of the translation sources, the glyph records of the
// glyph sources, and the bytes of a rendered text.

struct clsNationalText {
    clsNationalText(quint16 number = 0, QString value = {}, QString tail = {})
        : Number(number), Value(std::move(value)), Tail(std::move(tail)) {}
    quint16 Number;
    QString Value;
    QString Tail;  // operands after the text, such as the 0 that ends it
};
using NationalTexts = QList<clsNationalText>;

// The script a translation file is for, from the two letters between "_" and
// "." of its name.
struct TargetLanguage {
    QString code;      // "CN", "KR", "JP" or whatever the name holds
    QString fontName;  // empty: the font stays as it was
    int charset = 134;
    int locale = 2052;
    bool unicode = true;
};
TargetLanguage TargetLanguageFor(const QString& fileName);

// The "Tx" records of a translation source, in file order.
NationalTexts ParseTxLines(const QString& text);
// Puts each English text's translation at the English text's position,
// filling gaps with the English record.
void AlignWithEnglish(NationalTexts& translated, const NationalTexts& english);

// Translation sources of Unicode targets are UTF-16 with a byte-order mark;
// the others are in the instrument's single-byte code page.
QString DecodeTranslationFile(const QByteArray& bytes);
QByteArray EncodeTranslationFile(const QString& text, bool unicode);
// One translation line per record; the English text is looked up by number.
// The records take the place of the first record of the original file and
// its other lines stay, so a source the converter reads keeps the rest of
// its data.
QString TranslationFileText(const NationalTexts& translated, const NationalTexts& english,
                            const QString& original = {});
QString TranslationLine(const clsNationalText& translated, const QString& english);

// The glyph rows are 16 pixels high and at most this many columns wide.
constexpr int kGlyphRows = 16;
constexpr int kMaxGlyphColumns = 127;

// One 16-bit mask per pixel column, bit r set for a black pixel in row r.
using PixelColumns = QList<quint16>;
// Band 0 (rows 0 to 7) then band 1 (rows 8 to 15), one byte per column, bit k
// the band's row k; only the first kMaxGlyphColumns columns.
QByteArray GlyphBitmap(const PixelColumns& columns);
int GlyphWidth(const QByteArray& bitmap);
// Highest black row + 1; 0 for an empty bitmap.
int GlyphHeightInUse(const QByteArray& bitmap);
bool GlyphPixel(const QByteArray& bitmap, int column, int row);

QString GlyphLabel(int number);
QString HexByteText(quint8 value);
// The record for a text number: label, header and data lines, without a line
// end after the last line.
QString GlyphRecordText(int number, const QByteArray& bitmap);
// The glyph file with the record of the label replaced, or the record appended
// when the label is not in it.
QString RewriteGlyphFile(const QString& fileText, const QString& label, const QString& record);

QString GlyphFileName(const QString& translationFile);
QString GlyphBackupName(const QString& glyphFile, const QDateTime& when);
