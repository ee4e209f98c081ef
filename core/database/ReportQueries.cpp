/*
 * Runs the report lookups, updates and deletions over a ReportsDb connection. Each statement is
 * written with bracketed names and '?' placeholders. It is passed through ForDriver for the
 * connection's driver before prepare, and its values are bound by position. select and execute
 * open a connection for each call and record a failure on it. SelectRows loads the whole result
 * into a ReportRows of column names and row lists, whose value method finds a cell by column name.
 */
#include "database/ReportQueries.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "session/Session.h"

bool RunStatement(QSqlQuery& q, const QString& sql, const QVariantList& values) {
    // A failed prepare returns before any binding. Values bind by position, so their order must
    // match the order of the '?' marks.
    if (!q.prepare(ForDriver(q.driver(), sql))) {
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        q.bindValue(i, values[i]);
    }
    return q.exec();
}

ReportRows SelectRows(QSqlDatabase& db, const QString& sql, const QVariantList& values,
                      QSqlError* failure) {
    ReportRows out;
    SqlQuery q(db);
    // Each row is copied once as it is read, so the query never needs to step back.
    q.setForwardOnly(true);
    if (!RunStatement(q, sql, values)) {
        out.error = q.lastError().text();
        if (failure) {
            *failure = q.lastError();
        }
        return out;
    }
    const QSqlRecord record = q.record();
    // The column names are taken from the record before stepping, so an empty result still reports
    // them.
    for (int i = 0; i < record.count(); ++i) {
        out.columns.append(record.fieldName(i));
    }
    // Every row is copied into memory before SelectRows returns.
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

bool ExecuteStatement(ReportsDb& connection, const QString& sql, const QVariantList& values) {
    SqlQuery q(connection.db());
    if (RunStatement(q, sql, values)) {
        return true;
    }
    connection.noteFailure(q.lastError());
    return false;
}

namespace {

// A connection that cannot open gives ok false with the connection's reason. For a failed query,
// the reason is read from the connection after noteFailure and replaces the raw text that
// SelectRows set.
ReportRows select(Session& session, const QString& sql, const QVariantList& values = {}) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        ReportRows out;
        out.error = connection.error();
        return out;
    }
    QSqlError failure;
    ReportRows out = SelectRows(connection.db(), sql, values, &failure);
    if (!out.ok) {
        connection.noteFailure(failure);
        out.error = connection.error();
    }
    return out;
}

bool execute(Session& session, const QString& sql, const QVariantList& values) {
    ReportsDb connection(session);
    // Returns false both when the database cannot be opened and when the statement fails, without
    // telling the two apart.
    return connection.isOpen() && ExecuteStatement(connection, sql, values);
}

// Shared by DeleteSeries and DeleteSeriesOfReport: a series is every report with the same Number
// and Analyzer.
const QString kSeriesDelete =
    QStringLiteral("DELETE FROM Reports WHERE [Number]=? AND [Analyzer]=?");

}  // namespace

// Tries the exact name first, then a whole-name match in any case, so "NUMROWS" finds a server's
// "numrows". An unknown column or an out-of-range row gives an invalid QVariant.
QVariant ReportRows::value(int row, const QString& column) const {
    int at = static_cast<int>(columns.indexOf(column));
    if (at < 0) {
        // SQL names know no case, and a server gives an unquoted alias in lower case.
        at = static_cast<int>(columns.indexOf(QRegularExpression(
            QRegularExpression::escape(column), QRegularExpression::CaseInsensitiveOption)));
    }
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

QString SelectReportDevice(Session& session, qint64 key) {
    // A missing report or a failed query gives an empty string, the same as an empty Device.
    return select(session, QStringLiteral("SELECT [Device] FROM Reports WHERE [#]=?"), {key})
        .value(0, QStringLiteral("Device"))
        .toString();
}

qint64 CountReports(Session& session) {
    const ReportRows rows =
        select(session, QStringLiteral("SELECT COUNT([#]) AS NUMROWS FROM Reports"));
    // -1 tells a failed count apart from the 0 of an empty table.
    return rows.ok ? rows.value(0, QStringLiteral("NUMROWS")).toLongLong() : -1;
}

ReportRows SelectReportList(Session& session, const QStringList& columns,
                            const QString& orderColumn, bool ascending) {
    QStringList names;
    for (const QString& column : columns) {
        names.append(SqlName(column));
    }
    // No columns selects every column. Each name, and the order column, goes through SqlName.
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

// Looks up the report's Number and Analyzer, then deletes its whole series over the same
// connection. A key that matches no report returns false without running the delete.
bool DeleteSeriesOfReport(Session& session, qint64 key) {
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        return false;
    }
    QSqlError failure;
    const ReportRows row = SelectRows(
        connection.db(), QStringLiteral("SELECT [Number], [Analyzer] FROM Reports WHERE [#]=?"),
        {key}, &failure);
    if (!row.ok) {
        connection.noteFailure(failure);
    }
    if (!row.ok || row.isEmpty()) {
        return false;
    }
    return ExecuteStatement(
        connection, kSeriesDelete,
        {row.value(0, QStringLiteral("Number")), row.value(0, QStringLiteral("Analyzer"))});
}

bool UpdateReportComment(Session& session, qint64 key, const QString& comment) {
    // The comment binds first and the key second, in the order of the '?' marks.
    return execute(session, QStringLiteral("UPDATE Reports SET [Comment]=? WHERE [#]=?"),
                   {comment, key});
}
