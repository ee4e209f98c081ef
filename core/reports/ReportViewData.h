#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "reports/ReportRecord.h"

struct Session;
struct ReportRows;

// One stored report as a report view shows it.
struct ShownReport {
    bool found = false;
    qint64 key = 0;
    int number = 0;
    int series = 0;  // `1-2-3`
    int customer = 0;
    QString device;
    QHash<QString, QString> stored;  // column name to stored text

    // The stored text, "---" when empty or absent.
    QString text(const QString& column) const;
};

// The first row of the result, if any.
ShownReport ShownReportFrom(const ReportRows& rows);

// The soot lines: three when the last soot test has a first reading ("X" for
// a reading not taken), else one.
QStringList SootLines(const ShownReport& report);

// Captions of the gas view that follow the sensors the report was made with.
struct GasCaptions {
    QString co, coMg, coRel;
    QString no, noU, noM, noRel;
    QString xxx, xxxU, xxxM, xxxRel;
};
GasCaptions ReportGasCaptions(Session& session, const ShownReport& report);

// Organization and boiler type of a customer; empty when there is no such row.
struct CustomerBrief {
    bool found = false;
    QString organization, firstName, lastName, boilerType, comment;
};
CustomerBrief ReadCustomerBrief(Session& session, int customerNo);

// The download window's rows: index, number, type, date, time, customer.
QList<QStringList> DownloadedReportRows(const ReportTableType& table);
// The type text of one downloaded report.
QString DownloadedReportType(const ReportRecord& report);

// The unit a report view shows beside a stored value: the unit the value was
// decoded in, which for draft and pressure differs from the catalogue's
// header unit (kept by the grid and the export). Empty for plain numbers.
QString ReportViewUnit(const QString& column);
