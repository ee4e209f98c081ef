#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Byte and hexadecimal conversions of the instrument's memory image. Pure.

// number \ 256 and number Mod 256 of a 16-bit number, as bytes.
quint8 HiByte(int n);
quint8 LoByte(int n);
// 16-bit number, low byte first.
QByteArray WordToBytes2(int n);
// 32-bit number, least significant byte first.
QByteArray LongToBytes4(qint64 n);

// The first byte as two upper-case hex digits; an empty text gives "0".
QString CharToHex(const QByteArray& text);
// CharToHex of bytes 1 to 128 joined; each missing byte adds a single "0".
QString BlockToHex(const QByteArray& text);
QString ByteToHex2(quint8 b);

// "LLHH" (low byte first) read as the unsigned 16-bit pattern HHLL: the number
// itself up to 32767, 0 above. Empty, blank or non-hex text gives 0.
int HexWordSigned(const QString& hex);
// The same pattern minus 32768 (-32768 to 32767). Empty, blank or non-hex text gives 0.
int HexWordBiased(const QString& hex);

// Eight hex digits of the bytes minute, hour, day, month count. A day with 64
// added counts months from January 2020, otherwise from January 2002. A result
// that is no valid date and time gives the current one.
QDateTime DecodePackedDateTime(const QString& hex8);
