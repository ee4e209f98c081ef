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

#include "BenchReports.h"
#include "database/ReportsDatabase.h"
#include "lang/Lang.h"
#include "reports/ReportExport.h"
#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "reports/SeriesAverages.h"
#include "session/Session.h"
#include "support/RecordingFrontend.h"

namespace {

using namespace bench;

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
    StoreFullDownloads(state, b.session);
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
