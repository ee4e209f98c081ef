#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

struct Session;

// The columns the customer card charts over the years, in chart order.
const QStringList& HistoryColumns();

// One measurement of a customer's boiler: a single report or the average of
// a series (its members are left out so a series counts once).
struct HistoryRow {
    qint64 key = 0;
    QString date;  // ISO, as stored
    QString time;
    int number = 0;
    QList<std::optional<double>> values;  // by HistoryColumns()
};

// Every measurement of that customer in date and time order; ok false when
// the database cannot be read.
QList<HistoryRow> ReadBoilerHistory(Session& session, int customerNo, bool* ok);
