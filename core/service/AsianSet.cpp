/*
 * Turns a glyph source text into a glyph file and loads it into the instrument's language area.
 * BuildGlyphFile reads each header line starting with "TX" together with the "DB" data lines that
 * follow it. It fills a 512-byte address table indexed by glyph number and appends one record per
 * glyph. LoadAsianSet builds the file, checks that it fits below address 65536, saves it to
 * DataFolder/temp.bin and writes it in 16-byte blocks from kGlyphAddress. Only when every block is
 * accepted does it write the set number taken from the source file name. DeleteAsianSet writes
 * kNoAsianSet to that same address after the user agrees.
 */
#include "service/AsianSet.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include "app/FileUtil.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "service/LanguageUpload.h"
#include "session/Session.h"

namespace {

constexpr int kTableSize = 512;
constexpr int kBlock = 16;
constexpr int kAreaEnd = 65536;
constexpr int kLastGlyph = 255;

// The hexadecimal numbers after "DB" (from the given position on), each
// ending at "H"; a comment after ";" is not read.
QList<quint8> hexBytes(const QByteArray& line, qsizetype from) {
    // The search for "DB" ignores case; for "DB 0AH, 1fh ; x" the result is 0x0A, 0x1F. An operand
    // that is not hexadecimal is skipped, and only the low byte of a larger value is kept.
    const qsizetype db = line.toUpper().indexOf("DB", from);
    QList<quint8> bytes;
    if (db < 0) {
        return bytes;
    }
    const QByteArray operands = line.mid(db + 2).split(';').first();
    for (const QByteArray& operand : operands.split(',')) {
        const QByteArray number = operand.trimmed().toUpper();
        const qsizetype h = number.indexOf('H');
        bool ok = false;
        const uint value = number.left(h < 0 ? number.size() : h).toUInt(&ok, 16);
        if (ok) {
            bytes.append(quint8(value));
        }
    }
    return bytes;
}

bool isGlyphHeader(const QByteArray& line) {
    return line.size() >= 2 && line.left(2).toUpper() == "TX";
}

void putAt(QByteArray& file, int offset, const QByteArray& bytes) {
    // Grows the file with zero bytes when the new bytes would run past its end, then overwrites in
    // place.
    if (file.size() < offset + bytes.size()) {
        file.resize(offset + bytes.size(), '\0');
    }
    file.replace(offset, bytes.size(), bytes);
}

QByteArray toBytes(const QList<quint8>& list) {
    QByteArray bytes;
    for (quint8 b : list) {
        bytes += char(b);
    }
    return bytes;
}

void showFileError(Session& s, const QString& description) {
    s.frontend.showMessage(s.Texts["TxtLangApp_008"] + "\n" + description, s.Texts["TxtMsg_051"],
                           MessageIcon::Critical);
}

bool uploadGlyphs(Session& s, const QByteArray& file) {
    // The built file is always padded to whole 16-byte blocks, so no bytes are left over.
    const int blocks = int(file.size() / kBlock);
    for (int j = 0; j < blocks; ++j) {
        s.frontend.setProgress(j + 1, blocks);
        QByteArray block = file.mid(kBlock * j, kBlock);
        // LoadAsianSet has checked that the file ends below 65536, so this address fits in 16
        // bits.
        const quint16 address = quint16(kGlyphAddress + kBlock * j);
        const QByteArray reply = WriteBlock16(s.link, kLanguageArea, address, block);
        if (!WriteAccepted(reply)) {
            // The progress bar is cleared both on a refused block and after the last block.
            s.frontend.setProgress(0, 0);
            s.frontend.showMessage(
                s.Texts["TxtMsg_052"] + "\n" +
                    s.Texts["TxtLangApp_001"].arg(j + 1).arg(blocks).arg(address),
                s.Texts["TxtMsg_051"], MessageIcon::Critical);
            return false;
        }
    }
    s.frontend.setProgress(0, 0);
    return true;
}

}  // namespace

GlyphFile BuildGlyphFile(const QByteArray& source) {
    GlyphFile result;
    QByteArray& file = result.bytes;
    // 256 two-byte address entries, all zero for glyphs the source does not define; records start
    // right after them at offset 512.
    file.fill('\0', kTableSize);
    const QList<QByteArray> lines = source.split('\n');
    int p = kTableSize;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        // Only a glyph's own header line starts a record; its data lines are
        // taken with it, and a stray data line would repeat the last record.
        if (line.isEmpty() || !line.toUpper().contains("DB") || !isGlyphHeader(line)) {
            continue;
        }
        bool ok = false;
        // The glyph number is the decimal text in the three characters after "TX".
        const int g = line.mid(2, 3).toInt(&ok);
        // Header bytes are read from the ':' on, or from the line start when there is none.
        const QList<quint8> header = hexBytes(line, qMax<qsizetype>(0, line.indexOf(':')));
        if (!ok || g > kLastGlyph || header.size() < 4) {
            // A glyph number above 255 would put its table entry into the records.
            result = {{},
                      ok && g > kLastGlyph ? QStringLiteral("glyph %1").arg(g)
                                           : QString::fromLatin1(line),
                      int(i + 1)};
            return result;
        }
        // The data length is the first header byte times the fourth; e.g. 2 and 8 ask for 16 data
        // bytes.
        const int length = header.at(0) * header.at(3);
        QList<quint8> data;
        // Data lines are taken until enough bytes are read, a blank line comes or the source ends;
        // i advances past them so they are not read again as headers. Extra bytes are cut off
        // below, and a short record stays short.
        while (data.size() < length && i + 1 < lines.size() &&
               !lines.at(i + 1).trimmed().isEmpty()) {
            data += hexBytes(lines.at(++i), 0);
        }
        data.resize(qMin<qsizetype>(data.size(), length));
        // The table entry holds the instrument address of the record, low byte first: the first
        // record, at offset 512, gets 16896, stored as 0x00, 0x42.
        putAt(file, 2 * g,
              QByteArray(1, char((p + kGlyphAddress) & 0xFF)) +
                  char(((p + kGlyphAddress) >> 8) & 0xFF));
        putAt(file, p, toBytes(header.mid(0, 4)) + toBytes(data));
        // The next record starts after this one's four header bytes and its data as actually read.
        p += int(data.size()) + 4;
    }
    // Rounds up to a multiple of 16 and fills with 0xFF; e.g. 530 bytes become 544.
    const qsizetype padded = (file.size() + kBlock - 1) / kBlock * kBlock;
    file = file.leftJustified(padded, char(0xFF));
    return result;
}

QString AsianSetCode(const QString& fileName) {
    // Only the last seven characters are searched: "font_JP.asm" ends in "_JP.asm" and gives "JP";
    // a name whose "_" lies further back gives an empty code.
    const QString tail = fileName.right(7);
    const int underscore = tail.indexOf('_');
    const int dot = tail.indexOf('.', underscore + 1);
    if (underscore < 0 || dot < 0) {
        return {};
    }
    return tail.mid(underscore + 1, qMin(2, dot - underscore - 1)).toUpper();
}

quint8 AsianSetNumber(const QString& code) {
    if (code == QLatin1String("JP")) {
        return 35;
    }
    if (code == QLatin1String("KR")) {
        return 36;
    }
    // Any other code, the empty one included, gives 34.
    return 34;
}

QString AsianSetName(Session& s, quint8 number) {
    switch (number) {
        case 34:
            return s.Texts["TxtLangApp_004"];
        case 35:
            return s.Texts["TxtLangApp_005"];
        case 36:
            return s.Texts["TxtLangApp_006"];
        case 37:
        case 38:
        case 39:
            // Numbers 37 to 39 are shown as sets 4 to 6.
            return s.Texts["TxtLangApp_007"].arg(number - 33);
        default:
            return s.Texts["TxtLangApp_003"];
    }
}

bool LoadAsianSet(Session& s, const QString& sourcePath) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        showFileError(s, source.errorString());
        return false;
    }
    const GlyphFile glyphs = BuildGlyphFile(source.readAll());
    if (!glyphs.error.isEmpty()) {
        showFileError(s, s.Texts["TxtLangApp_010"].arg(glyphs.errorLine).arg(glyphs.error));
        return false;
    }
    // The file is written from kGlyphAddress on, so it may be at most 65536 - 16384 = 49152 bytes.
    if (kGlyphAddress + glyphs.bytes.size() > kAreaEnd) {
        showFileError(s, s.Texts["TxtLangApp_009"].arg(glyphs.bytes.size()));
        return false;
    }
    const QString written = WriteFileAtomically(s.DataFolder + "/temp.bin", glyphs.bytes);
    if (!written.isEmpty()) {
        showFileError(s, written);
        return false;
    }
    if (!uploadGlyphs(s, glyphs.bytes)) {
        return false;
    }
    const quint8 number = AsianSetNumber(AsianSetCode(QFileInfo(sourcePath).fileName()));
    // An empty reply counts as a failed write.
    if (WriteByte(s.link, kLanguageArea, kAsianSetAddress, number).isEmpty()) {
        return false;
    }
    s.frontend.showMessage(AsianSetName(s, number) + " " + s.Texts["TxtMsg_050"],
                           s.Texts["TxtMsg_051"], MessageIcon::Information);
    return true;
}

bool DeleteAsianSet(Session& s) {
    // No is the default answer, so only an explicit Yes goes on to the write.
    if (s.frontend.ask(s.Texts["TxtLan_035"], s.Texts["TxtLan_036"], MessageButtons::YesNo,
                       MessageIcon::Question, MessageAnswer::No) != MessageAnswer::Yes) {
        return false;
    }
    return !WriteByte(s.link, kLanguageArea, kAsianSetAddress, kNoAsianSet).isEmpty();
}
