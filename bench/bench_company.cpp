// The reports database on a company PostgreSQL server (a throw-away server of
// the benchmark's own on a Unix socket, as the tests start it).
//   send:   a laptop's 100,000 reports to an empty server with `sync --to`
//           (target: at most twice the bare COPY below)
//   COPY:   the same rows through psql's \copy into the same empty table: the
//           floor the sending is measured against
//   browse: the reports browser's first screen (40 rows of every column and
//           the listed-row count) on a server holding those 100,000 reports
//           (target < 200 ms)
//   store:  a full download (86 reports) into the server, against the same
//           into the embedded file: what the server adds to a download's time
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include "BenchReports.h"
#include "database/DatabaseStatus.h"
#include "database/ReportQueries.h"
#include "database/ServerConnection.h"
#include "records/CompanySync.h"
#include "reports/ReportBrowserModel.h"
#include "reports/ReportColumns.h"

namespace {

using namespace bench;

constexpr int kReports = 100000;

QString script() {
    return QStringLiteral(SOURCE_DIR "/tests/support/pg-test-server.sh");
}

// The server, and a laptop file with kReports reports, made once.
struct Company {
    QTemporaryDir socket{QDir::tempPath() + "/pgb-XXXXXX"};
    BenchSession laptop;
    bool up = false;
    int made = 0;

    Company() {
        up = QProcess::execute("sh", {script(), "start", socket.path()}) == 0;
        fill(laptop.session, kReports);
    }
    ~Company() { QProcess::execute("sh", {script(), "stop", socket.path()}); }

    QString url(const QString& database) const {
        return "postgresql://tester@/" + database +
               "?host=" + QString::fromLatin1(QUrl::toPercentEncoding(socket.path()));
    }
    // A new database with the program's tables; empty when it could not be made.
    QString freshDatabase() {
        const QString name = QStringLiteral("bench%1").arg(made++);
        ServerConnection admin(ParseDatabaseUrl(url("company")).url);
        QSqlQuery(admin.db()).exec("CREATE DATABASE " + name);
        RecordingFrontend ui;
        Session session(ui);
        session.Database = ParseDatabaseUrl(url(name)).url;
        return InitDatabase(session).ok ? name : QString();
    }
};

Company& company() {
    static Company c;
    return c;
}

void BM_SendReportsToEmptyServer(benchmark::State& state) {
    Company& c = company();
    for (auto _ : state) {
        state.PauseTiming();
        const QString database = c.freshDatabase();
        state.ResumeTiming();
        const SyncSummary summary =
            SyncToServer(c.laptop.session, ParseDatabaseUrl(c.url(database)).url);
        if (!summary.ok || summary.reportsSent != kReports) {
            state.SkipWithError(qPrintable("sync failed: " + summary.error));
        }
    }
}
BENCHMARK(BM_SendReportsToEmptyServer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The laptop's rows as CSV in the columns the sending writes, made once.
QString copyFile(Company& c, QStringList& columns) {
    const QString path = c.laptop.dir.path() + "/reports.csv";
    ReportsDb local(c.laptop.session);
    for (const QString& column : TableColumns(local.db(), "Reports")) {
        if (column != "#") {
            columns.append('"' + column + '"');
        }
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QSqlQuery q(local.db());
    q.setForwardOnly(true);
    q.exec("SELECT * FROM Reports ORDER BY [#]");
    while (q.next()) {
        QStringList fields;
        for (int i = 1; i <= columns.size(); ++i) {
            const QVariant v = q.value(i);
            fields.append(v.isNull() ? QString() : '"' + v.toString().replace('"', "\"\"") + '"');
        }
        file.write((fields.join(',') + '\n').toUtf8());
    }
    return path;
}

void BM_BareCopyThroughPsql(benchmark::State& state) {
    Company& c = company();
    QStringList columns;
    const QString path = copyFile(c, columns);
    const QString psql = QStringLiteral("psql");
    for (auto _ : state) {
        state.PauseTiming();
        const QString database = c.freshDatabase();
        state.ResumeTiming();
        const int code = QProcess::execute(
            psql, {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", c.socket.path(), "-U", "tester", "-d",
                   database, "-c",
                   "\\copy \"Reports\" (" + columns.join(',') + ") FROM '" + path + "' CSV"});
        if (code != 0) {
            state.SkipWithError("psql \\copy failed");
        }
    }
}
BENCHMARK(BM_BareCopyThroughPsql)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BrowserFirstScreenOnServer(benchmark::State& state) {
    Company& c = company();
    const QString database = c.freshDatabase();
    SyncToServer(c.laptop.session, ParseDatabaseUrl(c.url(database)).url);
    RecordingFrontend ui;
    Session session(ui);
    session.Database = ParseDatabaseUrl(c.url(database)).url;
    const QList<ReportColumnDef> catalogue = BuildReportColumns();
    for (auto _ : state) {
        ReportBrowserModel model(session);
        model.reload(catalogue, {});
        for (int r = 0; r < 40 && r < model.rowCount(); ++r) {
            for (int col = 0; col < model.columnCount(); ++col) {
                benchmark::DoNotOptimize(model.index(r, col).data());
            }
        }
        benchmark::DoNotOptimize(CountListedReports(session, {}));
    }
}
BENCHMARK(BM_BrowserFirstScreenOnServer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreFullDownloadOnServer(benchmark::State& state) {
    Company& c = company();
    BenchSession b;
    b.session.Database = ParseDatabaseUrl(c.url(c.freshDatabase())).url;
    StoreFullDownloads(state, b.session);
}
BENCHMARK(BM_StoreFullDownloadOnServer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
