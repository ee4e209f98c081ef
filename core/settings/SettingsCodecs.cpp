/*
 * Converts between raw settings bytes and their values: date codes, serial fields, CO limits,
 * ppm-to-mg factors, flag bytes, sensor records and slot ranges. Several codecs depend on the
 * instrument's capabilities, so the same bytes can decode differently per firmware. Multi-byte
 * values are little-endian and read through WordAt, which gives 0 past the end instead of failing.
 */
#include "settings/SettingsCodecs.h"

#include <QtMath>

#include "app/Cp1250.h"
#include "instrument/Capabilities.h"
#include "link/Conversions.h"

namespace {

constexpr int kSerialFieldLength = 10;
constexpr quint16 kSerialAddress = 404;
// Added before storing so that negative limits and ranges fit an unsigned 16-bit word: -1 is
// stored as 0x7FFF and 0 as 0x8000.
constexpr quint16 kOffset = 0x8000;

bool bit(quint8 value, int n) {
    return (value >> n) & 1;
}
quint8 flag(bool on, int n) {
    return on ? quint8(1u << n) : quint8(0);
}

bool isDigit(QChar c) {
    return c >= '0' && c <= '9';
}

}  // namespace

MonthYear DecodeDateCode(quint8 code, const QDate& today) {
    if (code == kNoDateCode) {
        return {today.month(), today.year()};
    }
    // Old scheme: code 71 is July with year digit 1, and digits 0 to 2 count from 2010, so it
    // gives July 2011. Code 73 gives July 2003.
    if (code >= 10 && code <= 129) {
        const int digit = code % 10;
        return {code / 10, 2000 + digit + (digit < 3 ? 10 : 0)};
    }
    // Codes 0 to 9 are counted as 256 to 265, continuing the month count past its 8-bit wrap. Code
    // 130 is January 2013, and code 5 (261) is December 2023.
    const int v = code < 10 ? code + 256 : code;
    const int month = (v - 130) % 12 + 1;
    return {month, (v - month - 129) / 12 + 2013};
}

quint8 EncodeDateCode(int month, int year) {
    if (year < 2013) {
        return quint8(month * 10 + year % 10);
    }
    // Inverse of the month count: January 2013 gives 2013 × 12 + 1 − 24027 = 130. The double
    // modulo keeps the result in 0..255, so December 2023 gives 261 mod 256 = 5.
    return quint8(((year * 12 + month - 24027) % 256 + 256) % 256);
}

QString SerialNumberFromField(const QByteArray& field, const Instrument& instrument) {
    const QString text = DecodeCp1250(field.left(kSerialFieldLength));
    // Without the capability, the first two characters are the prefix and are dropped, leaving
    // eight.
    return Has(instrument, Capability::WholeSerialField) ? text : text.mid(2);
}

QString SerialPrefixFromField(const QByteArray& field) {
    const QString prefix = DecodeCp1250(field.left(2));
    return prefix.size() == 2 && isDigit(prefix[0]) && isDigit(prefix[1]) ? prefix : QString();
}

SerialNumberWrite EncodeSerialNumber(const QString& text, const Instrument& instrument) {
    const int length =
        Has(instrument, Capability::TenCharacterSerialWrite) ? kSerialFieldLength : 8;
    // Keeps the last characters and pads on the right with underscores, so "1234567" at length 8
    // becomes "1234567_". The address is 404 for ten characters and 406 for eight, so the field
    // always ends at the same byte.
    const QString serial = text.trimmed().right(length).leftJustified(length, '_');
    return {quint16(kSerialAddress + kSerialFieldLength - length), EncodeCp1250(serial)};
}

double COSensorLimitValue(int stored, int rangeIndex) {
    switch (rangeIndex) {
        case 0:
            return stored / 10.0;
        case 1:
        case 4:
            return stored;
        case 3:
            return stored / 1000.0;
        default:
            return stored * 10.0;
    }
}

QString FormatCOSensorLimit(int stored, int rangeIndex, const QString& decimalSeparator) {
    // The number of decimals follows the scale: one for tenths, three for thousandths, none
    // otherwise. For example, stored 125 at range 0 shows "12.5" with the given separator.
    const int decimals = rangeIndex == 0 ? 1 : rangeIndex == 3 ? 3 : 0;
    QString text = QString::number(COSensorLimitValue(stored, rangeIndex), 'f', decimals);
    return text.replace('.', decimalSeparator);
}

int EncodeCOSensorLimit(double value, int rangeIndex) {
    switch (rangeIndex) {
        case 0:
            return qRound(value * 10);
        case 1:
        case 4:
            return qRound(value);
        case 3:
            return qRound(value * 1000);
        default:
            // Other range indexes store tens by integer division after rounding, so 1234 is stored
            // as 123 and reads back as 1230.
            return qRound(value) / 10;
    }
}

int COSensorLimitFromWord(quint16 word, const Instrument& instrument) {
    return Has(instrument, Capability::PlusFamily) ? int(word) - kOffset : int(word);
}

quint16 COSensorLimitWord(int limit, const Instrument& instrument) {
    return quint16(Has(instrument, Capability::PlusFamily) ? limit + kOffset : limit);
}

double PpmToMgFactorValue(quint16 stored) {
    return stored / 1000.0;
}

quint16 EncodePpmToMgFactor(double factor) {
    // The rounded value is clamped to the word range, so a factor of 1.25 stores 1250 and a
    // negative factor stores 0.
    return quint16(qBound(0, qRound(factor * 1000), 0xFFFF));
}

void DecodeFlagBits(AnalyzerSettings& s, const Instrument& instrument) {
    s.FixedO2Reference = bit(s.ModeFlags, 0);
    s.Onorm = bit(s.ModeFlags, 1);
    s.CalibrationLock = bit(s.ModeFlags, 2);

    s.HiResTemperature = bit(s.ResolutionFlags, 0);
    s.HiResCO = bit(s.ResolutionFlags, 1);
    s.HiResNOx = bit(s.ResolutionFlags, 2);
    s.HiResO2 = bit(s.ResolutionFlags, 3);
    s.HiResPressure = bit(s.ResolutionFlags, 4);
    s.HiResHumidity = bit(s.ResolutionFlags, 5);
    s.HiResTox4 = bit(s.ResolutionFlags, 6);

    s.FastPrinter = bit(s.FunctionFlags, 1);
    s.O2ZeroingByCOCal = bit(s.FunctionFlags, 2);
    s.PrintPartialResults = bit(s.FunctionFlags, 3);
    // Older firmware has no high pressure range and the bit means nothing there.
    s.PressureRangeHigh = Has(instrument, Capability::PressureRangeBit) && bit(s.FunctionFlags, 4);
    s.COTest = bit(s.FunctionFlags, 5);
    s.RechargeableBatteries = bit(s.FunctionFlags, 6);
    s.StopPumpOnHold = bit(s.FunctionFlags, 7);

    s.O2Range25 = bit(s.HardwareFlags, 0);
    s.ToxZeroingByO2Cal = bit(s.HardwareFlags, 1);
    s.PumpOff = bit(s.HardwareFlags, 2);
    s.PumpHigh = bit(s.HardwareFlags, 3);
    s.HumiditySensor = bit(s.HardwareFlags, 4);
    s.NOxOrPress2Sensor = bit(s.HardwareFlags, 5);
    s.USDateFormat = bit(s.HardwareFlags, 7);
}

quint8 EncodeModeFlags(const AnalyzerSettings& s) {
    // Bits 3 to 7 of the read byte are kept as they were; only the three low bits are rebuilt.
    return quint8((s.ModeFlags & ~0x07) | flag(s.FixedO2Reference, 0) | flag(s.Onorm, 1) |
                  flag(s.CalibrationLock, 2));
}

quint8 EncodeResolutionFlags(const AnalyzerSettings& s, const Instrument& instrument) {
    // Built from the booleans alone: bit 7 is always 0, and bit 6 is set only for the plus family.
    return flag(s.HiResTemperature, 0) | flag(s.HiResCO, 1) | flag(s.HiResNOx, 2) |
           flag(s.HiResO2, 3) | flag(s.HiResPressure, 4) | flag(s.HiResHumidity, 5) |
           flag(s.HiResTox4 && Has(instrument, Capability::PlusFamily), 6);
}

quint8 EncodeFunctionFlags(const AnalyzerSettings& s) {
    // Bit 0 is carried over from the read byte; bits 1 to 7 come from the booleans.
    return quint8((s.FunctionFlags & 0x01) | flag(s.FastPrinter, 1) | flag(s.O2ZeroingByCOCal, 2) |
                  flag(s.PrintPartialResults, 3) | flag(s.PressureRangeHigh, 4) |
                  flag(s.COTest, 5) | flag(s.RechargeableBatteries, 6) | flag(s.StopPumpOnHold, 7));
}

quint8 EncodeHardwareFlags(const AnalyzerSettings& s) {
    // Bit 6 is never set by this encoder.
    return flag(s.O2Range25, 0) | flag(s.ToxZeroingByO2Cal, 1) | flag(s.PumpOff, 2) |
           flag(s.PumpHigh, 3) | flag(s.HumiditySensor, 4) | flag(s.NOxOrPress2Sensor, 5) |
           flag(s.USDateFormat, 7);
}

SensorRecord DecodeSensorRecord(const QByteArray& bytes, const QDate& today) {
    // Short input is zero-padded to six bytes and longer input is cut, so the reads below stay in
    // range.
    const QByteArray b = bytes.leftJustified(kSensorRecordSize, '\0', true);
    SensorRecord r;
    // The serial is two little-endian words, low word first.
    r.Serial = quint32(WordAt(b, 0)) | quint32(WordAt(b, 2)) << 16;
    r.DateCode = quint8(b.at(4));
    r.TypeCode = quint8(b.at(5));
    const MonthYear date = DecodeDateCode(r.DateCode, today);
    r.Month = date.month;
    r.Year = date.year;
    return r;
}

QByteArray EncodeSensorRecord(const SensorRecord& r) {
    QByteArray b = LongToBytes4(r.Serial);
    b.append(char(EncodeDateCode(r.Month, r.Year)));
    b.append(char(r.TypeCode));
    return b;
}

SlotRangeRecord DecodeSlotRange(const QByteArray& bytes) {
    const QByteArray b = bytes.leftJustified(kSlotRangeSize, '\0', true);
    // For example, bytes 0, 0x88, 0x93 give code 0 and range 0x9388 − 0x8000 = 5000, which
    // SlotRangeValue shows as 500.
    return {quint8(b.at(0)), int(WordAt(b, 1)) - kOffset};
}

QByteArray EncodeSlotRange(const SlotRangeRecord& r) {
    return char(r.Code) + WordToBytes2(quint16(r.Range + kOffset));
}

double SlotRangeValue(const SlotRangeRecord& r) {
    switch (r.Code) {
        case 0:
            return r.Range / 10.0;
        case 2:
        case 3:
            return r.Range * 10.0;
        default:
            return r.Range;
    }
}

std::optional<SlotRangeRecord> SlotRangeForValue(int range) {
    switch (range) {
        case 20:
        case 50:
        case 75:
        case 100:
        case 200:
        case 250:
        case 500:
        case 800:
        case 1000:
        case 2000:
            // Ranges up to 2000 are stored in tenths, so 500 becomes code 0, range 5000. Ranges
            // from 3000 to 20000 are stored as they are under code 1, and 50000 and 100000 are
            // stored in tens under code 2. Any value not listed gives nothing.
            return SlotRangeRecord{0, range * 10};
        case 3000:
        case 4000:
        case 5000:
        case 10000:
        case 20000:
            return SlotRangeRecord{1, range};
        case 50000:
        case 100000:
            return SlotRangeRecord{2, range / 10};
        default:
            return std::nullopt;
    }
}

quint16 WordAt(const QByteArray& bytes, int offset) {
    // Both bytes must be present; when the second byte is missing the result is 0.
    if (offset + 1 >= bytes.size()) {
        return 0;
    }
    return quint16(quint8(bytes.at(offset)) | quint8(bytes.at(offset + 1)) << 8);
}
