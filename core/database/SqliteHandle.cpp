/*
 * Wraps one sqlite3 connection opened from a path, with helpers for plain statements, a single
 * value, the last error and a time limit enforced through SQLite's progress handler.
 */
#include "database/SqliteHandle.h"

#include <QDateTime>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>

SqliteHandle::SqliteHandle(const QString& path, int flags) : path_(path) {
    ok_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) == SQLITE_OK;
    // db_ can be set even when opening fails, so the settings apply to whatever handle exists and
    // the destructor closes it.
    if (db_) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    }
}

SqliteHandle::~SqliteHandle() {
    sqlite3_close_v2(db_);
}

bool SqliteHandle::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString SqliteHandle::scalar(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return value;
}

DatabaseFault SqliteHandle::fault() const {
    // No handle means SQLite could not allocate one, so the fault is reported as SQLITE_NOMEM.
    DatabaseFault fault{path_, db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM,
                        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString(), false};
    const int system = db_ ? sqlite3_system_errno(db_) : 0;
    // The low byte of an extended code is its primary code, so every SQLITE_IOERR variant is
    // caught here.
    if ((fault.code & 0xFF) == SQLITE_IOERR &&
        (system == ENOSPC || system == EDQUOT || system == EFBIG)) {
        fault.code = SQLITE_FULL;
    }
    return fault;
}

void SqliteHandle::limitTime(int milliseconds) {
    deadline_ = milliseconds > 0 ? QDateTime::currentMSecsSinceEpoch() + milliseconds : 0;
    if (deadline_ == 0) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    // The callback runs every 1000 virtual machine steps and interrupts the statement once the
    // clock passes deadline_, which it reads through its address.
    sqlite3_progress_handler(
        db_, 1000,
        [](void* deadline) {
            return QDateTime::currentMSecsSinceEpoch() > *static_cast<qint64*>(deadline) ? 1 : 0;
        },
        &deadline_);
}
