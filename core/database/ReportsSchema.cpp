#include "database/ReportsSchema.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include "database/SqliteHandle.h"

QString ReportsSchema() {
    QFile file(QStringLiteral(":/reports/qb70-schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QStringList ReportsSchemaStatements() {
    QStringList statements;
    QString current;
    for (const QString& line : ReportsSchema().split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("--")) || trimmed.isEmpty()) {
            continue;
        }
        current += line + '\n';
        if (trimmed.endsWith(';')) {
            statements.append(current.trimmed());
            current.clear();
        }
    }
    return statements;
}

const QStringList& AddedTables() {
    static const QStringList tables = {QStringLiteral("CalibrationHistory")};
    return tables;
}

QStringList TableStatements(const QString& table) {
    static const QRegularExpression creates(
        QStringLiteral(R"(^CREATE\s+(TABLE\s+(\S+)\s*\(|INDEX\s+.*?\bON\s+(\S+)\s*\())"));
    QStringList statements;
    for (const QString& statement : ReportsSchemaStatements()) {
        const auto match = creates.match(statement);
        if (match.hasMatch() && (match.captured(2) == table || match.captured(3) == table)) {
            statements.append(statement);
        }
    }
    return statements;
}

// Read back from the schema made in memory, so the columns are the ones a new
// file gets and are written down only once.
const QList<SchemaColumn>& ReportsSchemaColumns() {
    static const QList<SchemaColumn> columns = [] {
        QList<SchemaColumn> read;
        SqliteHandle db(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.exec(ReportsSchema().toUtf8().constData());
        sqlite3_stmt* statement = nullptr;
        const char* const sql = "SELECT name, type FROM pragma_table_info('Reports')";
        if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
            return read;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            read.append({QString::fromUtf8(
                             reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                         QString::fromUtf8(
                             reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)))});
        }
        sqlite3_finalize(statement);
        return read;
    }();
    return columns;
}

QString SqlName(const QString& name) {
    if (name.contains(']')) {
        return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
    }
    return '[' + name + ']';
}

QStringList TableColumns(QSqlDatabase& db, const QString& table, QSqlError* error) {
    QStringList columns;
    QSqlQuery q(db);
    if (q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"))) {
        q.addBindValue(table);
        if (q.exec()) {
            while (q.next()) {
                columns.append(q.value(0).toString());
            }
        }
    }
    if (error && q.lastError().isValid()) {
        *error = q.lastError();
    }
    return columns;
}

void EnsureReportIdentityIndex(QSqlDatabase& db) {
    QSqlQuery(db).exec(
        QStringLiteral("CREATE INDEX IF NOT EXISTS [Report identity] ON Reports "
                       "([Number], [Analyzer], [1-2-3], [Date], [Time])"));
}
