/*
 * Opens SQLite connections to the reports database, each under its own connection name, and
 * creates a missing database file from the schema resource. ReportsDb::open calls
 * CreateReportsDatabase when the file is absent. That function runs the schema statements on a
 * temporary file in one transaction, then renames the file into place. The remaining functions
 * build bracketed names, list a table's columns, add the report identity index and show the
 * no-database message.
 */
#include "reports/ReportsDatabase.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "session/Session.h"

Q_LOGGING_CATEGORY(lcReportsDb, "portable.reports.db", QtWarningMsg)

namespace {

// Qt needs every connection name in a process to be distinct; the atomic counter gives a new name
// on each call, such as reports-0, then reports-1.
QString uniqueConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("reports-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Statements end with ";" at a line end; "--" lines are comments.
QStringList schemaStatements(const QString& schema) {
    QStringList statements;
    QString current;
    for (const QString& line : schema.split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")) || trimmed.isEmpty()) {
            continue;
        }
        current += line + '\n';
        // A statement ends only at a line whose trimmed text ends with ';', so one statement may
        // span several lines; text after the last such line is never returned.
        if (trimmed.endsWith(';')) {
            statements.append(current.trimmed());
            current.clear();
        }
    }
    return statements;
}

QString applySchema(const QString& path) {
    const QString name = uniqueConnectionName();
    QString error;
    {
        // The connection lives in this inner block so that db and q are destroyed before
        // removeDatabase below, which Qt expects of a connection it removes.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            db.transaction();
            QSqlQuery q(db);
            for (const QString& statement : schemaStatements(ReportsSchema())) {
                // After the first failing statement the rest are skipped and commit is not tried,
                // so the returned text is that first error.
                if (error.isEmpty() && !q.exec(statement)) {
                    error = q.lastError().text();
                }
            }
            if (error.isEmpty() && !db.commit()) {
                error = db.lastError().text();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

}  // namespace

ReportsDb::ReportsDb(Session& session) {
    open(session.ConnectionString);
}

ReportsDb::ReportsDb(const QString& path) {
    open(path);
}

void ReportsDb::open(const QString& path) {
    if (path.isEmpty()) {
        error_ = QStringLiteral("no database file");
        return;
    }
    // A missing file is made first; if that fails, name_ stays empty and the destructor has
    // nothing to release.
    if (!QFileInfo::exists(path)) {
        error_ = CreateReportsDatabase(path);
        if (!error_.isEmpty()) {
            qCWarning(lcReportsDb) << "cannot make" << path << error_;
            return;
        }
    }
    name_ = uniqueConnectionName();
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(path);
    // SQLite then waits up to 5000 ms for a lock held by another connection instead of failing at
    // once.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db_.open()) {
        error_ = db_.lastError().text();
        qCWarning(lcReportsDb) << "cannot open" << path << error_;
    }
}

ReportsDb::~ReportsDb() {
    if (name_.isEmpty()) {
        return;
    }
    db_.close();
    // Dropping this handle before removeDatabase leaves no open reference to the named connection.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

QString ReportsSchema() {
    QFile file(QStringLiteral(":/reports/qb70-schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QString CreateReportsDatabase(const QString& path) {
    const QFileInfo target(path);
    if (ReportsSchema().isEmpty()) {
        return QStringLiteral("the database schema is missing");
    }
    QDir().mkpath(target.absolutePath());
    // The temporary name adds the process id, e.g. /d/r.db gives /d/.r.db.1234.new, so two
    // processes never build into the same file.
    const QString temporary = QStringLiteral("%1/.%2.%3.new")
                                  .arg(target.absolutePath(), target.fileName())
                                  .arg(QCoreApplication::applicationPid());
    // A leftover from an earlier run is removed so the schema goes into an empty file.
    QFile::remove(temporary);
    QString error = applySchema(temporary);
    // Another process may have made the file meanwhile: theirs is as good as ours.
    if (error.isEmpty() && !QFile::rename(temporary, path) && !QFileInfo::exists(path)) {
        error = QStringLiteral("cannot create %1").arg(path);
    }
    // Removes the temporary when the rename did not consume it, e.g. when another process's file
    // was kept.
    QFile::remove(temporary);
    return error;
}

QString SqlName(const QString& name) {
    // A name containing ']' cannot be bracketed, so it is put in double quotes with inner quotes
    // doubled: a]b"c gives "a]b""c".
    if (name.contains(']')) {
        return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
    }
    return '[' + name + ']';
}

QStringList TableColumns(QSqlDatabase& db, const QString& table) {
    QStringList columns;
    QSqlQuery q(db);
    // The table name is bound, not pasted in; an unknown table yields no rows, and a failing query
    // also gives an empty list.
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(table);
    if (q.exec()) {
        while (q.next()) {
            columns.append(q.value(0).toString());
        }
    }
    return columns;
}

void EnsureReportIdentityIndex(QSqlDatabase& db) {
    // IF NOT EXISTS makes repeated calls harmless; the outcome is not checked.
    QSqlQuery(db).exec(
        QStringLiteral("CREATE INDEX IF NOT EXISTS [Report identity] ON Reports "
                       "([Number], [Analyzer], [1-2-3], [Date], [Time])"));
}

void ShowNoDatabase(Session& session) {
    session.frontend.showMessage(QString::fromLatin1(kNoDatabaseText), session.TitleText,
                                 MessageIcon::Critical);
}
