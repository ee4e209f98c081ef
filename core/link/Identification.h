#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct Session;

// Firmware version text from the identification reply: v >= 20 gives
// "v/10.v%10.w", older codes give "v/100.vv" (7 gives "0.07").
QString FirmwareVersionFromCode(int v, int w);
// "QB70" or "QB70p" for the known type codes; any other code keeps `previous`.
QString ModelFamilyForType(int type, const QString& previous);
// Model name shown in the status bar and stored with reports; "???" when unknown.
QString DeviceModelName(int type);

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

// Copies a 5-byte identification reply into the session's instrument fields.
// A reply shorter than 5 bytes changes nothing and gives false.
bool ApplyIdentification(Session& session, const QByteArray& reply);
// Sends the identification command and applies its reply.
bool DecodeIdentification(Session& session);

// Status-bar panel 5 for the connected instrument: the whole serial number
// from firmware 5.6.2, else the prefix and the serial number.
QString IdentitySerialText(const Session& session);
// Status-bar panel 4: model name and firmware version.
QString IdentityModelText(const Session& session);
