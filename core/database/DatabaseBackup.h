#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "database/DatabaseFault.h"

class QSqlDatabase;
struct Session;

// Copies of the database kept in DataFolder/backups, so an upgrade, a delete
// or an import that went wrong can be undone. Only the newest are kept.
inline constexpr int kKeptBackups = 10;

struct BackupInfo {
    QString path;
    QDateTime made;       // from the file name, local time
    qint64 reports = -1;  // -1: the file cannot be read as a database
};

QString BackupFolder(const Session& session);
// "qb70-YYYYMMDD-HHMMSS.db", with "_NN" added while that name is taken.
QString BackupFileName(const QString& folder, const QDateTime& made);
// A consistent copy of an open database, also while it is in use, finished
// under a temporary name so a half-made backup never shows. Returns the new
// file, or empty with the reason in *fault.
QString BackupOpenDatabase(QSqlDatabase& db, const QString& folder, const QDateTime& now,
                           DatabaseFault* fault);
// Backs up the session's database file and drops the oldest beyond
// kKeptBackups. A database that does not exist yet needs none: empty, no error.
// The error is the file and the reason, in the user's language.
QString BackupDatabase(Session& session, QString* error = nullptr);
// Backs up the database unless a backup of that day exists; true when none was
// needed or it was made.
bool BackupDaily(Session& session, const QDate& today);
// Deletes all but the newest `keep` backups of the folder; `spare` is never
// deleted, only counted.
void RotateBackups(const QString& folder, int keep = kKeptBackups, const QString& spare = {});
// The backups of the session, newest first, with their report counts.
QList<BackupInfo> ListBackups(const Session& session);
// Number of reports in a database file; -1 when it cannot be read as one.
qint64 CountReportsInFile(const QString& path);
// Puts the backup in place of the database, under the database's write lock,
// after backing up the current one under the same lock: what another program
// committed is either in that backup or made after the restore. A file that
// is not a whole database of the program's own layout is refused and nothing
// changes; so is a database another program holds longer than a few seconds.
// A database file that is no database at all is kept beside the restored one.
// The error is the file and the reason, in the user's language.
bool RestoreBackup(Session& session, const QString& backup, QString* error);
// Backs up before an operation that removes or rewrites data; a failed backup
// is told to the user, who may still go on (true) or stop (false).
bool BackupBeforeChange(Session& session);
