#pragma once

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "TestSupport.h"
#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "lang/Lang.h"
#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "reports/SeriesAverages.h"

// A stored report of that number and series, made at 10:minute on 14 March 2024.
inline ReportRecord TestReport(int number, int series, int minute = 0) {
    ReportRecord r;
    r.present = true;
    r.Number = number;
    r.Series = static_cast<quint8>(series);
    r.DateTime = QDateTime(QDate(2024, 3, 14), QTime(10, minute));
    r.Analyzer = "40001234";
    r.Operator = "SERVICE       ";
    r.DeviceType = 40;
    r.O2 = 425;
    r.Hex = QString(256, 'A');
    return r;
}

// Puts the reports into the session's table from slot 0 on and builds the averages.
inline void PutInReportTable(Session& session, std::initializer_list<ReportRecord> reports) {
    session.ReportTable = ReportTableType(kReportTableSize);
    int i = 0;
    for (const ReportRecord& r : reports) {
        session.ReportTable[i++] = r;
    }
    BuildSeriesAverages(session.ReportTable);
}

// Stores a single report (1), a whole series with its average (2) and two
// members of a series whose average was never stored (3); true when stored.
inline bool StoreSeriesForListing(Session& session) {
    PutInReportTable(session, {TestReport(1, 0), TestReport(2, 1, 1), TestReport(2, 2, 2),
                               TestReport(2, 3, 3), TestReport(3, 1, 4), TestReport(3, 2, 5)});
    for (int slot = 0; slot < kReportTableSize; ++slot) {
        ReportRecord& r = session.ReportTable[slot];
        r.present = r.present && !(r.Number == 3 && r.Series == 4);
    }
    return StoreDownloadedReports(session).ok;
}

// How many rows the browser lists of those reports in each mode.
struct ListedCount {
    bool partial;
    bool incomplete;
    qint64 listed;
};
inline constexpr ListedCount kListedCounts[] = {
    {false, false, 2},  // the single report and the average
    {true, false, 5},   // and the average's members
    {false, true, 4},   // and the members without an average
    {true, true, 7},
};

// A session with its reports database in a temporary data folder.
struct ReportsDbFixture : ::testing::Test {
    TestSession t;

    void SetUp() override {
        t->ConnectionString = t->DataFolder + "/qb70.db";
        t->Lang.strSepDecimental = ".";
        t->instrument.firmware = "6.0.1";
        t->TitleText = "Portable";
    }
    Session& s() { return *t; }

    static ReportRecord report(int number, int series, int minute = 0) {
        return TestReport(number, series, minute);
    }
    // Puts the reports into slots 0 on and builds the averages.
    void download(std::initializer_list<ReportRecord> reports) { PutInReportTable(*t, reports); }
    // Runs statements of a test's own on the database.
    void sql(std::initializer_list<const char*> statements) {
        ReportsDb connection(s());
        ASSERT_TRUE(connection.isOpen());
        QSqlQuery q(connection.db());
        for (const char* statement : statements) {
            ASSERT_TRUE(q.exec(QString::fromUtf8(statement))) << statement;
        }
    }
    // One column of every stored report in key order.
    QStringList column(const QString& name) {
        const ReportRows rows = SelectAllReports(s());
        QStringList values;
        for (int i = 0; i < rows.rows.size(); ++i) {
            values.append(rows.value(i, name).toString());
        }
        return values;
    }
};
