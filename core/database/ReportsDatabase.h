#pragma once

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

#include "database/DatabaseFault.h"
#include "database/ReportsSchema.h"

class QSqlError;
class ServerConnection;
struct DatabaseUrl;
struct Session;

Q_DECLARE_LOGGING_CATEGORY(lcReportsDb)

// One connection to the reports database for one operation, closed when it
// goes out of scope. A missing database file is first made from the schema,
// and an older Reports table is brought up to date before anything uses it:
// every route to the file comes through here, so none can store into an old
// layout. A file that cannot be read or upgraded is not open, and the reason
// is left in the session for the message. With a company server chosen the
// connection is to the server, whose tables only `db init` makes.
class ReportsDb {
  public:
    explicit ReportsDb(Session& session);
    ~ReportsDb();
    ReportsDb(const ReportsDb&) = delete;
    ReportsDb& operator=(const ReportsDb&) = delete;

    bool isOpen() const;
    // The file and the reason it failed, for the user; empty when it did not.
    QString error() const;
    QSqlDatabase& db();
    // A statement on this connection failed: that becomes the reason to tell.
    void noteFailure(const QSqlError& error);

  private:
    void open(const QString& path);
    void openServer(const DatabaseUrl& url);
    bool bringUpToDate();
    void backUpBeforeUpgrade();
    void fail(const DatabaseFault& fault);
    Session& session_;
    QString path_;
    QString name_;
    QSqlDatabase db_;
    std::unique_ptr<ServerConnection> server_;
    bool failed_ = false;
    DatabaseFault fault_;
};

// Makes a new database file from the schema, through a temporary file so no
// half-made database is ever left. Returns an error description, empty on success.
QString CreateReportsDatabase(const QString& path);

// The database in use, as the user is shown it: the server (never its
// password), or the file.
QString DatabaseInUse(const Session& session);

// Says, in one line with the critical icon, that the database cannot be
// reached: the file and why the last operation on it failed.
void ShowNoDatabase(Session& session);
