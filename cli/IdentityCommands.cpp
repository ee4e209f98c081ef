// identify / settings / clock: the connected instrument, its settings image and its clock.
#include <QDateTime>
#include <QJsonDocument>

#include "CliCommand.h"
#include "instrument/Capabilities.h"
#include "link/Clock.h"
#include "session/Connection.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SettingsJson.h"

namespace {

int identifyCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    if (c.json) {
        // IdentityToJson supplies the JSON text; the text form prints the model, family and serial
        // on three lines.
        c.out << IdentityToJson(c.session) << Qt::endl;
    } else {
        c.out << IdentityModelText(c.session.instrument) << Qt::endl
              << "family: " << c.session.instrument.family << Qt::endl
              << "serial: " << IdentitySerialText(c.session.instrument) << Qt::endl;
    }
    return ExitDone;
}

int settingsCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const QJsonObject fields = SettingsToJson(c.session.Settings);
    if (c.json) {
        c.printJson(fields);
        return ExitDone;
    }
    // One "key: value" line per field, in QJsonObject's sorted key order; arrays and objects are
    // printed as compact JSON on the same line.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QJsonValue v = it.value();
        const QString text =
            v.isArray() || v.isObject()
                ? QString::fromUtf8(
                      QJsonDocument::fromVariant(v.toVariant()).toJson(QJsonDocument::Compact))
                : v.toVariant().toString();
        c.out << it.key() << ": " << text << Qt::endl;
    }
    return ExitDone;
}

int printClocks(CliContext& c, const QByteArray& instrument) {
    const QDateTime pc = QDateTime::currentDateTime();
    const QString pcText = QString::fromLatin1(ClockText(pc));
    // differs compares the instrument's raw clock text with the PC time taken here.
    const bool differs = ClockNeedsSetting(instrument, pc);
    if (c.json) {
        c.printJson({{"instrument", QString::fromLatin1(instrument)},
                     {"pc", pcText},
                     {"differs", differs}});
    } else {
        c.out << "instrument: " << instrument << Qt::endl
              << "pc:         " << pcText << (differs ? "  (differs)" : "") << Qt::endl;
    }
    return ExitDone;
}

int clockCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const QByteArray instrument = ReadInstrumentClock(c.session.link);
    // An empty reply counts as no answer.
    return instrument.isEmpty() ? ExitNoReply : printClocks(c, instrument);
}

int clockSetCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    if (!WriteInstrumentClock(c.session.link, QDateTime::currentDateTime())) {
        return ExitNoReply;
    }
    // The clock is read back after writing, so the output shows the instrument's clock as it now
    // stands.
    const QByteArray instrument = ReadInstrumentClock(c.session.link);
    return instrument.isEmpty() ? ExitNoReply : printClocks(c, instrument);
}

}  // namespace

std::vector<CliCommand> IdentityCommands() {
    // "clock --set" before "clock": the first entry whose words match decides.
    return {
        {{"identify"}, "", 0, identifyCommand},
        {{"settings"}, "", 0, settingsCommand},
        {{"clock", "--set"}, "", 0, clockSetCommand},
        {{"clock"}, "[--set]", 0, clockCommand},
    };
}
