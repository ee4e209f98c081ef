#include "session/DatabaseChoice.h"

#include "app/AppSettings.h"
#include "database/DatabaseUrl.h"
#include "session/Session.h"

namespace {

const QString kSection = QStringLiteral("Database");
const QString kKey = QStringLiteral("Url");

}  // namespace

QString ChooseDatabase(Session& session, const QString& databaseOption) {
    const bool given = !databaseOption.trimmed().isEmpty();
    const QString text = given ? databaseOption : ReadIni(session, kSection, kKey, QString());
    const ParsedDatabaseUrl parsed = ParseDatabaseUrl(text);
    session.Database = parsed.ok() ? parsed.url : DatabaseUrl();
    if (parsed.ok() || given) {
        return parsed.error;
    }
    return QStringLiteral("%1 ([%2] %3): %4")
        .arg(session.SettingsFileName, kSection, kKey, parsed.error);
}

bool SaveDatabaseChoice(Session& session, const QString& url) {
    const ParsedDatabaseUrl parsed = ParseDatabaseUrl(url);
    return parsed.ok() && SaveIniAlpha(session, kSection, kKey, parsed.url.display());
}
