// The reports database under load.
//   store download: a full "QB70p" download (64 slots and 22 series averages,
//                   86 reports) into a database already holding 0 or 100,000
//                   reports (target < 50 ms at 100,000 and at most twice the time
//                   of the empty database)
//   export:         10,000 and 100,000 stored reports to a file (target < 2 s at
//                   100,000, and at most 1.5 times the bare SQLite loop below);
//                   "rss_growth_kb" is how far the peak resident size grew
//                   while exporting, which must not follow the row count
//   bare SQLite:    the same query through the SQLite C API, every value
//                   quoted into a buffer written to a file: the floor the
//                   export is measured against
//   open:           one connection as every operation makes it, with the check
//                   of the Reports layout on a current file (target < 1 ms)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "database/ReportsDatabase.h"
#include "lang/Lang.h"
#include "reports/ReportExport.h"
#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "reports/SeriesAverages.h"
#include "session/Session.h"
#include "support/RecordingFrontend.h"

namespace {

constexpr int kSeries = 22;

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

ReportRecord slotReport(int number, int series) {
    ReportRecord r;
    r.present = true;
    r.Number = number;
    r.Series = static_cast<quint8>(series);
    r.CORangeCode = 1;
    r.DateTime = QDateTime(QDate(2024, 3, 14), QTime(10, series));
    r.Analyzer = "40001234";
    r.Operator = "SERVICE       ";
    r.DeviceType = 40;
    r.Customer = number % 100;
    qint16 value = 100;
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
ReportTableType fullDownload(int firstNumber) {
    ReportTableType table(kReportTableSize);
    int slot = 0;
    for (int k = 0; k < kSeries; ++k) {
        for (int member = 1; member <= (k < 20 ? 3 : 2); ++member) {
            table[slot++] = slotReport(firstNumber + k, member);
        }
    }
    BuildSeriesAverages(table);
    return table;
}

// Stores `count` reports in one transaction, numbered apart from the benchmark's own.
void fill(Session& s, int count) {
    const ReportRowContext context{s.instrument, "."};
    const ReportTableType table = fullDownload(1);
    const ColumnValues sample = ReportRowValues(table, 0, context);
    QStringList names;
    for (const auto& entry : sample) {
        names.append(SqlName(entry.first));
    }
    ReportsDb connection(s);
    connection.db().transaction();
    QSqlQuery insert(connection.db());
    insert.prepare("INSERT INTO Reports (" + names.join(',') + ") VALUES (" +
                   QStringList(names.size(), "?").join(',') + ")");
    for (int i = 0; i < count; ++i) {
        const ColumnValues values = ReportRowValues(table, i % kReportTableSize, context);
        for (int c = 0; c < values.size(); ++c) {
            insert.bindValue(c, c == 0 ? QVariant(1000000 + i) : values[c].second);
        }
        insert.exec();
    }
    connection.db().commit();
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ExportReports(benchmark::State& state) {
    BenchSession b;
    fill(b.session, static_cast<int>(state.range(0)));
    const QString path = b.dir.path() + "/export.csv";
    const long before = peakRssKb();
    for (auto _ : state) {
        if (ExportReports(b.session, path).isEmpty()) {
            state.SkipWithError("export failed");
        }
    }
    state.counters["rss_growth_kb"] = static_cast<double>(peakRssKb() - before);
}
BENCHMARK(BM_ExportReports)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Returns false when the database cannot be read or the file written.
bool bareSqliteExport(const QString& database, const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    bool ok = out &&
              sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY,
                              nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "SELECT * FROM Reports ORDER BY [#] ASC", -1, &query,
                                 nullptr) == SQLITE_OK;
    std::string buffer;
    const int columns = ok ? sqlite3_column_count(query) : 0;
    for (int i = 0; i < columns; ++i) {
        buffer.append("\"").append(sqlite3_column_name(query, i)).append("\";");
    }
    buffer.append("\r\n");
    while (ok && sqlite3_step(query) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, i));
            const int size = sqlite3_column_bytes(query, i);
            buffer += '"';
            buffer.append(size > 0 ? text : "---", size > 0 ? size : 3);
            buffer.append("\";");
        }
        buffer.append("\r\n");
        if (buffer.size() >= (1 << 20)) {
            ok = std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
            buffer.clear();
        }
    }
    ok = ok && std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size();
    sqlite3_finalize(query);
    sqlite3_close(db);
    return out && std::fclose(out) == 0 && ok;
}

void BM_ExportBareSqliteLoop(benchmark::State& state) {
    BenchSession b;
    fill(b.session, static_cast<int>(state.range(0)));
    const QString path = b.dir.path() + "/bare.csv";
    for (auto _ : state) {
        if (!bareSqliteExport(b.session.ConnectionString, path)) {
            state.SkipWithError("bare export failed");
        }
    }
}
BENCHMARK(BM_ExportBareSqliteLoop)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StoreFullDownload(benchmark::State& state) {
    BenchSession b;
    fill(b.session, static_cast<int>(state.range(0)));
    int number = 1;
    for (auto _ : state) {
        state.PauseTiming();
        b.session.ReportTable = fullDownload(number);
        number += kSeries;
        state.ResumeTiming();
        if (StoreDownloadedReports(b.session).stored != kReportTableSize) {
            state.SkipWithError("not every report was stored");
        }
    }
}
BENCHMARK(BM_StoreFullDownload)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenReportsDatabase(benchmark::State& state) {
    BenchSession b;
    fill(b.session, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ReportsDb connection(b.session);
        if (!connection.isOpen()) {
            state.SkipWithError("not open");
        }
    }
}
BENCHMARK(BM_OpenReportsDatabase)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
