/*
 * Opens the reports database for one operation. It is either an embedded SQLite file, made from
 * the schema when absent and brought up to date before use, or a server connection checked for
 * readiness. The constructor picks the route from the session. Every failure goes through fail,
 * which records the fault on the object and in the session and logs it; a statement failure
 * reported later through noteFailure takes the same path. Each SQLite connection gets its own
 * numbered name so the destructor can remove exactly that one.
 */
#include "database/ReportsDatabase.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "database/BusyWait.h"
#include "database/DatabaseBackup.h"
#include "database/DatabaseFault.h"
#include "database/ReportsUpgrade.h"
#include "database/ServerConnection.h"
#include "database/ServerSchema.h"
#include "session/Session.h"

// Only warnings and above are logged under this category unless logging rules enable more.
Q_LOGGING_CATEGORY(lcReportsDb, "portable.reports.db", QtWarningMsg)

namespace {

constexpr int kCantOpen = 14;  // SQLITE_CANTOPEN
// A server's failure: the server's own words tell the reason (SQLITE_ERROR has no text).
constexpr int kServerFault = 1;

// A process-wide atomic counter gives each connection a distinct name, e.g. reports-0, then
// reports-1, because Qt keys connections by name and a repeated name would clash with one still
// open.
QString uniqueConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("reports-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Runs the schema statements on a private connection inside one transaction. After the first
// failure the remaining statements are skipped and that error is returned; an invalid error means
// the schema was committed.
QSqlError applySchema(const QString& path) {
    const QString name = uniqueConnectionName();
    QSqlError error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            error = db.lastError();
        } else {
            db.transaction();
            QSqlQuery q(db);
            for (const QString& statement : ReportsSchemaStatements()) {
                if (!error.isValid() && !q.exec(statement)) {
                    error = q.lastError();
                }
            }
            if (!error.isValid() && !db.commit()) {
                error = db.lastError();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// Gives a file-level problem the same native code as a file SQLite cannot open.
QSqlError fileError(const QString& text) {
    return QSqlError(text, {}, QSqlError::ConnectionError, QString::number(kCantOpen));
}

// Makes the file from the schema, through a temporary file so no half-made
// database is ever left.
QSqlError makeDatabase(const QString& path) {
    const QFileInfo target(path);
    // An empty schema would make a file with no tables, so nothing is created.
    if (ReportsSchema().isEmpty()) {
        return QSqlError(QStringLiteral("the database schema is missing"), {},
                         QSqlError::ConnectionError);
    }
    QDir().mkpath(target.absolutePath());
    // The temporary sits beside the target, hidden by a leading dot and tagged with the process
    // id, e.g. /data/.reports.db.4242.new for /data/reports.db. Two processes never share a
    // temporary, and the rename stays on one file system.
    const QString temporary = QStringLiteral("%1/.%2.%3.new")
                                  .arg(target.absolutePath(), target.fileName())
                                  .arg(QCoreApplication::applicationPid());
    // Clears a leftover from an earlier run that had the same process id.
    QFile::remove(temporary);
    QSqlError error = applySchema(temporary);
    // Another process may have made the file meanwhile: theirs is as good as ours.
    if (!error.isValid() && !QFile::rename(temporary, path) && !QFileInfo::exists(path)) {
        error = fileError(QStringLiteral("cannot create %1").arg(path));
    }
    // Removes the temporary when no rename took place; after a successful rename the file is
    // already gone and this does nothing.
    QFile::remove(temporary);
    return error;
}

}  // namespace

// An embedded database is the file named by the connection string; otherwise the session's server
// is used. A success clears the fault a previous operation left in the session, so the message
// never shows a stale reason.
ReportsDb::ReportsDb(Session& session) : session_(session) {
    if (session.Database.embedded()) {
        open(session.ConnectionString);
    } else {
        openServer(session.Database);
    }
    if (!failed_) {
        session_.ReportsDbFault = {};
    }
}

void ReportsDb::open(const QString& path) {
    // Kept even when empty, so faults name what was tried.
    path_ = path;
    if (path.isEmpty()) {
        fail({path, kCantOpen, QStringLiteral("no database file")});
        return;
    }
    // Only a missing file is made; an existing one is opened as it is and upgraded below.
    if (!QFileInfo::exists(path)) {
        const QSqlError error = makeDatabase(path);
        if (error.isValid()) {
            fail(DatabaseFault::from(path, error));
            return;
        }
    }
    name_ = uniqueConnectionName();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(path);
    // The busy timeout lets statements wait for another process's lock instead of failing at once.
    db_.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(DatabaseBusyMilliseconds()));
    if (!db_.open()) {
        fail(DatabaseFault::from(path, db_.lastError()));
    } else if (!bringUpToDate()) {
        db_.close();
    }
}

void ReportsDb::openServer(const DatabaseUrl& url) {
    path_ = url.display();
    // The connection is kept even when it is not ready, because isOpen and db defer to it.
    server_ = std::make_unique<ServerConnection>(url);
    const ServerReady ready = CheckServerReady(*server_);
    if (!ready.ok()) {
        fail({path_, kServerFault, ready.refusal});
    }
}

// With a server, both isOpen and db route to its connection and db_ stays unopened.
bool ReportsDb::isOpen() const {
    return server_ ? server_->isOpen() : db_.isOpen();
}

QSqlDatabase& ReportsDb::db() {
    return server_ ? server_->db() : db_;
}

// SQLite reads nothing when it opens a file, so this first read is also what
// finds a damaged or locked file.
bool ReportsDb::bringUpToDate() {
    QSqlError error;
    const bool old = CheckReportsColumns(session_, db_, &error);
    if (error.isValid()) {
        fail(DatabaseFault::from(path_, error));
        return false;
    }
    if (old) {
        backUpBeforeUpgrade();
    }
    if (old && !UpgradeReportsTable(session_, db_, &error)) {
        DatabaseFault fault = DatabaseFault::from(path_, error);
        fault.upgrade = true;
        fail(fault);
        return false;
    }
    return true;
}

// The upgrade runs in one transaction, but a copy of the old file also keeps
// what an older program version may still need.
void ReportsDb::backUpBeforeUpgrade() {
    DatabaseFault fault;
    const QString made =
        BackupOpenDatabase(db_, BackupFolder(session_), QDateTime::currentDateTime(), &fault);
    if (made.isEmpty()) {
        qCWarning(lcReportsDb) << "no backup before the upgrade of" << fault.path << ":"
                               << fault.code << fault.detail;
    } else {
        RotateBackups(BackupFolder(session_));
    }
}

// Recorded here for error(), and in the session so that ShowNoDatabase can report it after this
// object is gone.
void ReportsDb::fail(const DatabaseFault& fault) {
    failed_ = true;
    fault_ = fault;
    session_.ReportsDbFault = fault;
    qCWarning(lcReportsDb) << "reports database" << fault.path << "failed:" << fault.code
                           << fault.detail;
}

void ReportsDb::noteFailure(const QSqlError& error) {
    // On a server, the connection is marked discarded so its destructor does not keep it for the
    // next operation, and the reason is rebuilt from the server's error.
    if (server_) {
        server_->discard();
        fail({path_, kServerFault, ServerFaultReason(server_->url(), error)});
        return;
    }
    fail(DatabaseFault::from(path_, error));
}

QString ReportsDb::error() const {
    return failed_ ? DatabaseFaultText(session_, fault_) : QString();
}

// The server connection is released first. name_ is set only once a SQLite connection was
// registered, so an empty path or a failed creation skips the removal. db_ is reset first so no
// handle to the named connection remains.
ReportsDb::~ReportsDb() {
    server_.reset();
    if (name_.isEmpty()) {
        return;
    }
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

QString CreateReportsDatabase(const QString& path) {
    return makeDatabase(path).text();
}

QString DatabaseInUse(const Session& session) {
    return session.Database.embedded() ? session.ConnectionString : session.Database.display();
}

void ShowNoDatabase(Session& session) {
    // Falls back to the database in use when no fault path was recorded.
    DatabaseFault fault = session.ReportsDbFault;
    if (fault.path.isEmpty()) {
        fault.path = DatabaseInUse(session);
    }
    session.frontend.showMessage(
        session.Texts["TxtBaza_007"] + ' ' + DatabaseFaultText(session, fault), session.TitleText,
        MessageIcon::Critical);
}
