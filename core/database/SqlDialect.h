#pragma once

#include <QSqlQuery>
#include <QString>

class QSqlDatabase;
class QSqlDriver;

// The program's statements are written once, in SQLite's words: names in
// brackets, names as the schema spells them. On a PostgreSQL server the same
// statements run after a translation: a bracketed name becomes a quoted one, and
// a bare name of a table or column of the schema is quoted in the schema's
// spelling (the server would otherwise fold it to lower case). Texts in quotes
// are never touched.

bool IsServer(const QSqlDriver* driver);
bool IsServer(const QSqlDatabase& db);

// The statement as the database of that driver takes it.
QString ForDriver(const QSqlDriver* driver, const QString& sql);
QString ForServer(const QString& sql);

// A query whose statements are translated for its database.
class SqlQuery : public QSqlQuery {
  public:
    explicit SqlQuery(const QSqlDatabase& db) : QSqlQuery(db) {}
    bool prepare(const QString& sql) { return QSqlQuery::prepare(ForDriver(driver(), sql)); }
    bool exec(const QString& sql) { return QSqlQuery::exec(ForDriver(driver(), sql)); }
    bool exec() { return QSqlQuery::exec(); }
};
