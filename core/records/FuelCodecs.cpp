/*
 * Converts fuels between FuelRecord and the instrument's 40-byte slot image. A record holds a
 * Windows-1250 name in bytes 0-19 and eight little-endian words from byte 20, each storing its
 * value times its scale. The kind byte is at 36, the fuel number at 37 and the dew point at 38, in
 * tenths of a kelvin. The user slots are these records laid end to end. Encoding clamps values
 * that do not fit, so FuelRecordProblem has to run first.
 */
#include "records/FuelCodecs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Cp1250.h"

namespace {

// Offsets of the 16-bit fields and the factor each value is stored with.
struct WordField {
    const char* name;
    int offset;
    double scale;
    double FuelRecord::*value;
};

// Stored word = value × scale, rounded: an A1 of 0.6 is kept as 6000, and an HV of 6553.6 would
// need 65536, which no longer fits.
constexpr WordField kWords[] = {
    {"CO2max", 20, 10, &FuelRecord::CO2max}, {"HV", 22, 10, &FuelRecord::HV},
    {"A1", 24, 10000, &FuelRecord::A1},      {"B", 26, 100, &FuelRecord::B},
    {"Alpha", 28, 1, &FuelRecord::Alpha},    {"O2ref", 30, 1, &FuelRecord::O2ref},
    {"Vss", 32, 100, &FuelRecord::Vss},      {"Vair", 34, 100, &FuelRecord::Vair},
};
constexpr int kKindOffset = 36;
constexpr int kNumberOffset = 37;
constexpr int kDewPointOffset = 38;
constexpr double kZeroCelsius = 273.2;

int wordAt(const QByteArray& bytes, int offset) {
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    return quint8(bytes.at(offset)) | quint8(bytes.at(offset + 1)) << 8;
}

void putWord(QByteArray& bytes, int offset, qint64 value) {
    // Out-of-range words are clamped to 0 or 65535 rather than wrapped.
    const int v = int(std::clamp<qint64>(value, 0, 65535));
    bytes[offset] = char(v & 0xFF);
    bytes[offset + 1] = char(v >> 8);
}

qint64 storedDewPoint(double celsius) {
    // 20 °C gives (20 + 273.2) × 10 = 2932.
    return RoundHalfEven((celsius + kZeroCelsius) * 10);
}

bool fitsWord(qint64 stored) {
    return stored >= 0 && stored <= 65535;
}

}  // namespace

bool IsProtectedFuel(int number) {
    // Negative numbers count as protected as well.
    return number <= 5 || number >= 200;
}

QString BuiltInFuelNameKey(int number) {
    if (number < 0 || number > 5) {
        return {};
    }
    // 0-5 map to keys 23-28, padded to three digits: fuel 3 gives TxtFuel_026.
    return QStringLiteral("TxtFuel_%1").arg(23 + number, 3, 10, QLatin1Char('0'));
}

qint64 RoundHalfEven(double value) {
    // A value beyond qint64 (or no number at all, as an update file may give)
    // cannot be converted; the extreme it stands for fails every range check.
    if (!(std::fabs(value) < 9.2e18)) {
        return value < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    // The default rounding mode of the FPU is to the nearest, ties to even.
    return qint64(std::nearbyint(value));
}

FuelRecord DecodeFuelRecord(const QByteArray& bytes) {
    // Short input is padded with 0xFF, the byte erased memory reads as, so a missing tail decodes
    // like an erased slot.
    const QByteArray record = bytes.left(kFuelRecordSize).leftJustified(kFuelRecordSize, '\xFF');
    FuelRecord f;
    QString name = DecodeCp1250(record.left(kFuelNameLength));
    // NULs become spaces so that trimmed() removes a NUL-padded tail.
    name.replace(QChar(0), QChar(' '));
    f.name = name.trimmed();
    for (const WordField& w : kWords) {
        f.*w.value = wordAt(record, w.offset) / w.scale;
    }
    // Erased memory reads back with an O2 reference the instrument takes as 2 %.
    if (wordAt(record, 30) >= 6554) {
        f.O2ref = 2;
    }
    f.Kind = quint8(record.at(kKindOffset));
    f.number = quint8(record.at(kNumberOffset));
    const double kelvin = wordAt(record, kDewPointOffset) / 10.0;
    // 2932 reads as 293.2 K and so 20 °C; rounding to thousandths drops the residue left by
    // subtracting 273.2 in binary floating point.
    f.DewPoint = std::round((kelvin - kZeroCelsius) * 1000) / 1000;
    return f;
}

QString FuelRecordProblem(const FuelRecord& fuel) {
    for (const WordField& w : kWords) {
        // Fields are checked in table order and the first that fails is named; the dew point is
        // reported under its column name.
        if (!fitsWord(RoundHalfEven(fuel.*w.value * w.scale))) {
            return QString::fromLatin1(w.name);
        }
    }
    if (!fitsWord(storedDewPoint(fuel.DewPoint))) {
        return QStringLiteral("Eta bonus");
    }
    if (fuel.number < 0 || fuel.number > 255) {
        return QStringLiteral("Fuel No");
    }
    return {};
}

QByteArray EncodeFuelRecord(const FuelRecord& fuel) {
    QByteArray record =
        EncodeCp1250(fuel.name).left(kFuelNameLength).leftJustified(kFuelNameLength, ' ');
    // Every byte from 20 to 39 is written below, so none of the bytes added here keeps its initial
    // content.
    record.resize(kFuelRecordSize);
    for (const WordField& w : kWords) {
        putWord(record, w.offset, RoundHalfEven(fuel.*w.value * w.scale));
    }
    record[kKindOffset] = char(fuel.Kind);
    // FuelRecordProblem has already checked the number; the bound only keeps the byte in range.
    record[kNumberOffset] = char(qBound(0, fuel.number, 255));
    putWord(record, kDewPointOffset, storedDewPoint(fuel.DewPoint));
    return record;
}

UserFuelsType DecodeUserFuels(const QByteArray& bytes) {
    UserFuelsType fuels;
    for (int i = 0; i < kUserFuelSlots; ++i) {
        // Input shorter than four records gives short or empty slices, which DecodeFuelRecord pads
        // into erased slots.
        fuels[i] = DecodeFuelRecord(bytes.mid(i * kFuelRecordSize, kFuelRecordSize));
    }
    return fuels;
}

QByteArray EncodeUserFuels(const UserFuelsType& fuels) {
    QByteArray bytes;
    for (const FuelRecord& f : fuels) {
        bytes += EncodeFuelRecord(f);
    }
    return bytes;
}

QByteArray EmptyUserFuelsImage() {
    QByteArray record(kFuelRecordSize, '\0');
    record[kNumberOffset] = char(kUnusedFuel);
    // 2732 is 273.2 K, which DecodeFuelRecord turns into 0 °C.
    putWord(record, kDewPointOffset, 2732);
    return record.repeated(kUserFuelSlots);
}
