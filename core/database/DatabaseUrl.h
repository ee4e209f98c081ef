#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// Where the reports database is: the embedded SQLite file in the data folder
// (no URL given), or a PostgreSQL server a company shares, named by a URL
// postgresql://[USER[:PASSWORD]@][HOST][:PORT]/DBNAME[?host=SOCKET_DIR&port=N].
// A plain value: parsing and showing it touch no server.
struct DatabaseUrl {
    QString user = {};      // empty: libpq's own (PGUSER, else the system user)
    QString password = {};  // empty: libpq's own places (PGPASSWORD, ~/.pgpass)
    QString host = {};      // a name, an address, or a socket folder (starting with '/')
    int port = 0;           // 0: libpq's default
    QString database = {};  // empty only for the embedded file

    bool embedded() const { return database.isEmpty(); }
    // The URL to show and to log: never the password. Empty for the embedded file.
    QString display() const;
    bool operator==(const DatabaseUrl&) const = default;
};

struct ParsedDatabaseUrl {
    DatabaseUrl url;
    QString error;  // why the text was refused, with the expected form; empty when good
    bool ok() const { return error.isEmpty(); }
};

// Reads what the user gave: nothing (or blanks) is the embedded file. The
// error never quotes the text, which may hold a password.
ParsedDatabaseUrl ParseDatabaseUrl(const QString& text);

// Points a connection of the "QPSQL" driver at the server. Whatever the URL
// leaves out stays with libpq, which looks up a missing password itself.
void ApplyDatabaseUrl(const DatabaseUrl& url, QSqlDatabase& db);

// The server's reason alone, the password blanked.
QString ServerFaultReason(const DatabaseUrl& url, const QSqlError& error);
