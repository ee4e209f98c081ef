/*
 * Chooses the database from a command-line option, or else from the [Database] Url setting, and
 * stores it in the session. The last synchronisation server is kept separately under SyncUrl.
 */
#include "session/DatabaseChoice.h"

#include "app/AppSettings.h"
#include "database/DatabaseUrl.h"
#include "session/Session.h"

namespace {

const QString kSection = QStringLiteral("Database");
const QString kKey = QStringLiteral("Url");
const QString kSyncKey = QStringLiteral("SyncUrl");

}  // namespace

// A non-blank option wins over the setting. A parse failure leaves a default DatabaseUrl in the
// session. Its error is returned unchanged for an option, and prefixed with the settings file,
// section and key for a stored value.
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

// The session changes only after the setting is saved, so a failed save leaves the current
// database in place.
bool UseDatabase(Session& session, const DatabaseUrl& url) {
    if (!SaveIniAlpha(session, kSection, kKey, url.display())) {
        return false;
    }
    session.Database = url;
    return true;
}

QString LastSyncServer(Session& session) {
    return ReadIni(session, kSection, kSyncKey, QString());
}

// A failed save is not reported.
void SaveSyncServer(Session& session, const DatabaseUrl& url) {
    SaveIniAlpha(session, kSection, kSyncKey, url.display());
}
