/*
 * Converts between numbers and the byte and hex-text forms of the instrument's memory image.
 * HiByte and LoByte split numbers into bytes. The hex readers parse two-digit pieces of
 * low-byte-first text, and DecodePackedDateTime rebuilds a date and time from four packed bytes.
 */
#include "link/Conversions.h"

#include <QDate>
#include <QTime>

quint8 HiByte(int n) {
    // 0x1234 gives 0x12; LoByte gives 0x34.
    return static_cast<quint8>((n >> 8) & 0xFF);
}

quint8 LoByte(int n) {
    return static_cast<quint8>(n & 0xFF);
}

QByteArray WordToBytes2(int n) {
    QByteArray bytes;
    bytes.append(static_cast<char>(LoByte(n)));
    bytes.append(static_cast<char>(HiByte(n)));
    return bytes;
}

QByteArray LongToBytes4(qint64 n) {
    QByteArray bytes;
    for (int i = 0; i < 4; ++i) {
        // Only the low 32 bits survive, least significant byte first.
        bytes.append(static_cast<char>((n >> (8 * i)) & 0xFF));
    }
    return bytes;
}

QString CharToHex(const QByteArray& text) {
    return text.isEmpty() ? QStringLiteral("0") : ByteToHex2(static_cast<quint8>(text.at(0)));
}

QString BlockToHex(const QByteArray& text) {
    QString hex;
    // 128 bytes at two digits each is the longest result.
    hex.reserve(256);
    for (int i = 0; i < 128; ++i) {
        hex += i < text.size() ? ByteToHex2(static_cast<quint8>(text.at(i))) : QStringLiteral("0");
    }
    return hex;
}

QString ByteToHex2(quint8 b) {
    return QString::asprintf("%02X", b);
}

namespace {

int hexByte(const QString& hex, int at) {
    bool ok = false;
    // Two characters at `at`, trimmed, read as base 16; text that is not hex gives 0.
    const int value = hex.mid(at, 2).trimmed().toInt(&ok, 16);
    return ok && value >= 0 ? value : 0;
}

// The 16-bit pattern HHLL of "LLHH"; -1 when the text holds no number.
int wordPattern(const QString& hex) {
    if (hex.trimmed().isEmpty()) {
        return -1;
    }
    // "3412" reads 0x34 + 256 × 0x12 = 0x1234, that is 4660.
    return hexByte(hex, 0) + 256 * hexByte(hex, 2);
}

}  // namespace

int HexWordSigned(const QString& hex) {
    const int n = wordPattern(hex);
    // "FFFF" is 65535, above 32767, so it gives 0.
    return n >= 0 && n <= 32767 ? n : 0;
}

int HexWordBiased(const QString& hex) {
    const int n = wordPattern(hex);
    // "0080" is 32768 and gives 0; "0000" gives -32768.
    return n < 0 ? 0 : n - 32768;
}

QDateTime DecodePackedDateTime(const QString& hex8) {
    const int m = hexByte(hex8, 0);
    const int h = hexByte(hex8, 2);
    const int d = hexByte(hex8, 4);
    const int k = hexByte(hex8, 6);
    // Minutes outside 1–59 and hours outside 1–23 fall back to 0.
    const int minute = m >= 1 && m <= 59 ? m : 0;
    const int hour = h >= 1 && h <= 23 ? h : 0;
    int day = 0;
    int baseYear = 2002;
    // A day byte above 60, other than 255, is the day plus 64. It switches the base year only when
    // the month count is not 255.
    if (d != 255 && d > 60) {
        day = d - 64;
        if (k != 255) {
            baseYear = 2020;
        }
    } else {
        // Here 255 and any day outside 1–31 become day 1.
        day = d >= 1 && d <= 31 ? d : 1;
    }
    // The count k is months from January of the base year: k = 25 gives the base year plus 2,
    // month 2.
    const QDate date(baseYear + k / 12, 1 + k % 12, day);
    const QTime time(hour, minute);
    if (!date.isValid() || !time.isValid()) {
        return QDateTime::currentDateTime();
    }
    return QDateTime(date, time);
}
