#pragma once

#include <QString>

#include "database/DatabaseFault.h"

struct sqlite3;

// A connection of SQLite's own C interface to one file, for what Qt Sql cannot
// do: copying pages under a lock, limiting the time a statement may take.
class SqliteHandle {
  public:
    // flags as for sqlite3_open_v2. Untrusted schemas may never run functions.
    SqliteHandle(const QString& path, int flags);
    ~SqliteHandle();
    SqliteHandle(const SqliteHandle&) = delete;
    SqliteHandle& operator=(const SqliteHandle&) = delete;

    bool isOpen() const { return ok_; }
    sqlite3* get() const { return db_; }
    const QString& path() const { return path_; }
    // Runs statements that give no rows; false with the reason in fault().
    bool exec(const char* sql);
    // The first column of the first row of a statement, empty when none.
    QString scalar(const char* sql);
    // Why the last call on the connection failed, for the user. A write the
    // system refused for lack of room counts as a full disk.
    DatabaseFault fault() const;
    // Statements of this connection give up with SQLITE_INTERRUPT after the
    // time; 0 removes the limit.
    void limitTime(int milliseconds);

  private:
    QString path_;
    sqlite3* db_ = nullptr;
    bool ok_ = false;
    qint64 deadline_ = 0;
};
