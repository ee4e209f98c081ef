/*
 * Runs the command-line tool against a PostgreSQL company database on the test server, passed with
 * --database. db init creates the tables once and refuses a newer schema version, and nothing is
 * created before init. Concurrent and repeated downloads, and a laptop's repeated sync, store each
 * report once. Exports match those of the embedded database for the same download. Calibration
 * snapshots are kept on the server. Bad URLs and failed logins are reported without echoing the
 * password. OwnServer gives the one test that stops its server a private instance, so halting it
 * touches no other test.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include "e2e/CliHarness.h"
#include "support/PostgresTest.h"

namespace {

// The command-line tool on a company database of its own on the test server.
struct PostgresCompany : PostgresTest {
    QTemporaryDir dataDir;

    // Adds the server URL in front of the words; commands that need no instrument pass an empty
    // port.
    CliRun onServer(const QString& port, const QStringList& words) {
        return RunCli(port, dataDir.path(), QStringList{"--database", urlText()} + words);
    }
    QJsonObject status() {
        const CliRun run = onServer({}, {"db", "status"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object();
    }
    void init() {
        const CliRun run = onServer({}, {"db", "init"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
};

// The lines of a file, sorted: the export's order of rows is no part of what it holds.
QStringList sortedLines(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    lines.sort();
    return lines;
}

// A server of its own for a test that stops it, so no other test is disturbed.
class OwnServer {
  public:
    // QTemporaryDir replaces the XXXXXX with a unique suffix.
    OwnServer() : dir_(QDir::tempPath() + "/pg-XXXXXX") {}  // short: socket paths have a limit
    // Stopping in the destructor ends the server even when an assertion leaves the test early.
    ~OwnServer() { RunServerScript("stop", dir_.path()); }
    bool start() { return RunServerScript("start", dir_.path()) == 0; }
    bool halt() { return RunServerScript("halt", dir_.path()) == 0; }
    bool resume() { return RunServerScript("resume", dir_.path()) == 0; }
    QString url() const { return TestServerUrl(dir_.path(), "tester", "company"); }

  private:
    QTemporaryDir dir_;
};

// A file that does not open gives an empty object after a failed expectation.
QJsonObject jsonFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject jsonOf(const CliRun& run) {
    return QJsonDocument::fromJson(run.out).object();
}

}  // namespace

TEST_F(PostgresCompany, InitMakesTheTablesOnceAndRefusesANewerSchema) {
    const CliRun first = onServer({}, {"--json", "db", "init"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The first init reports created true; the second finds the tables and reports false.
    EXPECT_EQ(jsonOf(first)["created"], true);
    const CliRun again = onServer({}, {"--json", "db", "init"});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(jsonOf(again)["created"], false);
    EXPECT_EQ(status(), QJsonObject({{"backend", "postgresql"},
                                     {"database", url().display()},
                                     {"schemaVersion", 1},
                                     {"reports", 0},
                                     {"customers", 0},
                                     {"boilers", 0},
                                     {"fuels", 15}}));

    ServerConnection server(url());
    // A version row above the tool's own must make every command refuse to run.
    QSqlQuery(server.db()).exec("INSERT INTO schema_version (version) VALUES (99)");
    for (const QStringList& words :
         {QStringList{"db", "init"}, QStringList{"db", "status"}, QStringList{"reports"}}) {
        const CliRun refused = onServer({}, words);
        EXPECT_EQ(refused.exitCode, 4) << words.join(' ').toStdString();
        EXPECT_TRUE(refused.err.contains("schema version 99")) << refused.err.toStdString();
    }
    // Two rows remain, the original one and the 99, so the refused init added nothing.
    EXPECT_EQ(FirstValue(server.db(), "SELECT count(*) FROM schema_version"), "2");
}

TEST_F(PostgresCompany, WithoutInitNothingIsMadeAndTheUserIsToldWhatToRun) {
    const CliRun run = onServer({}, {"reports"});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.contains(url().display().toUtf8())) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("db init")) << run.err.toStdString();
    ServerConnection server(url());
    // No table at all exists in the public schema, so the refused command created nothing.
    EXPECT_EQ(FirstValue(server.db(), "SELECT count(*) FROM pg_tables WHERE schemaname='public'"),
              "0");
}

TEST_F(PostgresCompany, TwoDownloadsAtOnceStoreEveryReportOnce) {
    init();
    SimulatorProcess first;
    SimulatorProcess second;
    ASSERT_TRUE(first.start({"--serial", "E2E0000042"}));
    // Both simulators use the same serial and so offer the same six reports; the sum of stored
    // counts proves none was stored twice.
    ASSERT_TRUE(second.start({"--serial", "E2E0000042"}));  // the same reports again
    const QStringList words = {"--database", urlText(), "--json", "download"};
    QProcess a;
    QProcess b;
    for (auto [process, port] : {std::pair{&a, first.pty()}, std::pair{&b, second.pty()}}) {
        process->start(BIN_DIR "/portable-analyser-cli",
                       QStringList{"--port", port, "--data-dir", dataDir.path()} + words);
    }
    int stored = 0;
    for (QProcess* process : {&a, &b}) {
        // Each process is given up to 60 seconds to finish.
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        const QJsonObject result =
            QJsonDocument::fromJson(process->readAllStandardOutput()).object();
        EXPECT_EQ(result["found"], 6);
        stored += result["stored"].toInt();
    }
    EXPECT_EQ(stored, 6);
    EXPECT_EQ(status()["reports"], 6);

    // A third download finds all six and stores none.
    const CliRun repeated = onServer(first.pty(), {"--json", "download"});
    EXPECT_EQ(jsonOf(repeated), QJsonObject({{"found", 6}, {"stored", 0}}));
    EXPECT_EQ(status()["reports"], 6);
}

TEST_F(PostgresCompany, ExportsWhatTheEmbeddedDatabaseExportsOfTheSameDownload) {
    init();
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({"--serial", "E2E0000042"}));
    QTemporaryDir embedded;
    ASSERT_EQ(RunCli(simulator.pty(), embedded.path(), {"download"}).exitCode, 0);
    ASSERT_EQ(onServer(simulator.pty(), {"download"}).exitCode, 0);

    const QString local = embedded.path() + "/local.csv";
    const QString company = dataDir.path() + "/company.csv";
    ASSERT_EQ(RunCli({}, embedded.path(), {"export", local}).exitCode, 0);
    const CliRun exported = onServer({}, {"export", company});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    // Rows are compared as sorted lines, because the two backends may export them in different
    // orders.
    EXPECT_EQ(sortedLines(company).join('\n').toStdString(),
              sortedLines(local).join('\n').toStdString());

    // The whole database as JSON: the same values of the same types.
    const CliRun json = onServer({}, {"export", "--json", dataDir.path() + "/all.json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    ASSERT_EQ(
        RunCli({}, embedded.path(), {"export", "--json", embedded.path() + "/all.json"}).exitCode,
        0);
    const QJsonObject all = jsonFile(dataDir.path() + "/all.json");
    EXPECT_EQ(all, jsonFile(embedded.path() + "/all.json"));
    EXPECT_EQ(all["Reports"].toArray().size(), 6);
    // Fuels rows carry no rowid column, so the two backends export the same fields.
    EXPECT_FALSE(all["Fuels"].toArray()[0].toObject().contains("rowid"));

    // The report's checks, its customer's history and its printed page read the server too.
    const qint64 key = all["Reports"].toArray()[0].toObject()["#"].toInteger();
    // The key comes from the first exported report and drives the check, the history and the
    // printed PDF, which must exceed 1000 bytes.
    for (const QStringList& words :
         {QStringList{"check-report", QString::number(key)}, QStringList{"history", "12"},
          QStringList{"print-report", QString::number(key), "--pdf", dataDir.path() + "/r.pdf"}}) {
        const CliRun run = onServer({}, words);
        EXPECT_EQ(run.exitCode, 0)
            << words.join(' ').toStdString() << ": " << run.err.toStdString();
    }
    EXPECT_GT(QFileInfo(dataDir.path() + "/r.pdf").size(), 1000);
}

TEST_F(PostgresCompany, ALaptopsSyncRunTwiceSendsEveryReportOnce) {
    init();
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({"--serial", "E2E0000042"}));
    ASSERT_EQ(RunCli(simulator.pty(), dataDir.path(), {"download"}).exitCode, 0);
    for (int run = 0; run < 2; ++run) {
        const CliRun sync = RunCli({}, dataDir.path(), {"--json", "sync", "--to", urlText()});
        ASSERT_EQ(sync.exitCode, 0) << sync.err.toStdString();
        // The first run sends six to an empty server; the second sends none and finds six already
        // there.
        EXPECT_EQ(jsonOf(sync)["reportsSent"], run == 0 ? 6 : 0);
        EXPECT_EQ(jsonOf(sync)["reportsOnServer"], run == 0 ? 0 : 6);
    }
    EXPECT_EQ(status()["reports"], 6);
    // A URL without a database name is refused with exit code 2 before any connection.
    EXPECT_EQ(RunCli({}, dataDir.path(), {"sync", "--to", "postgresql://office"}).exitCode, 2);
}

TEST_F(PostgresCompany, SensorHealthKeepsItsCalibrationHistoryOnTheServer) {
    init();
    CliRun run;
    for (int i = 0; i < 2; ++i) {  // the second reading finds nothing new to keep
        // Both readings go through "sim:40"; the second adds no snapshot, so one
        // CalibrationHistory row remains.
        run = onServer("sim:40", {"--json", "sensor-health"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    const QJsonArray sensors = jsonOf(run)["Sensors"].toArray();
    ASSERT_EQ(sensors.size(), 4) << run.out.toStdString();
    EXPECT_EQ(sensors[1].toObject()["Snapshots"], 1);
    ServerConnection server(url());
    EXPECT_EQ(FirstValue(server.db(), R"(SELECT count(*) FROM "CalibrationHistory")"), "1");
}

// A wrong scheme, a missing database name or a non-numeric port exit 2; a wrong password exits 4
// with the server's message. In no case may the password text appear in the tool's output.
TEST_F(PostgresCompany, BadUrlsAreUsageErrorsAndAWrongPasswordIsNeverShown) {
    const struct {
        QString url;
        int exitCode;
        QString says;
    } cases[] = {
        {"mysql://office/reports", 2, "expected postgresql://"},
        {"postgresql://office", 2, "expected postgresql://"},
        {"postgresql://office:notaport/reports", 2, "expected postgresql://"},
        {TestServerUrl(socket, "secured:s3cret-Typo", "company"), 4,
         "password authentication failed"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli({}, dataDir.path(), {"--database", c.url, "reports"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.url.toStdString();
        EXPECT_TRUE(run.err.contains(c.says.toUtf8())) << run.err.toStdString();
        EXPECT_FALSE((run.out + run.err).contains("s3cret")) << run.err.toStdString();
    }
}

TEST_F(PostgresCompany, AServerGoneDuringADownloadStoresNothingAndTheNextDownloadIsWhole) {
    OwnServer own;
    ASSERT_TRUE(own.start());
    const QStringList onOwn = {"--database", own.url()};
    ASSERT_EQ(RunCli({}, dataDir.path(), onOwn + QStringList{"db", "init"}).exitCode, 0);

    // Paced like a serial line, so reading the reports lasts long enough to stop the server in.
    SimulatorProcess simulator;
    // 38400 baud slows the instrument link so there is time to halt the server mid-download.
    ASSERT_TRUE(simulator.start({"--serial", "E2E0000042", "--baud", "38400"}));
    const QString log = dataDir.path() + "/link.log";
    QProcess download;
    download.start(
        BIN_DIR "/portable-analyser-cli",
        QStringList{"--port", simulator.pty(), "--data-dir", dataDir.path(), "--link-log", log} +
            onOwn + QStringList{"download"});
    // Gone while the reports are read from the instrument, before they are stored.
    for (int i = 0; i < 1000 && QFileInfo(log).size() == 0; ++i) {
        QThread::msleep(5);
    }
    ASSERT_TRUE(own.halt());
    ASSERT_TRUE(download.waitForFinished(60000));
    const QByteArray said = download.readAllStandardError();
    EXPECT_EQ(download.exitCode(), 4) << said.toStdString();
    // The message names the server by the displayed form of the parsed URL.
    EXPECT_TRUE(said.contains(ParseDatabaseUrl(own.url()).url.display().toUtf8()))
        << said.toStdString();

    ASSERT_TRUE(own.resume());
    const CliRun counted = RunCli({}, dataDir.path(), onOwn + QStringList{"db", "status"});
    // After resuming, the server holds no reports, so the interrupted download left nothing
    // partial.
    EXPECT_EQ(jsonOf(counted)["reports"], 0) << counted.err.toStdString();
    const CliRun again =
        RunCli(simulator.pty(), dataDir.path(), onOwn + QStringList{"--json", "download"});
    // The next download finds all six and stores all six.
    EXPECT_EQ(jsonOf(again), QJsonObject({{"found", 6}, {"stored", 6}})) << again.err.toStdString();
}
