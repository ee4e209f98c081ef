/*
 * Supplies the script that makes a new reports database and the facts derived from it. Those facts
 * are the single statements of the script, the statements for one table, and a model of every
 * table read back from an in-memory SQLite database built from the same script. The model is built
 * once per process and cached in function statics; the Reports columns and a server's row order
 * are derived from it. Helpers also quote names and list a table's columns on either SQLite or a
 * server, chosen by IsServer.
 */
#include "database/ReportsSchema.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include "database/SqlDialect.h"
#include "database/SqliteHandle.h"

QString ReportsSchema() {
    QFile file(QStringLiteral(":/reports/qb70-schema.sql"));
    // An unreadable resource gives an empty string, which makeDatabase treats as a missing schema.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Statements end with ";" at a line end; "--" lines are comments.
QStringList ReportsSchemaStatements() {
    QStringList statements;
    QString current;
    // Lines are gathered until one ends with ";", so a statement may span lines; e.g. "CREATE
    // TABLE T (" and "a INTEGER);" become one statement. Blank and comment lines never enter a
    // statement, and a final part without ";" is dropped.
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
    static const QStringList tables = {QStringLiteral("CustomerChanges"),
                                       QStringLiteral("CalibrationHistory")};
    return tables;
}

QStringList TableStatements(const QString& table) {
    // Group 2 is the name of a created table and group 3 the table an index is made on; the
    // comparison with table is exact and case-sensitive.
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

namespace {

QString columnText(sqlite3_stmt* statement, int column) {
    // A NULL column gives a null pointer from SQLite, which becomes an empty string.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

// The rows of a statement with a text argument, as texts.
QList<QStringList> rowsOf(SqliteHandle& db, const char* sql, const QString& argument = {}) {
    QList<QStringList> rows;
    sqlite3_stmt* statement = nullptr;
    // A statement that cannot be prepared yields no rows.
    if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        return rows;
    }
    const QByteArray bound = argument.toUtf8();
    // SQLITE_STATIC suffices because bound outlives every step. A statement without a parameter
    // refuses the binding, which is ignored, so the table-name query can use this helper too.
    sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_STATIC);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            row.append(columnText(statement, i));
        }
        rows.append(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

SchemaTable readTable(SqliteHandle& db, const QString& name) {
    SchemaTable table{name, {}, {}, {}};
    const char* columns = "SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid";
    for (const QStringList& row : rowsOf(db, columns, name)) {
        table.columns.append({row[0], row[1]});
        // Only a primary-key column declared INTEGER becomes the key, because SQLite makes only
        // that kind the row's own number.
        if (row[2] == QLatin1String("1") && row[1].compare("INTEGER", Qt::CaseInsensitive) == 0) {
            table.key = row[0];
        }
    }
    // A primary key other than the row's own number is a unique index of SQLite's making.
    const char* indexes =
        "SELECT name, [unique], origin FROM pragma_index_list(?1) "
        "WHERE origin IN ('c', 'pk') ORDER BY name";
    for (const QStringList& row : rowsOf(db, indexes, name)) {
        const bool key = row[2] == QLatin1String("pk");
        // A key index is named after its table, e.g. "Reports key", instead of SQLite's own name.
        // Its columns are still read under SQLite's name.
        SchemaIndex index{key ? name + " key" : row[0], {}, row[1] == QLatin1String("1")};
        const char* parts = "SELECT name FROM pragma_index_info(?1) ORDER BY seqno";
        for (const QStringList& part : rowsOf(db, parts, row[0])) {
            index.columns.append(part[0]);
        }
        table.indexes.append(index);
    }
    return table;
}

}  // namespace

// Read back from the schema made in memory, so the tables are the ones a new
// file gets and are written down only once.
const QList<SchemaTable>& ReportsSchemaTables() {
    // The in-memory database is closed when db leaves the lambda, and only the read model stays.
    // Internal sqlite tables are skipped, and sqlite_master's rowid order follows creation order.
    static const QList<SchemaTable> tables = [] {
        QList<SchemaTable> read;
        SqliteHandle db(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.exec(ReportsSchema().toUtf8().constData());
        const char* names =
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
            "LIKE 'sqlite%' ORDER BY rowid";
        for (const QStringList& row : rowsOf(db, names)) {
            read.append(readTable(db, row[0]));
        }
        return read;
    }();
    return tables;
}

// Empty when the schema has no Reports table.
const QList<SchemaColumn>& ReportsSchemaColumns() {
    static const QList<SchemaColumn> columns = [] {
        for (const SchemaTable& table : ReportsSchemaTables()) {
            if (table.name == QLatin1String("Reports")) {
                return table.columns;
            }
        }
        return QList<SchemaColumn>();
    }();
    return columns;
}

QString SqlName(const QString& name) {
    // A name containing "]" cannot sit in brackets, so it is double-quoted with each inner quote
    // doubled; e.g. x]"y becomes "x]""y", while %RH becomes [%RH].
    if (name.contains(']')) {
        return '"' + QString(name).replace('"', QLatin1String("\"\"")) + '"';
    }
    return '[' + name + ']';
}

QStringList TableColumns(QSqlDatabase& db, const QString& table, QSqlError* error) {
    QStringList columns;
    QSqlQuery q(db);
    // A server table's rowid stands in for SQLite's hidden one: it is no column of the
    // layout. The catalogue, not information_schema: a download asks it every time.
    const QString sql = IsServer(db) ? QStringLiteral(
                                           "SELECT attname FROM pg_attribute WHERE attrelid = "
                                           "to_regclass(quote_ident(?)) AND attnum > 0 AND NOT "
                                           "attisdropped AND attname <> 'rowid' ORDER BY attnum")
                                     : QStringLiteral("SELECT name FROM pragma_table_info(?)");
    if (q.prepare(sql)) {
        q.addBindValue(table);
        if (q.exec()) {
            while (q.next()) {
                columns.append(q.value(0).toString());
            }
        }
    }
    // An error is reported only when prepare or exec failed; an unknown table is no error.
    if (error && q.lastError().isValid()) {
        *error = q.lastError();
    }
    return columns;
}

QString RowOrder(const QSqlDatabase& db, const QString& table) {
    if (IsServer(db)) {
        // E.g. a schema table keyed by Id is ordered by [Id] on a server, but by rowid on SQLite.
        for (const SchemaTable& known : ReportsSchemaTables()) {
            if (known.name == table && !known.key.isEmpty()) {
                return SqlName(known.key);
            }
        }
    }
    return QStringLiteral("rowid");
}

void EnsureReportIdentityIndex(QSqlDatabase& db) {
    if (IsServer(db)) {
        return;  // made with the tables, as a unique key
    }
    // IF NOT EXISTS makes repeated calls harmless, so the upgrade can run this on any file.
    QSqlQuery(db).exec(
        QStringLiteral("CREATE INDEX IF NOT EXISTS [Report identity] ON Reports "
                       "([Number], [Analyzer], [1-2-3], [Date], [Time])"));
}
