#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// Type code of the pressure meter (Baroxa II).
constexpr quint8 kPressureMeterType = 21;

// The kinds of instrument whose quantities, screens and calibration differ.
enum class InstrumentKind { Unknown, QB70, QB70p, PressureMeter };

// The connected instrument as the identification reply and the settings read
// describe it; kept after the link is lost.
struct Instrument {
    quint8 type = 0;   // type code, identification byte 0
    QString family{};  // "QB70" or "QB70p"; an unknown type code keeps the last one
    QString firmware{};
    bool flagNOxOrPress2 = false;
    bool flagHumidity = false;
    QString serialNumber{};
    QString serialPrefix{};

    InstrumentKind kind() const;
    QString modelName() const;
};

// The instrument a 5-byte identification reply describes: type, firmware and
// option flags from the reply, the family from the type code (or `previous`'s
// for an unknown code) and the serial number of `previous`, which the settings
// read brings. A shorter reply gives nothing.
std::optional<Instrument> IdentifiedInstrument(const QByteArray& reply, const Instrument& previous);

// Firmware version text from the identification reply: v >= 20 gives
// "v/10.v%10.w", older codes give "v/100.vv" (7 gives "0.07").
QString FirmwareVersionFromCode(int v, int w);
// "QB70" or "QB70p" for the known type codes; any other code keeps `previous`.
QString ModelFamilyForType(int type, const QString& previous);
// Model name shown in the status bar and stored with reports; "???" when unknown.
QString DeviceModelName(int type);

// The pressure meter is type 21 whatever its family; the rest go by family.
InstrumentKind InstrumentKindOf(quint8 type, const QString& family);
const char* InstrumentKindName(InstrumentKind kind);

// Weight of a dotted version text: each part times a power of ten by its
// place ("5.6.2" weighs 562). A part above 9 spills into the next place.
qint64 VersionWeight(const QString& version);
bool VersionAtLeast(const QString& a, const QString& b);

// Bits 5 and 4 of the hardware option byte (identification byte 3).
inline bool FlagNOxOrPress2FromOptions(quint8 options) {
    return (options & 0x20) != 0;
}
inline bool FlagHumidityFromOptions(quint8 options) {
    return (options & 0x10) != 0;
}

// Status-bar panel 5: the whole serial number from firmware 5.6.2, else the
// prefix and the serial number.
QString IdentitySerialText(const Instrument& instrument);
// Status-bar panel 4: model name and firmware version.
QString IdentityModelText(const Instrument& instrument);
