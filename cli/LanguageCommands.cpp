// language: the languages of the connected instrument and the upload of a
// language source into its replaceable slot.
#include <QFileInfo>
#include <QJsonArray>

#include "CliCommand.h"
#include "service/LanguageUpload.h"
#include "session/Connection.h"
#include "session/Session.h"

namespace {

int listCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const auto state = ReadLanguageState(c.session);
    if (!state) {
        return ExitNoReply;
    }
    const QList<LanguageSourceRow> rows = FindLanguageSources(c.session);
    QJsonArray installed;
    // The installed language numbers are printed as plain integers.
    for (quint8 number : state->installed) {
        installed.append(number);
    }
    QJsonArray sources;
    for (const LanguageSourceRow& row : rows) {
        sources.append(QJsonObject{{"code", row.code},
                                   {"name", row.name},
                                   {"number", row.number},
                                   {"file", QFileInfo(row.path).fileName()}});
    }
    c.printJson({{"installed", installed},
                 {"replaceable", state->replaceableNumber},
                 {"asianSet", state->asianSet},
                 {"canHoldAsian", state->canHoldAsian},
                 {"sources", sources}});
    return ExitDone;
}

int uploadCommand(CliContext& c, const QStringList& args) {
    // The table makes "--yes" optional, so "language upload CODE" reaches here, where value(1) is
    // empty and gives ExitUsage with this message.
    if (args.value(1) != QLatin1String("--yes")) {
        c.err << "sending a language restarts the analyzer; add --yes to send it" << Qt::endl;
        return ExitUsage;
    }
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    Session& s = c.session;
    const QList<LanguageSourceRow> rows = FindLanguageSources(s);
    // The argument is upper-cased, so a source matches only if its code is stored in upper case.
    const QString code = args.first().toUpper();
    // Searches from the end, so when codes repeat the last matching source is sent.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (rows.at(i).code == code) {
            // Passed to SendLanguage so it can connect again without the clock question.
            const auto reconnect = [&s] { Connect(s, ClockCheck::Skip); };
            return SendLanguage(s, rows.at(i), reconnect) ? ExitDone : ExitNoReply;
        }
    }
    // No source with that code: TxtLangApp_012 filled in with the code, and ExitFile.
    s.frontend.showMessage(s.Texts["TxtLangApp_012"].arg(code), s.TitleText, MessageIcon::Critical);
    return ExitFile;
}

}  // namespace

std::vector<CliCommand> LanguageCommands() {
    return {
        {{"language", "list"}, "", 0, listCommand},
        {{"language", "upload"}, "CODE --yes", 1, uploadCommand, 1},
    };
}
