#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

struct AnalyzerSettings;
struct Session;

// Every field of the settings record under its own name.
QJsonObject SettingsToJson(const AnalyzerSettings& settings);
// One object per sensor slot: the sensor record, the type's name and, for
// the toxic slots, the measuring range.
QJsonArray SensorsToJson(Session& session);
// The identity of the connected instrument as one compact JSON line, keys in
// the order type, model, family, firmware, serial, online.
QByteArray IdentityToJson(const Session& session);
