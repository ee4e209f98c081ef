// settings set / sensors: changing the main settings and listing the gas sensors.
#include <QJsonDocument>

#include "CliCommand.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SettingsJson.h"
#include "settings/SettingsSet.h"

namespace {

int settingsSetCommand(CliContext& c, const QStringList& assignments) {
    // Connects before the assignments are checked, so an invalid assignment still opens the link.
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const SettingsSetResult result = SetSettings(c.session, assignments);
    // Invalid assignments give ExitUsage and an unwritten setting gives ExitNoReply; both print
    // the result's message first.
    switch (result.status) {
        case SettingsSetStatus::Invalid:
            c.err << result.message << Qt::endl;
            return ExitUsage;
        case SettingsSetStatus::NotWritten:
            c.err << result.message << Qt::endl;
            return ExitNoReply;
        case SettingsSetStatus::Done:
            break;
    }
    if (c.json) {
        // Prints the session's settings as they stand after the change.
        c.printJson(SettingsToJson(c.session.Settings));
    }
    return ExitDone;
}

int sensorsCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const QJsonArray sensors = SensorsToJson(c.session);
    if (c.json) {
        // In JSON mode the array is printed unchanged, as compact JSON.
        c.out << QJsonDocument(sensors).toJson(QJsonDocument::Compact) << Qt::endl;
        return ExitDone;
    }
    for (const QJsonValue& v : sensors) {
        const QJsonObject s = v.toObject();
        // Each sensor becomes one line: "slot N: type (list name) S/N serial, month/year". A
        // missing field prints as 0 or empty.
        c.out << "slot " << s["Slot"].toInt() << ": " << s["TypeName"].toString() << " ("
              << s["ListName"].toString() << ") S/N " << s["Serial"].toInteger() << ", "
              << s["Month"].toInt() << "/" << s["Year"].toInt() << Qt::endl;
    }
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> SettingsCommands() {
    return {
        {{"settings", "set"}, "FIELD=VALUE ...", 1, settingsSetCommand, 64},
        {{"sensors"}, "", 0, sensorsCommand},
    };
}
