/*
 * Runs the SQL that reads, deletes, updates and upgrades the Reports table. Each public function
 * opens a ReportsDb connection from the session and prepares a statement whose positional
 * placeholders bindAll fills in order. It then either collects the whole result into a ReportRows
 * (column names, rows of QVariant, ok flag and error text) or returns whether the statement ran.
 * DeleteSeriesOfReport uses one connection for both its lookup and its delete. The schema checks
 * compare the table's columns with BuildReportColumns: CheckReportsColumns says whether an upgrade
 * is needed, and UpgradeReportsTable performs it in one transaction.
 */
#include "reports/ReportQueries.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/ErrorReport.h"
#include "reports/ReportColumns.h"
#include "reports/ReportsDatabase.h"
#include "session/Session.h"

namespace {

// A native error code that is empty or not numeric gives 0 from toInt, and a negative one is also
// replaced, so the reported number is always at least 1.
RuntimeError runtimeError(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt();
    return {code > 0 ? code : 1, QStringLiteral("Reports"), error.text()};
}

void bindAll(QSqlQuery& q, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        q.bindValue(i, values[i]);
    }
}

// Reads the whole result into memory in one forward pass. When prepare or exec fails, ok stays
// false and error holds the driver's text. An empty result still sets ok, with no rows. The column
// names come from the record so that ReportRows::value can look values up by name.
ReportRows select(QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    ReportRows out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        out.error = q.lastError().text();
        return out;
    }
    bindAll(q, values);
    if (!q.exec()) {
        out.error = q.lastError().text();
        return out;
    }
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i) {
        out.columns.append(record.fieldName(i));
    }
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i) {
            row.append(q.value(i));
        }
        out.rows.append(row);
    }
    out.ok = true;
    return out;
}

// Opens a connection for this one query. When it cannot be opened, the returned rows have ok false
// and carry the connection's error.
ReportRows select(Session& session, const QString& sql, const QVariantList& values = {}) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        ReportRows out;
        out.error = connection.error();
        return out;
    }
    return select(connection.db(), sql, values);
}

// Reports nothing and keeps no error text; the caller only learns whether prepare and exec both
// succeeded.
bool execute(QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        return false;
    }
    bindAll(q, values);
    return q.exec();
}

// The short-circuit means no statement is attempted when the connection did not open.
bool execute(Session& session, const QString& sql, const QVariantList& values) {
    ReportsDb connection(session);
    return connection.isOpen() && execute(connection.db(), sql, values);
}

// Shared by DeleteSeries and DeleteSeriesOfReport. A series is every row with the same Number and
// Analyzer, whatever its 1-2-3 value, so singles, members and the average all go.
const QString kSeriesDelete =
    QStringLiteral("DELETE FROM Reports WHERE [Number]=? AND [Analyzer]=?");

// An old column renamed to its current name; a missing one is reported.
void renameOldColumn(Session& session, QSqlDatabase& db, const QString& from, const QString& to) {
    // A table that was already upgraded also lacks the old name, so running the upgrade again
    // reports error 3265 for each old column and renames nothing.
    if (!TableColumns(db, QStringLiteral("Reports")).contains(from)) {
        ReportError(session, QStringLiteral("ExistDBReportField"),
                    {3265, QStringLiteral("Reports"),
                     QStringLiteral("Item not found in this collection: ") + from});
        return;
    }
    QSqlQuery q(db);
    if (!q.exec("ALTER TABLE Reports RENAME COLUMN " + SqlName(from) + " TO " + SqlName(to))) {
        ReportError(session, QStringLiteral("RenameFieldReport"), runtimeError(q.lastError()));
    }
}

// Each built column absent from the table is added with its SQL type. A failing ALTER is ignored
// here; the caller judges success by the final column count.
void addMissingColumns(QSqlDatabase& db) {
    const QStringList present = TableColumns(db, QStringLiteral("Reports"));
    for (const ReportColumnDef& column : BuildReportColumns()) {
        if (!present.contains(column.Name)) {
            QSqlQuery(db).exec("ALTER TABLE Reports ADD COLUMN " + SqlName(column.Name) + " " +
                               column.SqlType);
        }
    }
    EnsureReportIdentityIndex(db);
}

}  // namespace

// indexOf matches the column name exactly, including case. A row out of range or an unknown column
// gives an invalid QVariant. For example, value(0, "Device") on an empty result turns into an
// empty string through toString.
QVariant ReportRows::value(int row, const QString& column) const {
    const int at = static_cast<int>(columns.indexOf(column));
    if (row < 0 || row >= rows.size() || at < 0) {
        return {};
    }
    return rows[row].value(at);
}

ReportRows SelectReportByKey(Session& session, qint64 key) {
    return select(session, QStringLiteral("SELECT * FROM Reports WHERE [#]=?"), {key});
}

ReportRows SelectSeriesReport(Session& session, int number, int series) {
    return select(session, QStringLiteral("SELECT * FROM Reports WHERE [Number]=? AND [1-2-3]=?"),
                  {number, series});
}

ReportRows SelectPrintedReport(Session& session, int number, int customer,
                               const QString& analyzer) {
    return select(session,
                  QStringLiteral("SELECT * FROM Reports WHERE [Number]=? AND [Customer]=? AND "
                                 "[Analyzer]=?"),
                  {number, customer, analyzer});
}

// Empty when the key does not exist or the query failed.
QString SelectReportDevice(Session& session, qint64 key) {
    return select(session, QStringLiteral("SELECT [Device] FROM Reports WHERE [#]=?"), {key})
        .value(0, QStringLiteral("Device"))
        .toString();
}

// Returns -1 on failure so that a failed query can be told apart from an empty table, which gives
// 0.
qint64 CountReports(Session& session) {
    const ReportRows rows =
        select(session, QStringLiteral("SELECT COUNT([#]) AS NUMROWS FROM Reports"));
    return rows.ok ? rows.value(0, QStringLiteral("NUMROWS")).toLongLong() : -1;
}

// Every name is quoted through SqlName. For example, columns {"Number", "Date"} with orderColumn
// "Date" and ascending false select those two columns ordered by Date DESC. An empty list selects
// *, and an empty orderColumn leaves the order to the database.
ReportRows SelectReportList(Session& session, const QStringList& columns,
                            const QString& orderColumn, bool ascending) {
    QStringList names;
    for (const QString& column : columns) {
        names.append(SqlName(column));
    }
    const QString list = names.isEmpty() ? QStringLiteral("*") : names.join(", ");
    const QString order = orderColumn.isEmpty() ? QString()
                                                : " ORDER BY " + SqlName(orderColumn) +
                                                      (ascending ? " ASC" : " DESC");
    return select(session, "SELECT " + list + " FROM Reports" + order);
}

ReportRows SelectAllReports(Session& session) {
    return select(session, QStringLiteral("SELECT * FROM Reports ORDER BY [#] ASC"));
}

bool DeleteReport(Session& session, qint64 key) {
    return execute(session, QStringLiteral("DELETE FROM Reports WHERE [#]=?"), {key});
}

bool DeleteSeries(Session& session, int number, const QString& analyzer) {
    return execute(session, kSeriesDelete, {number, analyzer});
}

// Returns false when the connection fails, the key is unknown, the lookup fails or the delete
// fails. The Number and Analyzer of the found row select the series to delete.
bool DeleteSeriesOfReport(Session& session, qint64 key) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        return false;
    }
    QSqlDatabase& db = connection.db();
    const ReportRows row =
        select(db, QStringLiteral("SELECT [Number], [Analyzer] FROM Reports WHERE [#]=?"), {key});
    if (!row.ok || row.isEmpty()) {
        return false;
    }
    return execute(
        db, kSeriesDelete,
        {row.value(0, QStringLiteral("Number")), row.value(0, QStringLiteral("Analyzer"))});
}

bool UpdateReportComment(Session& session, qint64 key, const QString& comment) {
    return execute(session, QStringLiteral("UPDATE Reports SET [Comment]=? WHERE [#]=?"),
                   {comment, key});
}

// Returns true when an upgrade is needed and false when the connection cannot be opened. Any
// failure of the SensorNameIII probe, whether a missing column or another error, is reported and
// counts as needing an upgrade.
bool CheckReportsColumns(Session& session) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        return false;
    }
    QSqlDatabase& db = connection.db();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT SensorNameIII FROM Reports LIMIT 1"))) {
        ReportError(session, QStringLiteral("CheckDBUpdate"), runtimeError(q.lastError()));
        return true;
    }
    // A file that has that column may still lack a later one.
    const QStringList present = TableColumns(db, QStringLiteral("Reports"));
    for (const ReportColumnDef& column : BuildReportColumns()) {
        if (!present.contains(column.Name)) {
            return true;
        }
    }
    return false;
}

// The TxtMsg_069 message is shown before the database is opened. The result depends only on
// whether the final column count equals kReportColumnCount; failures of the renames or the commit
// are reported but do not decide it.
bool UpgradeReportsTable(Session& session) {
    session.frontend.showMessage(session.Texts["TxtMsg_069"], session.TitleText,
                                 MessageIcon::Information);
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        ShowNoDatabase(session);
        return false;
    }
    QSqlDatabase& db = connection.db();
    // One transaction: the file is upgraded whole or not at all, and at once.
    db.transaction();
    // Renaming first means that, when V_NO and V_RH are among the built columns, addMissingColumns
    // finds them present and does not add empty ones beside the old columns.
    renameOldColumn(session, db, QStringLiteral("NO"), QStringLiteral("V_NO"));
    renameOldColumn(session, db, QStringLiteral("%RH"), QStringLiteral("V_RH"));
    addMissingColumns(db);
    if (!db.commit()) {
        ReportError(session, QStringLiteral("UpdateDB"), runtimeError(db.lastError()));
        db.rollback();
    }
    return TableColumns(db, QStringLiteral("Reports")).size() == kReportColumnCount;
}
