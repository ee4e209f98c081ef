// Putting a backup in place of the database other programs may be using.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "database/BackupCheck.h"
#include "database/BusyWait.h"
#include "database/DatabaseBackup.h"
#include "database/SqliteHandle.h"
#include "session/Session.h"

namespace {

DatabaseFault systemFault(const QString& path, int error) {
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    return {path, full ? SQLITE_FULL : SQLITE_CANTOPEN, QString::fromLocal8Bit(strerror(error))};
}

std::unique_ptr<SqliteHandle> openLive(const QString& path) {
    auto live = std::make_unique<SqliteHandle>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_busy_timeout(live->get(), DatabaseBusyMilliseconds());
    return live;
}

// A file that is no database at all gets replaced, but is kept beside it:
// it may still hold something worth recovering.
bool setAsideIfUnreadable(std::unique_ptr<SqliteHandle>& live, DatabaseFault* fault) {
    if (!live->scalar("SELECT count(*) FROM sqlite_schema").isEmpty()) {
        return true;
    }
    *fault = live->fault();
    const int code = fault->code & 0xFF;
    if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT) {
        return false;
    }
    const QString path = live->path();
    live.reset();
    const QString aside = path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(path, aside)) {
        *fault = {path, SQLITE_CANTOPEN, QStringLiteral("cannot rename to %1").arg(aside)};
        return false;
    }
    live = openLive(path);
    *fault = live->isOpen() ? DatabaseFault() : live->fault();
    return live->isOpen();
}

// The copy below reads the file itself, which in WAL mode is not all of it.
bool leaveWal(SqliteHandle& live) {
    return live.scalar("PRAGMA journal_mode") != QLatin1String("wal") ||
           live.scalar("PRAGMA journal_mode=DELETE") == QLatin1String("delete");
}

bool writeAll(int out, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t written = ::write(out, data, static_cast<size_t>(size));
        if (written < 0 && errno != EINTR) {
            return false;
        }
        data += written > 0 ? written : 0;
        size -= written > 0 ? written : 0;
    }
    return true;
}

// Copies the live file's bytes through SQLite's own handle of it: while the
// write lock is held they are exactly the last commit. A second handle of our
// own would drop SQLite's locks when closed (POSIX locks belong to the process).
DatabaseFault copyLockedFile(SqliteHandle& live, const QString& target) {
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(live.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file->pMethods->xFileSize(file, &size) != SQLITE_OK) {
        return live.fault();
    }
    const QString part = target + QStringLiteral(".part");
    const int out = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) {
        return systemFault(part, errno);
    }
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    int failed = 0;
    for (sqlite3_int64 at = 0; at < size && failed == 0; at += buffer.size()) {
        const int n = static_cast<int>(qMin<sqlite3_int64>(buffer.size(), size - at));
        if (file->pMethods->xRead(file, buffer.data(), n, at) != SQLITE_OK) {
            failed = EIO;
        } else if (!writeAll(out, buffer.constData(), n)) {
            failed = errno;
        }
    }
    if ((failed == 0 && ::fsync(out) != 0) || ::close(out) != 0) {
        failed = failed ? failed : errno;
    }
    if (failed == 0 && ::rename(QFile::encodeName(part), QFile::encodeName(target)) != 0) {
        failed = errno;
    }
    if (failed != 0) {
        QFile::remove(part);
        return systemFault(target, failed);
    }
    return {};
}

// The backup of the database as it is, made under the restore's own lock, so
// whatever another program committed before is in it.
DatabaseFault backUpLocked(Session& session, SqliteHandle& live, QString* made) {
    if (QFileInfo(live.path()).size() == 0) {
        return {};  // a database made just now holds nothing to keep
    }
    const QString folder = BackupFolder(session);
    if (!QDir().mkpath(folder)) {
        return {folder, SQLITE_CANTOPEN, {}};
    }
    *made = BackupFileName(folder, QDateTime::currentDateTime());
    return copyLockedFile(live, *made);
}

// Copies the backup's pages into the live database in one write transaction;
// its lock is taken first and held until the end, with the old state backed
// up meanwhile. Other connections wait for it, or it gives up as they would.
DatabaseFault restoreChecked(Session& session, const QString& backup) {
    const QString path = session.ConnectionString;
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::unique_ptr<SqliteHandle> live = openLive(path);
    DatabaseFault fault = live->isOpen() ? DatabaseFault() : live->fault();
    if (fault.failed() || !setAsideIfUnreadable(live, &fault)) {
        return fault;
    }
    SqliteHandle source(backup, SQLITE_OPEN_READONLY);
    if (!source.isOpen()) {
        return source.fault();
    }
    if (!leaveWal(*live)) {
        return live->fault();
    }
    sqlite3_backup* copy = sqlite3_backup_init(live->get(), "main", source.get(), "main");
    if (copy == nullptr) {
        return live->fault();
    }
    QString made;
    int step = sqlite3_backup_step(copy, 0);  // takes the lock, copies nothing yet
    if (step == SQLITE_OK) {
        fault = backUpLocked(session, *live, &made);
        step = fault.failed() ? SQLITE_ABORT : sqlite3_backup_step(copy, -1);
    }
    sqlite3_backup_finish(copy);
    if (!fault.failed() && step != SQLITE_DONE) {
        fault = live->fault();
    }
    if (fault.failed() && !made.isEmpty()) {
        QFile::remove(made);  // the database is unchanged: it adds nothing
    }
    return fault;
}

}  // namespace

bool RestoreBackup(Session& session, const QString& backup, QString* error) {
    DatabaseFault fault = CheckBackupFile(backup);
    if (!fault.failed()) {
        fault = restoreChecked(session, backup);
    }
    if (fault.failed()) {
        *error = DatabaseFaultText(session, fault);
        return false;
    }
    // Only now, and never the file just restored, even if it is the oldest.
    RotateBackups(BackupFolder(session), kKeptBackups, backup);
    return true;
}
