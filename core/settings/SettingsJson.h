#pragma once

#include <QByteArray>
#include <QJsonObject>

struct AnalyzerSettings;
struct Session;

// Every field of the settings record under its own name.
QJsonObject SettingsToJson(const AnalyzerSettings& settings);
// The identity of the connected instrument as one compact JSON line, keys in
// the order type, model, family, firmware, serial, online.
QByteArray IdentityToJson(const Session& session);
