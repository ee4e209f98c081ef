/*
 * Parses, aligns, rebuilds and encodes the Tx records of translation sources, and builds the
 * bitmaps and glyph records of rendered texts. A Tx line counts as a record when it has the
 * prefix, a number before the colon and a closed first quoted operand. ParseTxLines collects such
 * lines, AlignWithEnglish orders them to the English numbers, and TranslationFileText writes them
 * back into the original text in place of its first record. Byte-order marks and the target's
 * unicode flag choose between UTF-16 and the single-byte path. A glyph bitmap holds two byte
 * bands, which GlyphRecordText prints as DB lines for RewriteGlyphFile to place under the text's
 * label.
 */
#include "service/GlyphRecords.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

#include "app/Cp1250.h"
#include "service/QuotedOperand.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Inside a quoted operand a doubled quote stands for one quote character.
QString quoted(const QString& text) {
    // For example, A"B becomes "A""B" once the outer quotes are added.
    QString doubled = text;
    doubled.replace('"', QStringLiteral("\"\""));
    return '"' + doubled + '"';
}

// The text of the line's first quoted operand and the operands after it, up
// to the comment (",0" where a source ends its texts with a zero byte).
bool firstQuoted(const QString& line, QString& value, QString& tail) {
    // Scans to the first position IsSourceQuote accepts; a line without one is no record.
    qsizetype pos = 0;
    while (pos < line.size() && !IsSourceQuote(line, pos)) {
        ++pos;
    }
    if (pos >= line.size()) {
        return false;
    }
    bool closed = false;
    value = QuotedOperand(line, pos, &closed);
    const qsizetype comment = line.indexOf(';', pos);
    // The tail runs to the first ';' after the operand, or to the line end, and is trimmed.
    tail = line.mid(pos, comment < 0 ? -1 : comment - pos).trimmed();
    // An unclosed quote makes the line no record.
    return closed;
}

bool parseNumber(const QString& line, quint16& number) {
    const int colon = line.indexOf(':');
    // The number sits between the two-letter prefix and the first colon: "Tx12: DB" gives 12. A
    // colon before index 3 leaves no digits; non-numbers and values above 0xFFFF are refused.
    if (colon < 3) {
        return false;
    }
    bool ok = false;
    const uint value = line.mid(2, colon - 2).trimmed().toUInt(&ok);
    if (!ok || value > 0xFFFF) {
        return false;
    }
    number = static_cast<quint16>(value);
    return true;
}

bool txRecord(const QString& raw, clsNationalText& record) {
    // The line is trimmed before the prefix is matched, and the prefix matches in any case.
    const QString line = raw.trimmed();
    return line.startsWith("Tx", Qt::CaseInsensitive) && parseNumber(line, record.Number) &&
           firstQuoted(line, record.Value, record.Tail);
}

QString upperHex(uint value) {
    return QString::number(value, 16).toUpper();
}

}  // namespace

TargetLanguage TargetLanguageFor(const QString& fileName) {
    // Only the file name counts, not its folders. The code is the text between its first '_' and
    // the next '.', upper-cased: "ekrx_cn.inc" gives "CN". A name without both gives an empty
    // code.
    const QString name = QFileInfo(fileName).fileName();
    const int underscore = name.indexOf('_');
    const int dot = name.indexOf('.', underscore + 1);
    TargetLanguage target;
    target.code = underscore >= 0 && dot > underscore
                      ? name.mid(underscore + 1, dot - underscore - 1).toUpper()
                      : QString();
    // CN keeps the default charset and locale; KR and JP change both; any other code writes the
    // single-byte code page and keeps the font.
    if (target.code == "CN") {
        target.fontName = "SimSun";
    } else if (target.code == "KR" || target.code == "JP") {
        target.fontName = "Sunflower";
        target.charset = 129;
        target.locale = 1042;
    } else {
        target.unicode = false;
    }
    return target;
}

NationalTexts ParseTxLines(const QString& text) {
    NationalTexts records;
    for (const QString& line : text.split('\n')) {
        clsNationalText record;
        if (txRecord(line, record)) {
            records.append(record);
        }
    }
    return records;
}

void AlignWithEnglish(NationalTexts& translated, const NationalTexts& english) {
    for (qsizetype i = 0; i < english.size(); ++i) {
        // Worked through with English 1, 2, 3 and translated 2, 1. At i=0, record 1 is found later
        // and moved to the front, giving 1, 2. At i=1 the numbers match. At i=2 the list is short,
        // so English record 3 is appended.
        if (translated.size() < i + 1) {
            translated.append(english[i]);
            continue;
        }
        if (translated[i].Number == english[i].Number) {
            continue;
        }
        const auto later =
            std::find_if(translated.begin() + i + 1, translated.end(),
                         [&](const clsNationalText& t) { return t.Number == english[i].Number; });
        if (later != translated.end()) {
            // Translated records whose numbers English lacks are pushed past the English positions
            // and stay at the end.
            translated.move(later - translated.begin(), i);
        } else {
            translated.insert(i, english[i]);
        }
    }
}

QString DecodeTranslationFile(const QByteArray& bytes) {
    // A byte-order mark for either UTF-16 order picks that decoder and is dropped; a UTF-8 mark is
    // dropped too; anything else goes to DecodeTextFile.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                                   : QStringDecoder::Utf16BE);
        return decoder(bytes.mid(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return QString::fromUtf8(bytes.mid(3));
    }
    return DecodeTextFile(bytes);
}

QByteArray EncodeTranslationFile(const QString& text, bool unicode) {
    if (!unicode) {
        return EncodeCp1250(text);
    }
    auto encoder = QStringEncoder(QStringEncoder::Utf16LE);
    // Unicode targets are written as the little-endian mark followed by UTF-16LE, which
    // DecodeTranslationFile reads back.
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
}

QString TranslationLine(const clsNationalText& translated, const QString& english) {
    // Number 5, value A"B, tail ",0" and English Hi give: Tx5: DB "A""B",0     ;"Hi".
    return "Tx" + QString::number(translated.Number) + ": DB " + quoted(translated.Value) +
           translated.Tail + "     ;" + quoted(english);
}

QString TranslationFileText(const NationalTexts& translated, const NationalTexts& english,
                            const QString& original) {
    QHash<quint16, QString> englishByNumber;
    for (const clsNationalText& e : english) {
        englishByNumber.insert(e.Number, e.Value);
    }
    QString records;
    for (const clsNationalText& t : translated) {
        // A record whose number the English texts lack gets an empty English comment.
        records += TranslationLine(t, englishByNumber.value(t.Number)) + kCrLf;
    }
    QStringList lines = original.split('\n');
    // A final newline leaves an empty last element, which would otherwise add a blank line.
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    QString text;
    bool placed = false;
    for (QString line : lines) {
        clsNationalText record;
        // Lines that are no records are kept, with a trailing CR stripped and CRLF added. The
        // first record line is replaced by all records, and later record lines are dropped.
        if (!txRecord(line, record)) {
            line.chop(line.endsWith('\r') ? 1 : 0);
            text += line + kCrLf;
        } else if (!placed) {
            text += records;
            placed = true;
        }
    }
    // When the original has no record line, an empty original included, the records follow its
    // other lines.
    return placed ? text : text + records;
}

QByteArray GlyphBitmap(const PixelColumns& columns) {
    // Columns past kMaxGlyphColumns are dropped. A column mask of 0x0101 at x puts 1 in byte x and
    // 1 in byte width+x, which are black rows 0 and 8.
    const int width = static_cast<int>(std::min<qsizetype>(columns.size(), kMaxGlyphColumns));
    QByteArray bitmap(2 * width, '\0');
    for (int x = 0; x < width; ++x) {
        bitmap[x] = static_cast<char>(columns[x] & 0xFF);
        bitmap[width + x] = static_cast<char>(columns[x] >> 8);
    }
    return bitmap;
}

int GlyphWidth(const QByteArray& bitmap) {
    // Two bands of one byte per column make the width half the size.
    return static_cast<int>(bitmap.size() / 2);
}

bool GlyphPixel(const QByteArray& bitmap, int column, int row) {
    const int width = GlyphWidth(bitmap);
    // Positions outside the bitmap read as white.
    if (column < 0 || column >= width || row < 0 || row >= kGlyphRows) {
        return false;
    }
    // Row 10 of column 3 in a 20-column bitmap is byte 1*20+3=23, bit 10%8=2.
    const auto byte = static_cast<quint8>(bitmap[(row / 8) * width + column]);
    return (byte >> (row % 8)) & 1;
}

int GlyphHeightInUse(const QByteArray& bitmap) {
    // Rows are searched from the top one down, so the first black pixel found gives the height.
    for (int row = kGlyphRows - 1; row >= 0; --row) {
        for (int x = 0; x < GlyphWidth(bitmap); ++x) {
            if (GlyphPixel(bitmap, x, row)) {
                return row + 1;
            }
        }
    }
    return 0;
}

QString GlyphLabel(int number) {
    // 7 gives Tx007_cn; longer numbers are not cut, so 1234 gives Tx1234_cn.
    return "Tx" + QString::number(number).rightJustified(3, '0') + "_cn";
}

QString HexByteText(quint8 value) {
    // Two hex digits always sit between a leading 0 and H: 10 gives 00AH, 255 gives 0FFH.
    return "0" + upperHex(value).rightJustified(2, '0') + "H";
}

QString GlyphRecordText(int number, const QByteArray& bitmap) {
    const int width = GlyphWidth(bitmap);
    // Bytes per row is the width in bytes rounded up, at least 1: width 20 gives 3, width 0 gives
    // 1.
    const int bytesPerRow = width > 0 ? (width - 1) / 8 + 1 : 1;
    // For width 20 the header after the label reads 014H, 03H, 010H, 02H.
    QString record = GlyphLabel(number) + ":       DB " + "0" + upperHex(width) + "H, 0" +
                     upperHex(bytesPerRow) + "H, 0" + upperHex(kGlyphRows) + "H, 0" + upperHex(2) +
                     "H";
    // Data follow in lines of 16 bytes: a 40-byte bitmap gives lines of 16, 16 and 8.
    for (qsizetype i = 0; i < bitmap.size(); i += 16) {
        QStringList bytes;
        for (qsizetype k = i; k < std::min<qsizetype>(i + 16, bitmap.size()); ++k) {
            bytes.append(HexByteText(static_cast<quint8>(bitmap[k])));
        }
        record += kCrLf + "DB " + bytes.join(',');
    }
    return record;
}

QString RewriteGlyphFile(const QString& fileText, const QString& label, const QString& record) {
    // Only a label that opens a line counts: the text may be quoted elsewhere.
    const QRegularExpression own("^" + QRegularExpression::escape(label) + ":",
                                 QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = own.match(fileText);
    if (!found.hasMatch()) {
        // A record whose label is not found is appended after a CRLF, so even an empty file starts
        // with a blank line.
        return fileText + kCrLf + record + kCrLf;
    }
    // The old record runs up to the next line starting with Tx, so its DB lines go with it;
    // searching from the match end keeps the label itself from matching.
    static const QRegularExpression nextRecord("^Tx", QRegularExpression::MultilineOption);
    const qsizetype next = fileText.indexOf(nextRecord, found.capturedEnd());
    const QString before = fileText.left(found.capturedStart());
    if (next < 0) {
        // For the last record, whatever followed its label is dropped.
        return before + record + kCrLf;
    }
    // A blank line is kept before the next record.
    return before + record + kCrLf + kCrLf + fileText.mid(next);
}

QString GlyphFileName(const QString& translationFile) {
    // The last four characters are taken as the extension: X_CN.inc becomes X_CN.src.
    return translationFile.left(translationFile.size() - 4) + ".src";
}

QString GlyphBackupName(const QString& glyphFile, const QDateTime& when) {
    const QFileInfo info(glyphFile);
    const QDate d = when.date();
    const QTime t = when.time();
    // Day, month, year, hour and minute are joined without padding or separators and placed
    // between .bkp and .src, beside the original file.
    const QString stamp = QString("%1%2%3%4%5")
                              .arg(d.day())
                              .arg(d.month())
                              .arg(d.year())
                              .arg(t.hour())
                              .arg(t.minute());
    return info.path() + "/" + info.completeBaseName() + ".bkp" + stamp + ".src";
}
