/*
 * Makes, lists, rotates and counts copies of the reports database in a backups folder. SQLite's
 * VACUUM INTO writes each copy to a ".part" file, renamed once complete. Names carry a fixed-width
 * time stamp, so name order is age order, and rotation deletes from the front. Each file opened
 * here gets its own connection, dropped when it leaves scope.
 */
#include "database/DatabaseBackup.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "app/Frontend.h"
#include "database/BusyWait.h"
#include "session/Session.h"

namespace {

const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");
constexpr int kCantOpen = 14;  // SQLITE_CANTOPEN
constexpr int kFull = 13;      // SQLITE_FULL

// A connection of its own to one file, removed when it goes out of scope.
class SqliteFile {
  public:
    // Each object takes a fresh name from a shared atomic counter, so objects alive at once, on
    // any thread, do not clash.
    SqliteFile(const QString& path, bool readOnly) : name_(nextName()) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
        // Waits as long as the program's other connections for a writer to finish.
        db_.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(DatabaseBusyMilliseconds()) +
            (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        db_.open();
    }
    ~SqliteFile() {
        db_.close();
        // The handle is released first, as removeDatabase expects no object still using the
        // connection.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;
    QSqlDatabase& db() { return db_; }

  private:
    static QString nextName() {
        static QAtomicInteger<quint64> counter;
        return QStringLiteral("backup-%1").arg(counter.fetchAndAddRelaxed(1));
    }
    QString name_;
    QSqlDatabase db_;
};

// Backup files of the folder, oldest first: the time stamp in the name sorts.
QFileInfoList backupFiles(const QString& folder) {
    return QDir(folder).entryInfoList({QStringLiteral("qb70-*.db")}, QDir::Files, QDir::Name);
}

QDateTime madeFromName(const QString& fileName) {
    // Skips the five characters of "qb70-" and takes the fifteen of the stamp; an "_NN" suffix is
    // ignored.
    return QDateTime::fromString(fileName.mid(5, 15), kStampFormat);
}

}  // namespace

QString BackupFolder(const Session& session) {
    return session.DataFolder + QStringLiteral("/backups");
}

QString BackupFileName(const QString& folder, const QDateTime& made) {
    const QString stem = folder + QStringLiteral("/qb70-") + made.toString(kStampFormat);
    QString name = stem + QStringLiteral(".db");
    for (int n = 1; QFileInfo::exists(name); ++n) {
        // "_" sorts after ".", so a later backup of the same second sorts later.
        name = stem + QStringLiteral("_%1.db").arg(n, 2, 10, QLatin1Char('0'));
    }
    return name;
}

QString BackupOpenDatabase(QSqlDatabase& db, const QString& folder, const QDateTime& now,
                           DatabaseFault* fault) {
    if (!QDir().mkpath(folder)) {
        *fault = {folder, kCantOpen, {}};
        return {};
    }
    const QString target = BackupFileName(folder, now);
    const QString temporary = target + QStringLiteral(".part");
    // A leftover ".part" is removed, since VACUUM INTO will not write over a non-empty file.
    QFile::remove(temporary);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(temporary);
    if (!q.exec()) {
        *fault = DatabaseFault::from(db.databaseName(), q.lastError());
        fault->code = fault->code == 0 ? 1 : fault->code;  // SQLITE_ERROR when the driver gave none
        // Extended codes are compared by their low byte.
        if ((fault->code & 0xFF) == kCantOpen || (fault->code & 0xFF) == kFull) {
            fault->path = target;  // the copy could not be written, not the database read
        }
        QFile::remove(temporary);
        return {};
    }
    if (!QFile::rename(temporary, target)) {
        *fault = {target, kCantOpen, {}};
        QFile::remove(temporary);
        return {};
    }
    return target;
}

QString BackupDatabase(Session& session, QString* error) {
    DatabaseFault reason;
    QString made;
    if (QFileInfo::exists(session.ConnectionString)) {
        // Read-write: a journal left by a crash is rolled back first, so the
        // copy holds the last committed state.
        SqliteFile file(session.ConnectionString, false);
        // On failure `made` stays empty and `reason` holds the cause. Old backups are rotated only
        // after a copy exists, so a failing backup deletes none.
        made = file.db().isOpen() ? BackupOpenDatabase(file.db(), BackupFolder(session),
                                                       QDateTime::currentDateTime(), &reason)
                                  : QString();
        if (!file.db().isOpen()) {
            reason = DatabaseFault::from(session.ConnectionString, file.db().lastError());
        }
        if (!made.isEmpty()) {
            RotateBackups(BackupFolder(session));
        }
    }
    if (error) {
        *error = reason.failed() ? DatabaseFaultText(session, reason) : QString();
    }
    return made;
}

bool BackupDaily(Session& session, const QDate& today) {
    const QFileInfoList files = backupFiles(BackupFolder(session));
    // The last name is the newest. A date on or after today, as after the clock was set back,
    // counts as done.
    if (!files.isEmpty() && madeFromName(files.last().fileName()).date() >= today) {
        return true;
    }
    QString error;
    BackupDatabase(session, &error);
    // An empty error is success, also when there was no database to back up.
    return error.isEmpty();
}

void RotateBackups(const QString& folder, int keep, const QString& spare) {
    QFileInfoList files = backupFiles(folder);
    // canonicalFilePath is empty for a missing file, so a missing or empty spare spares nothing.
    const QString spared = QFileInfo(spare).canonicalFilePath();
    const qsizetype kept = files.removeIf([&](const QFileInfo& file) {
        return !spared.isEmpty() && file.canonicalFilePath() == spared;
    });
    // The spared file leaves the list but still counts. With 11 backups, one spared, and keep 10,
    // the list holds 10 and kept is 1. Only index 0, the oldest, is deleted.
    for (qsizetype i = 0; i + keep < files.size() + kept; ++i) {
        QFile::remove(files[i].absoluteFilePath());
    }
}

qint64 CountReportsInFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return -1;
    }
    SqliteFile file(path, true);
    QSqlQuery q(file.db());
    // Counting a view could take for ever: only a table is counted.
    if (!file.db().isOpen() ||
        !q.exec(QStringLiteral("SELECT COUNT(*) FROM Reports WHERE (SELECT type FROM "
                               "sqlite_schema WHERE name = 'Reports') = 'table'")) ||
        !q.next()) {
        // Also -1 when there is no Reports table, since the query then fails.
        return -1;
    }
    return q.value(0).toLongLong();
}

QList<BackupInfo> ListBackups(const Session& session) {
    QList<BackupInfo> list;
    const QFileInfoList files = backupFiles(BackupFolder(session));
    // Backwards over the oldest-first list, giving newest first.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        list.append({it->absoluteFilePath(), madeFromName(it->fileName()),
                     CountReportsInFile(it->absoluteFilePath())});
    }
    return list;
}

bool BackupBeforeChange(Session& session) {
    QString error;
    BackupDatabase(session, &error);
    if (error.isEmpty()) {
        return true;
    }
    // No is the default answer, so just confirming the question stops the operation.
    return session.frontend.ask(session.Texts["TxtSafe_001"] + "\r\n\r\n" + error,
                                session.Texts["TxtSafe_002"], MessageButtons::YesNo,
                                MessageIcon::Exclamation, MessageAnswer::No) == MessageAnswer::Yes;
}
