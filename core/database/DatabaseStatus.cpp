/*
 * Backs the database commands: a status summary with counts, setting up a server's tables, and a
 * connection test. ReadDatabaseStatus works through a ReportsDb connection for whichever backend
 * the session names. InitDatabase uses a ReportsDb connection for the embedded file and a
 * ServerConnection otherwise, and CheckServer opens a ServerConnection straight from a URL. Server
 * failures come back prefixed with the URL's display form.
 */
#include "database/DatabaseStatus.h"

#include <QSqlError>

#include "database/ReportsDatabase.h"
#include "database/ServerConnection.h"
#include "database/ServerSchema.h"
#include "database/SqlDialect.h"
#include "session/Session.h"

namespace {

// -1 when the count failed; the failure is then the connection's.
qint64 count(ReportsDb& connection, const QString& sql) {
    SqlQuery q(connection.db());
    // A query that runs but returns no row also counts as a failure.
    if (!q.exec(sql) || !q.next()) {
        connection.noteFailure(q.lastError());
        return -1;
    }
    return q.value(0).toLongLong();
}

}  // namespace

QJsonObject ReadDatabaseStatus(Session& session, QString* error) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        *error = connection.error();
        return {};
    }
    const bool server = IsServer(connection.db());
    const struct {
        const char* name;
        const char* sql;
    } counts[] = {
        {"reports", "SELECT COUNT(*) FROM Reports"},
        {"customers", "SELECT COUNT(DISTINCT [Customer No]) FROM Boilers"},
        {"boilers", "SELECT COUNT(*) FROM Boilers"},
        {"fuels", "SELECT COUNT(*) FROM Fuels"},
    };
    QJsonObject status{
        {"backend", server ? "postgresql" : "sqlite"},
        {"database", server ? session.Database.display() : session.ConnectionString},
        {"schemaVersion",
         server ? ReadServerSchemaVersion(connection.db()).version : kServerSchemaVersion},
    };
    for (const auto& [name, sql] : counts) {
        const qint64 n = count(connection, QString::fromLatin1(sql));
        // The first failing count ends the whole status with an empty object, so partial counts
        // are never returned.
        if (n < 0) {
            *error = connection.error();
            return {};
        }
        status.insert(QLatin1String(name), n);
    }
    return status;
}

DatabaseInit InitDatabase(Session& session) {
    DatabaseInit result;
    // For the embedded file, opening the connection is the whole initialisation, and created stays
    // false.
    if (session.Database.embedded()) {
        ReportsDb connection(session);
        result.ok = connection.isOpen();
        result.version = result.ok ? kServerSchemaVersion : 0;
        result.error = connection.error();
        return result;
    }
    ServerConnection server(session.Database);
    // The display form leaves out the password, so this prefix can be shown on every reason.
    const QString where = session.Database.display() + ": ";
    if (!server.isOpen()) {
        result.error = where + server.reason();
        return result;
    }
    const ServerInit made = InitServerDatabase(server);
    result.ok = made.error.isEmpty();
    result.created = made.created;
    result.version = made.version;
    result.error = result.ok ? QString() : where + made.error;
    return result;
}

ServerCheck CheckServer(const DatabaseUrl& url) {
    ServerConnection server(url);
    const QString where = url.display() + ": ";
    const ServerReady ready = CheckServerReady(server);
    if (!ready.ok()) {
        return {false, where + (ready.connected ? "connected, but " : "") + ready.refusal};
    }
    SqlQuery q(server.db());
    // The report count is extra: if its query fails, the check still succeeds, just without the
    // count.
    const QString reports = q.exec(QStringLiteral("SELECT COUNT(*) FROM Reports")) && q.next()
                                ? QStringLiteral(", %1 reports").arg(q.value(0).toLongLong())
                                : QString();
    return {true,
            where + QStringLiteral("connected, schema version %1").arg(ready.version) + reports};
}
