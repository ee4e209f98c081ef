/*
 * Builds report tables shaped like a full instrument download and fills temporary report databases
 * with them, for the reports benchmarks. BenchSession gives each benchmark a session whose data
 * folder and database file live in its own temporary directory. slotReport makes one slot and
 * fullDownload lays 22 series over the first 64 slots before adding their averages. fill
 * bulk-inserts rows of such a table, and StoreFullDownloads times StoreDownloadedReports on a new
 * table each iteration.
 */
#pragma once
// Reports as a full download brings them, and databases filled with them, for
// the benchmarks of the reports database.
#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "database/ReportsDatabase.h"
#include "lang/Lang.h"
#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "reports/SeriesAverages.h"
#include "session/Session.h"
#include "support/RecordingFrontend.h"

namespace bench {

// Series per download; it is also the report-number stride between downloads, since each series
// uses one number.
constexpr int kSeries = 22;

// Members are built in declaration order, so dir and ui exist before session takes ui and the
// constructor reads dir.
struct BenchSession {
    QTemporaryDir dir;
    RecordingFrontend ui;
    Session session{ui};

    BenchSession() {
        session.DataFolder = dir.path();
        session.ConnectionString = dir.path() + "/qb70.db";
        session.Lang.strSepDecimental = ".";
        session.instrument.firmware = "6.0.1";
        session.instrument.type = 40;
    }
};

// fullDownload passes the member index (1 to 3) as series, so it sets Series and the minute of
// DateTime, keeping members of one number apart.
inline ReportRecord slotReport(int number, int series) {
    ReportRecord r;
    r.present = true;
    r.Number = number;
    r.Series = static_cast<quint8>(series);
    r.CORangeCode = 1;
    r.DateTime = QDateTime(QDate(2024, 3, 14), QTime(10, series));
    r.Analyzer = "40001234";
    r.Operator = "SERVICE       ";
    r.DeviceType = 40;
    // Number 123 gives customer 23.
    r.Customer = number % 100;
    qint16 value = 100;
    // The thirteen fields get 100 to 112 in the order listed.
    for (qint16* field : {&r.O2, &r.CO2, &r.CO, &r.NOx, &r.COmg, &r.Tgas, &r.Tamb, &r.SL, &r.ETA,
                          &r.Lambda, &r.V_NO, &r.COu, &r.TD}) {
        *field = value++;
    }
    r.LastSoot1 = 2;
    r.LastSoot2 = 255;
    r.LastSoot3 = 3;
    r.Hex = QString(256, 'A');
    return r;
}

// A full download: 20 series of three and 2 of two fill the 64 slots.
inline ReportTableType fullDownload(int firstNumber) {
    ReportTableType table(kReportTableSize);
    int slot = 0;
    for (int k = 0; k < kSeries; ++k) {
        // Series 0 to 19 take slots 0 to 59, and series 20 and 21 take slots 60 to 63; with
        // firstNumber 1 the numbers run 1 to 22.
        for (int member = 1; member <= (k < 20 ? 3 : 2); ++member) {
            table[slot++] = slotReport(firstNumber + k, member);
        }
    }
    // Runs after the slot loop, because the averages are built from the filled slots.
    BuildSeriesAverages(table);
    return table;
}

// Stores `count` reports in one transaction, numbered apart from the benchmark's own.
inline void fill(Session& s, int count) {
    const ReportRowContext context{s.instrument, "."};
    const ReportTableType table = fullDownload(1);
    // One row is built only for its column names, which then fix the order of the placeholders.
    const ColumnValues sample = ReportRowValues(table, 0, context);
    QStringList names;
    for (const auto& entry : sample) {
        names.append(SqlName(entry.first));
    }
    ReportsDb connection(s);
    // One transaction for every insert, so rows are not committed one by one.
    connection.db().transaction();
    QSqlQuery insert(connection.db());
    insert.prepare("INSERT INTO Reports (" + names.join(',') + ") VALUES (" +
                   QStringList(names.size(), "?").join(',') + ")");
    for (int i = 0; i < count; ++i) {
        // Rows repeat through the table, for example i = 90 reads row 90 % kReportTableSize.
        const ColumnValues values = ReportRowValues(table, i % kReportTableSize, context);
        for (int c = 0; c < values.size(); ++c) {
            // The first column becomes 1000000 + i, for example 1000005 for i = 5, and the other
            // columns are bound unchanged.
            insert.bindValue(c, c == 0 ? QVariant(1000000 + i) : values[c].second);
        }
        insert.exec();
    }
    connection.db().commit();
}

// Stores one full download per iteration, each of report numbers not stored before.
inline void StoreFullDownloads(benchmark::State& state, Session& session) {
    int number = 1;
    for (auto _ : state) {
        // Building the table is left out of the timed span.
        state.PauseTiming();
        session.ReportTable = fullDownload(number);
        // The next download takes the following 22 numbers, for example 23 to 44 after 1 to 22, so
        // no stored number repeats.
        number += kSeries;
        state.ResumeTiming();
        if (StoreDownloadedReports(session).stored != kReportTableSize) {
            state.SkipWithError("not every report was stored");
        }
    }
}

}  // namespace bench
