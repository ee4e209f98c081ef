#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "instrument/Instrument.h"
#include "reports/ReportRecord.h"

struct Session;

// A stored value as text: "---" for no value; divisor 0 the whole number;
// 10, 100 and 1000 with one, two and three decimals; any other divisor
// (1, 0.1) the plain quotient. decimalSeparator replaces the point.
QString FormatujPoleBazy(qint16 value, double divisor, const QString& decimalSeparator);
// The same with the user's decimal separator.
QString FormatujPoleBazy(Session& session, qint16 value, double divisor);

// Divisors of CO and of "CO in Air" by the CO range code.
double CODivisor(quint8 rangeCode);
double COInAirDivisor(quint8 rangeCode);

// How the date and time of a report are stored.
QString ReportDateText(const QDateTime& when);
QString ReportTimeText(const QDateTime& when);

struct ReportRowContext {
    Instrument instrument;
    QString DecimalSeparator;
};
using ColumnValues = QList<QPair<QString, QVariant>>;

// The column values that storing table[index] writes, in column order (the
// key and the comment are never written). Pure.
ColumnValues ReportRowValues(const ReportTableType& table, int index,
                             const ReportRowContext& context);

// Stores ReportTable[index]; false when an equal report is already stored or
// the database failed.
bool DodajRaportDoBazy(Session& session, int index);

// The number of table entries that hold a report, averages included.
int CountPresentReports(const ReportTableType& table);

struct StoreResult {
    bool ok = false;
    int stored = 0;  // reports that were not stored before
};
// Stores every report of the table in index order in one transaction: when
// anything fails nothing of the download is stored, and the user is told.
StoreResult StoreDownloadedReports(Session& session);
