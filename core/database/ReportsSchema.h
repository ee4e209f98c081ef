#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlError;

// The statements that make an empty database.
QString ReportsSchema();
// The same one statement each: ";" at a line end ends one, "--" lines are comments.
QStringList ReportsSchemaStatements();
// Tables later versions added; an older file gets them when it is opened.
const QStringList& AddedTables();
// The schema's statements that make the table and its indexes.
QStringList TableStatements(const QString& table);

// One column of the Reports table the schema makes.
struct SchemaColumn {
    QString name;
    QString sqlType;  // the type it is declared with
};
// The Reports table's columns as the schema makes them, in table order: the
// layout an older file is brought up to.
const QList<SchemaColumn>& ReportsSchemaColumns();

struct SchemaIndex {
    QString name;
    QStringList columns;
    bool unique = false;
};
// One table of the schema: its columns in table order, the column that is its
// row key (an INTEGER PRIMARY KEY; empty when the table has none), its indexes.
struct SchemaTable {
    QString name;
    QList<SchemaColumn> columns;
    QString key;
    QList<SchemaIndex> indexes;
};
// Every table the schema makes, in the order it makes them.
const QList<SchemaTable>& ReportsSchemaTables();

// A table or column name for a statement, in brackets; a column that does not
// exist then fails the statement instead of reading as a text.
QString SqlName(const QString& name);
// Column names of a table in table order; empty when it does not exist or,
// with the failure in *error, when it cannot be read.
QStringList TableColumns(QSqlDatabase& db, const QString& table, QSqlError* error = nullptr);
// What orders a table's rows as they were stored: SQLite's rowid; on a server
// the table's key, or the rowid column made for a table without one.
QString RowOrder(const QSqlDatabase& db, const QString& table);
// The index the test for an already stored report uses; older files lack it.
void EnsureReportIdentityIndex(QSqlDatabase& db);
