#pragma once

#include <QJsonObject>
#include <QString>

struct DatabaseUrl;
struct Session;

// What `db status` tells: the backend ("sqlite" or "postgresql"), where the
// database is (never a password), its schema version and how many reports,
// customers, boilers and fuels it holds. Empty with the reason in *error when
// the database cannot be reached.
QJsonObject ReadDatabaseStatus(Session& session, QString* error);

struct DatabaseInit {
    bool ok = false;
    bool created = false;  // tables were made by this run
    int version = 0;
    QString error;  // "<database>: <reason>" when not ok
};
// `db init`: makes the company server's tables unless they are there. The
// embedded file is made and kept up to date by opening it.
DatabaseInit InitDatabase(Session& session);

struct ServerCheck {
    bool ok = false;  // the server answered and its tables can be worked on
    QString text;     // what to tell the user, never the password
};
// "Test connection": connects to the server and reads its schema version and
// the number of reports.
ServerCheck CheckServer(const DatabaseUrl& url);
