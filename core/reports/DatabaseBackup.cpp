/*
 * Makes, lists, rotates and restores copies of the session's SQLite reports database in a backups
 * folder under the data folder. Backups are named "qb70-" plus a yyyyMMdd-HHmmss stamp, so sorting
 * by name sorts by age; backupFiles, madeFromName, BackupDaily and RotateBackups all rely on that.
 * BackupDatabase opens the live file through a private SqliteFile connection and writes a VACUUM
 * INTO copy to a ".part" file, which is renamed into place before rotating. BackupDaily and
 * BackupBeforeChange call it, and RestoreBackup calls it before copying a checked backup over the
 * live file.
 */
#include "reports/DatabaseBackup.h"

#include <filesystem>

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "app/Frontend.h"
#include "session/Session.h"

namespace {

// The stamp is 15 characters long, which madeFromName relies on when it cuts the name after
// "qb70-".
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");

// A connection of its own to one file, removed when it goes out of scope.
class SqliteFile {
  public:
    // A process-wide atomic counter gives every instance its own connection name, so two instances
    // never share a Qt connection. A failed open is not reported here; callers check isOpen().
    SqliteFile(const QString& path, bool readOnly) : name_(nextName()) {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
        db_.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
        db_.open();
    }
    ~SqliteFile() {
        db_.close();
        // The handle is released before removeDatabase, because Qt warns when a connection that is
        // still referenced is removed.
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
    // The pattern also matches the "_NN" same-second names; ".part" files end differently and are
    // left out.
    return QDir(folder).entryInfoList({QStringLiteral("qb70-*.db")}, QDir::Files, QDir::Name);
}

QDateTime madeFromName(const QString& fileName) {
    // Takes the 15 characters after "qb70-"; a stamp that does not parse gives an invalid
    // QDateTime.
    return QDateTime::fromString(fileName.mid(5, 15), kStampFormat);
}

// The copy goes to "<to>.part" and only a rename touches the target, so a failed copy leaves the
// target as it was.
bool copyThroughTemporary(const QString& from, const QString& to, QString* error) {
    const QString temporary = to + QStringLiteral(".part");
    QFile::remove(temporary);
    if (!QFile::copy(from, temporary)) {
        *error = QStringLiteral("cannot copy %1 to %2").arg(from, temporary);
        return false;
    }
    // rename(2) replaces in one step: there is always a whole database file.
    std::error_code failed;
    std::filesystem::rename(temporary.toStdString(), to.toStdString(), failed);
    if (failed) {
        QFile::remove(temporary);
        *error = QStringLiteral("cannot replace %1").arg(to);
        return false;
    }
    return true;
}

}  // namespace

QString BackupFolder(const Session& session) {
    return session.DataFolder + QStringLiteral("/backups");
}

QString BackupFileName(const QString& folder, const QDateTime& made) {
    const QString stem = folder + QStringLiteral("/qb70-") + made.toString(kStampFormat);
    QString name = stem + QStringLiteral(".db");
    // While a name is taken, _01, _02 and so on are tried until one is free.
    for (int n = 1; QFileInfo::exists(name); ++n) {
        // "_" sorts after ".", so a later backup of the same second sorts later.
        name = stem + QStringLiteral("_%1.db").arg(n, 2, 10, QLatin1Char('0'));
    }
    return name;
}

QString BackupOpenDatabase(QSqlDatabase& db, const QString& folder, const QDateTime& now,
                           QString* error) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return {};
    }
    const QString target = BackupFileName(folder, now);
    const QString temporary = target + QStringLiteral(".part");
    QFile::remove(temporary);
    QSqlQuery q(db);
    // VACUUM INTO writes a compacted copy of the open database and fails when the target already
    // holds data, hence the removal above.
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(temporary);
    if (!q.exec()) {
        *error = q.lastError().text();
        QFile::remove(temporary);
        return {};
    }
    // The rename happens only after a complete copy, so a "qb70-*.db" name never points at a
    // half-written file.
    if (!QFile::rename(temporary, target)) {
        *error = QStringLiteral("cannot rename %1 to %2").arg(temporary, target);
        QFile::remove(temporary);
        return {};
    }
    return target;
}

QString BackupDatabase(Session& session, QString* error) {
    QString reason;
    QString made;
    // With no database file nothing is made and reason stays empty, so the caller gets an empty
    // name and no error.
    if (QFileInfo::exists(session.ConnectionString)) {
        // Read-write: a journal left by a crash is rolled back first, so the
        // copy holds the last committed state.
        SqliteFile file(session.ConnectionString, false);
        // When the open fails the backup is skipped, and reason takes the driver's error text.
        made = file.db().isOpen() ? BackupOpenDatabase(file.db(), BackupFolder(session),
                                                       QDateTime::currentDateTime(), &reason)
                                  : QString();
        if (!file.db().isOpen()) {
            reason = file.db().lastError().text();
        }
        if (!made.isEmpty()) {
            // Rotation runs only after a successful backup, so a failure never deletes older
            // copies.
            RotateBackups(BackupFolder(session));
        }
    }
    // error may be null; an empty reason means no failure.
    if (error) {
        *error = reason;
    }
    return made;
}

bool BackupDaily(Session& session, const QDate& today) {
    const QFileInfoList files = backupFiles(BackupFolder(session));
    // The newest name sorts last; if it was made today or later, no new backup is made.
    if (!files.isEmpty() && madeFromName(files.last().fileName()).date() >= today) {
        return true;
    }
    QString error;
    BackupDatabase(session, &error);
    // Success is judged by the error text alone.
    return error.isEmpty();
}

// Deletes the oldest files until keep remain; with 12 files and keep 10, files 0 and 1 go. Failed
// removals are not checked.
void RotateBackups(const QString& folder, int keep) {
    const QFileInfoList files = backupFiles(folder);
    for (qsizetype i = 0; i + keep < files.size(); ++i) {
        QFile::remove(files[i].absoluteFilePath());
    }
}

// Returns -1 for a path that is missing or not a file, a file that will not open, or one without a
// readable Reports table. The connection is read-only.
qint64 CountReportsInFile(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return -1;
    }
    SqliteFile file(path, true);
    QSqlQuery q(file.db());
    if (!file.db().isOpen() || !q.exec(QStringLiteral("SELECT COUNT(*) FROM Reports")) ||
        !q.next()) {
        return -1;
    }
    return q.value(0).toLongLong();
}

QList<BackupInfo> ListBackups(const Session& session) {
    QList<BackupInfo> list;
    const QFileInfoList files = backupFiles(BackupFolder(session));
    // Reverse iteration lists the newest first; each entry opens its file to count reports.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        list.append({it->absoluteFilePath(), madeFromName(it->fileName()),
                     CountReportsInFile(it->absoluteFilePath())});
    }
    return list;
}

bool RestoreBackup(Session& session, const QString& backup, QString* error) {
    // The backup is checked before anything changes.
    if (CountReportsInFile(backup) < 0) {
        *error = QStringLiteral("%1 is not a reports database").arg(backup);
        return false;
    }
    // A failed safety backup stops the restore. An empty name with no error, meaning there is no
    // live file, lets it go on.
    if (BackupDatabase(session, error).isEmpty() && !error->isEmpty()) {
        return false;
    }
    // A journal left by a crash belongs to the old file and would be rolled
    // into the restored one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        QFile::remove(session.ConnectionString + QLatin1String(suffix));
    }
    // The live file is replaced through a temporary file and a rename.
    return copyThroughTemporary(backup, session.ConnectionString, error);
}

bool BackupBeforeChange(Session& session) {
    QString error;
    BackupDatabase(session, &error);
    if (error.isEmpty()) {
        return true;
    }
    // Only an explicit Yes continues after a failed backup; the default answer is No.
    return session.frontend.ask(session.Texts["TxtSafe_001"] + "\r\n\r\n" + error,
                                session.Texts["TxtSafe_002"], MessageButtons::YesNo,
                                MessageIcon::Exclamation, MessageAnswer::No) == MessageAnswer::Yes;
}
