/*
 * Decodes the identification reply into an Instrument and gives the type-code and firmware-text
 * lookups the rest of the program builds on. IdentifiedInstrument copies `previous`, which keeps
 * the serial fields. It then overwrites type, firmware, family and option flags from the reply
 * bytes. The family falls back to the previous one for unknown codes. Firmware texts are compared
 * by VersionWeight, which the capability table uses through VersionAtLeast.
 */
#include "instrument/Instrument.h"

#include <QStringList>

#include "instrument/Capabilities.h"

namespace {

constexpr int kReplyLength = 5;

// The leading whole number of a text, 0 when it does not start with one.
qint64 leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == '-' || t[end] == '+')) {
        ++end;
    }
    // A sign counts toward the 12-character cap, so the number always fits in qint64. "10rc" gives
    // 10, and "abc" gives an empty text, which converts to 0.
    while (end < t.size() && t[end].isDigit() && end < 12) {
        ++end;
    }
    return t.left(end).toLongLong();
}

}  // namespace

InstrumentKind Instrument::kind() const {
    return InstrumentKindOf(type, family);
}

QString Instrument::modelName() const {
    return DeviceModelName(type);
}

std::optional<Instrument> IdentifiedInstrument(const QByteArray& reply,
                                               const Instrument& previous) {
    // A short reply gives nothing, so the caller's instrument stays as it was.
    if (reply.size() < kReplyLength) {
        return std::nullopt;
    }
    // The cast makes bytes above 127 read as 128 to 255 instead of negative values.
    const auto byteAt = [&reply](int i) { return static_cast<quint8>(reply.at(i)); };
    Instrument instrument = previous;
    instrument.type = byteAt(0);
    instrument.firmware = FirmwareVersionFromCode(byteAt(1), byteAt(4));
    instrument.family = ModelFamilyForType(instrument.type, previous.family);
    instrument.flagNOxOrPress2 = FlagNOxOrPress2FromOptions(byteAt(2));
    instrument.flagHumidity = FlagHumidityFromOptions(byteAt(2));
    return instrument;
}

QString FirmwareVersionFromCode(int v, int w) {
    // v = 56, w = 2 gives "5.6.2". Below 20, v = 15 gives "0.15" and w is ignored.
    if (v >= 20) {
        return QStringLiteral("%1.%2.%3").arg(v / 10).arg(v % 10).arg(w);
    }
    return QStringLiteral("%1.%2").arg(v / 100).arg(v % 100, 2, 10, QChar('0'));
}

QString ModelFamilyForType(int type, const QString& previous) {
    switch (type) {
        case 0:
        case 1:
        case 2:
        case 20:
        case 255:
            return QStringLiteral("QB70");
        case 4:
        case 5:
        case 6:
        case 21:
        case 40:
        case 41:
        case 42:
        case 43:
        case 44:
            return QStringLiteral("QB70p");
        default:
            return previous;
    }
}

QString DeviceModelName(int type) {
    switch (type) {
        case 0:
            return QStringLiteral("QB70");
        case 1:
            return QStringLiteral("R4100");
        case 2:
            return QStringLiteral("Q-TARN 12");
        case 3:
            return QStringLiteral("QB70 TEST");
        case 4:
            return QStringLiteral("QB70 II");
        case 5:
            return QStringLiteral("R4100 II");
        case 6:
            return QStringLiteral("Pyrana TR9");
        case 20:
            return QStringLiteral("Baroxa");
        case 21:
            return QStringLiteral("Baroxa II");
        case 40:
        case 43:
        case 44:
            return QStringLiteral("QB70 plus");
        case 41:
            return QStringLiteral("QB70 plus Test");
        case 42:
            return QStringLiteral("R4300");
        default:
            return QStringLiteral("???");
    }
}

InstrumentKind InstrumentKindOf(quint8 type, const QString& family) {
    // Type 21 is checked first because ModelFamilyForType puts it in "QB70p". Without this check
    // it would be classed by that family.
    if (type == kPressureMeterType) {
        return InstrumentKind::PressureMeter;
    }
    if (family == QLatin1String("QB70p")) {
        return InstrumentKind::QB70p;
    }
    if (family == QLatin1String("QB70")) {
        return InstrumentKind::QB70;
    }
    return InstrumentKind::Unknown;
}

const char* InstrumentKindName(InstrumentKind kind) {
    switch (kind) {
        case InstrumentKind::QB70:
            return "QB70";
        case InstrumentKind::QB70p:
            return "QB70p";
        case InstrumentKind::PressureMeter:
            return "pressure meter";
        default:
            return "unknown";
    }
}

// "5.6.2" gives ((5)*10+6)*10+2 = 562, and "5.10.0" gives (5*10+10)*10 = 600, the same as "6.0.0".
// Texts with fewer parts weigh less: "5.6" is 56.
qint64 VersionWeight(const QString& version) {
    const QStringList parts = version.split('.');
    qint64 weight = 0;
    for (const QString& part : parts) {
        weight = weight * 10 + leadingNumber(part);
    }
    return weight;
}

bool VersionAtLeast(const QString& a, const QString& b) {
    return VersionWeight(a) >= VersionWeight(b);
}

QString IdentitySerialText(const Instrument& instrument) {
    // From firmware 5.6.2 the serial field already holds the whole number, so adding the prefix
    // would repeat it.
    if (Has(instrument, Capability::WholeSerialField)) {
        return instrument.serialNumber;
    }
    return instrument.serialPrefix + instrument.serialNumber;
}

QString IdentityModelText(const Instrument& instrument) {
    // For example "R4100 II,  vers. 5.6.2", with two spaces after the comma.
    return instrument.modelName() + ",  vers. " + instrument.firmware;
}
