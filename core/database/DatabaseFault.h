#pragma once

#include <QString>

struct Session;
class QSqlError;

// Why the reports database could not be opened, read or written. Kept in the
// session, so whatever tells the user can name the file and the reason.
struct DatabaseFault {
    QString path;
    int code = 0;          // SQLite's result code; 0 when SQLite gave none
    QString detail;        // the driver's own words, for codes without a text
    bool upgrade = false;  // the table could not be brought to the current columns
    bool foreign = false;  // a file with tables, views or triggers not of the program

    bool failed() const { return code != 0 || upgrade || foreign; }

    static DatabaseFault from(const QString& path, const QSqlError& error);
};

// "<file>: <reason>", the reason a short text in the user's language.
QString DatabaseFaultText(Session& session, const DatabaseFault& fault);
