#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class ServerConnection;

// The tables of the reports database on a PostgreSQL server: those of the
// embedded file, column for column, with the report identity as a unique key,
// and a version table. Only `db init` makes them; the program never alters a
// server's schema otherwise.

// The schema version this program makes and works on.
constexpr int kServerSchemaVersion = 1;

// The statements that make the tables and their first rows on an empty server. Pure.
QStringList ServerSchemaStatements();

struct ServerSchemaState {
    int version = 0;  // 0: no tables of the program yet
    QSqlError error;  // the server could not be asked
};
ServerSchemaState ReadServerSchemaVersion(QSqlDatabase& db);

struct ServerInit {
    bool created = false;  // false: the tables were already there
    int version = 0;       // the server's schema version afterwards
    QString error;         // why not, never the password; empty when the server is ready
};
// Makes the tables unless they are there; safe to run again and from two
// programs at once. A newer schema is refused and left as it is.
ServerInit InitServerDatabase(ServerConnection& server);

// Why a server's schema cannot be worked on (no tables yet, or newer than
// this program knows); empty when it can.
QString ServerSchemaRefusal(const ServerSchemaState& state);

// Whether the program can work on the server of an open connection attempt.
struct ServerReady {
    bool connected = false;  // the server answered
    int version = 0;         // its schema version
    QString refusal;         // why it cannot be worked on, never the password; empty when it can
    bool ok() const { return refusal.isEmpty(); }
};
// Reads the schema version and judges it. A kept connection that died with a
// server gone meanwhile is replaced by a new one first. A refused connection
// is closed and not kept.
ServerReady CheckServerReady(ServerConnection& server);
