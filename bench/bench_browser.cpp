// Opening the reports browser on a large database: the first screen of the
// grid and the listed-row count, in normal and in partial mode.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "database/ReportsDatabase.h"
#include "reports/ReportBrowserModel.h"
#include "reports/ReportColumns.h"
#include "session/Session.h"
#include "support/RecordingFrontend.h"

namespace {

constexpr int kReports = 100000;

// Series of three members and their average, 25,000 numbers.
void fillDatabase(Session& session) {
    ReportsDb db(session);
    db.db().transaction();
    QSqlQuery q(db.db());
    q.prepare(
        "INSERT INTO Reports ([Number], [1-2-3], [Analyzer], [Device], [Date], [Time], "
        "[O2], [CO2], [CO]) VALUES (?, ?, '40001234', 'QB70p', '2024-03-14', '10:00', "
        "'4.25', '9.10', '12')");
    for (int i = 0; i < kReports; ++i) {
        q.addBindValue(i / 4 + 1);
        q.addBindValue(i % 4 + 1);
        q.exec();
    }
    db.db().commit();
}

struct Fixture {
    QTemporaryDir dir;
    RecordingFrontend ui;
    Session session{ui};
    Fixture() {
        session.ConnectionString = dir.path() + "/qb70.db";
        fillDatabase(session);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_OpenBrowser(benchmark::State& state) {
    Fixture& f = fixture();
    const ReportListMode mode{state.range(0) != 0, false};
    const QList<ReportColumnDef> catalogue = BuildReportColumns();
    for (auto _ : state) {
        ReportBrowserModel model(f.session);
        model.reload(catalogue, mode);
        // The first screen: some 40 rows of every column.
        for (int r = 0; r < 40 && r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                benchmark::DoNotOptimize(model.index(r, c).data());
            }
        }
        benchmark::DoNotOptimize(CountListedReports(f.session, mode));
    }
    state.SetLabel(mode.partial ? "partial" : "normal");
}
BENCHMARK(BM_OpenBrowser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A verdict filter reads every report, checking each one on the way.
void BM_FilterByVerdict(benchmark::State& state) {
    Fixture& f = fixture();
    const ReportListMode mode{false, false, Verdict::Advise};
    const QList<ReportColumnDef> catalogue = BuildReportColumns();
    for (auto _ : state) {
        ReportBrowserModel model(f.session);
        model.reload(catalogue, mode);
        model.fetchAll();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FilterByVerdict)->Unit(benchmark::kMillisecond);

}  // namespace
