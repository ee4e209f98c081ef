#pragma once

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct Session;

Q_DECLARE_LOGGING_CATEGORY(lcReportsDb)

// The text shown when the reports database cannot be reached.
inline const char* const kNoDatabaseText = "Brak polaczenia z baza danych!";

// One connection to the reports database for one operation, closed when it
// goes out of scope. A missing database file is first made from the schema.
class ReportsDb {
  public:
    explicit ReportsDb(Session& session);
    explicit ReportsDb(const QString& path);
    ~ReportsDb();
    ReportsDb(const ReportsDb&) = delete;
    ReportsDb& operator=(const ReportsDb&) = delete;

    bool isOpen() const { return db_.isOpen(); }
    QString error() const { return error_; }
    QSqlDatabase& db() { return db_; }

  private:
    void open(const QString& path);
    QString name_;
    QSqlDatabase db_;
    QString error_;
};

// The statements that make an empty database.
QString ReportsSchema();
// Makes a new database file from the schema, through a temporary file so no
// half-made database is ever left. Returns an error description, empty on success.
QString CreateReportsDatabase(const QString& path);

// A table or column name for a statement, in brackets; a column that does not
// exist then fails the statement instead of reading as a text.
QString SqlName(const QString& name);
// Column names of a table in table order; empty when it does not exist.
QStringList TableColumns(QSqlDatabase& db, const QString& table);
// The index the test for an already stored report uses; older files lack it.
void EnsureReportIdentityIndex(QSqlDatabase& db);
// Shows kNoDatabaseText with the critical icon.
void ShowNoDatabase(Session& session);
