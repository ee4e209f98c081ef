#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class ReportsDb;
struct Session;

// Rows of a query on the reports database. ok is false when the database
// could not be reached or the statement failed; error then names the file
// and the reason.
struct ReportRows {
    bool ok = false;
    QString error;
    QStringList columns;
    QList<QVariantList> rows;

    bool isEmpty() const { return rows.isEmpty(); }
    // The value of the named column; null when there is no such row or column.
    QVariant value(int row, const QString& column) const;
};

// Prepares, binds and runs one statement.
bool RunStatement(QSqlQuery& q, const QString& sql, const QVariantList& values);
// The rows of a statement on an open connection; a failure is also left in *failure.
ReportRows SelectRows(QSqlDatabase& db, const QString& sql, const QVariantList& values = {},
                      QSqlError* failure = nullptr);
// Runs one statement; on failure the connection keeps the reason.
bool ExecuteStatement(ReportsDb& connection, const QString& sql, const QVariantList& values);

// One report by its key [#].
ReportRows SelectReportByKey(Session& session, qint64 key);
// The members (1-3) or the average (4) of a series, by its number.
ReportRows SelectSeriesReport(Session& session, int number, int series);
// The report a printout is made of: number, customer and analyzer all match.
ReportRows SelectPrintedReport(Session& session, int number, int customer, const QString& analyzer);
// The model stored with a report; empty when there is no such report.
QString SelectReportDevice(Session& session, qint64 key);
// The number of stored reports; -1 when the database cannot be reached.
qint64 CountReports(Session& session);
// The browser's list: the given columns ("*" when none) in the given order.
ReportRows SelectReportList(Session& session, const QStringList& columns,
                            const QString& orderColumn = QStringLiteral("Number"),
                            bool ascending = true);
// Every stored report in key order.
ReportRows SelectAllReports(Session& session);

bool DeleteReport(Session& session, qint64 key);
// Deletes every report of the series of that number made by that analyzer.
bool DeleteSeries(Session& session, int number, const QString& analyzer);
// Deletes the whole series of the report with that key (an average row).
bool DeleteSeriesOfReport(Session& session, qint64 key);
// Changes nothing but the comment of that one report.
bool UpdateReportComment(Session& session, qint64 key, const QString& comment);
