/*
 * Checks report transfer from a simulated instrument into the reports database. download counts
 * reports found and stored and skips those already stored. "reports" lists rows as JSON, "export"
 * writes a CSV and "erase-reports" demands --yes. An older Reports table is upgraded before
 * storing. A database that cannot be used gets nothing stored and keeps its bytes. Values are
 * compared as stored strings, so their formatting and rounding are part of what is tested.
 */
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

namespace {

// analyzer-sim with its stored reports on a pseudo-terminal, the CLI against it.
struct CliReports : ::testing::Test {
    SimulatorProcess simulator;
    QTemporaryDir dataDir;

    void SetUp() override { ASSERT_TRUE(simulator.start({"--serial", "E2E0000042"})); }
    void TearDown() override { simulator.stop(); }

    CliRun cli(const QStringList& words) { return RunCli(simulator.pty(), dataDir.path(), words); }
    QString database() const { return dataDir.path() + "/qb70.db"; }
    // Returns the "found" and "stored" counts. Output that is not JSON gives an empty object,
    // which fails the caller's comparison.
    QJsonObject download() {
        const CliRun run = cli({"--json", "download"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object();
    }
};

// The columns of a stored row that the test looks at, "|"-joined.
std::string columns(const QJsonObject& row, const QStringList& names) {
    QStringList values;
    for (const QString& name : names) {
        // A null column shows as "<null>" so it stays distinct from an empty string, as the
        // Comment checks need.
        values.append(row[name].isNull() ? "<null>" : row[name].toString());
    }
    return values.join('|').toStdString();
}

}  // namespace

TEST_F(CliReports, DownloadStoresTheReportsOnceAndExportsThem) {
    EXPECT_EQ(download(), QJsonObject({{"found", 6}, {"stored", 6}}));

    const CliRun listed = cli({"--json", "reports"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(listed.out).array();
    ASSERT_EQ(rows.size(), 6);
    const QStringList identity = {"#",      "Number",   "1-2-3",    "Date",     "Time",
                                  "Device", "Analyzer", "Operator", "Customer", "Comment"};
    // Operator is stored with trailing spaces, which the CSV export below drops.
    EXPECT_EQ(columns(rows[0].toObject(), identity),
              "1|1|0|2024-03-14|09:12|QB70 plus|E2E00000|SERVICE       |12|<null>");
    EXPECT_EQ(columns(rows[5].toObject(), identity),
              "6|2|4|2024-03-14|10:07|QB70 plus|E2E00000|SERVICE       |7|<null>");

    const QStringList values = {"O2",        "CO2",       "CO",       "CO in Air", "V_NO",
                                "Press",     "Draft",     "Flow",     "TD",        "LastSoot",
                                "LastSoot1", "LastSoot2", "LastSoot3"};
    const char* expected[] = {
        "4.25|9.42|12.0|0.3|43.0|1.250|-0.12|---|47.5|0.5|0|1|255",
        "4.80|9.10|10.0|0.2|38.0|1.200|-0.10|---|47.0|2.5|2|255|3",
        "5.11|9.05|---|0.2|39.0|1.210|-0.11|---|47.1|2.5|2|255|3",  // soot of the first report
        "4.90|9.08|10.3|0.4|38.5|1.205|-0.11|---|47.2|2.5|2|255|3",
        "7.67|7.40|15000|50|20.0|0.990|-0.08|---|52.0|255|255|255|255",  // CO range x10
        "4.94|9.08|10.2|0.3|38.5|1.205|-0.11|---|47.1|2.5|2|255|3",      // the series average
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(columns(rows[i].toObject(), values), expected[i]) << "row " << i + 1;
    }
    const QJsonObject first = rows[0].toObject();
    // The first row keeps its raw data: Hex begins with the report's bytes, and Hex2 holds 128 hex
    // digits, which is 64 bytes. Row 6, the series average, has an empty Hex.
    EXPECT_TRUE(first["Hex"].toString().startsWith("01000C000300"));
    EXPECT_EQ(first["Hex2"].toString().size(), 128);
    EXPECT_EQ(rows[5].toObject()["Hex"].toString(), "");

    const CliRun exported = cli({"export"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QString path = QString::fromLocal8Bit(exported.out).trimmed();
    // With no file named, the export goes into the data directory under today's date, and its path
    // is printed on stdout.
    EXPECT_EQ(path, dataDir.path() + "/database_export_" +
                        QDate::currentDate().toString("yyyy.MM.dd") + ".csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Two heading lines and six rows, plus an empty piece after the final newline.
    ASSERT_EQ(lines.size(), 2 + 6 + 1);
    // Fields are quoted and separated by semicolons, the date and time are reformatted, and lines
    // end in CRLF, so each piece split on '\n' ends with '\r'.
    EXPECT_TRUE(lines[2].startsWith("\"1\";\"1\";\"0\";\"14 Mar 2024\";\"09:12:00\";"))
        << lines[2].data();
    EXPECT_TRUE(lines[2].contains("\"SERVICE\";\"12\";\"---\";\"1\";\"10\";\"3\";\"4.25\";"))
        << lines[2].data();
    EXPECT_TRUE(lines[2].endsWith(";\"47.5\";\r"));

    const QString chosen = dataDir.path() + "/chosen name.csv";
    const CliRun named = cli({"export", chosen});
    ASSERT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(named.out).trimmed(), chosen);
    EXPECT_TRUE(QFile::exists(chosen));
    // More than one path is a usage error.
    EXPECT_EQ(cli({"export", "a", "b"}).exitCode, 2);

    // The same six reports are found again, all recognised as already stored, so nothing is added.
    EXPECT_EQ(download(), QJsonObject({{"found", 6}, {"stored", 0}}));
}

TEST_F(CliReports, EraseEmptiesTheReportMemory) {
    // Without --yes the erase is refused with exit 2.
    EXPECT_EQ(cli({"erase-reports"}).exitCode, 2);
    const CliRun erased = cli({"erase-reports", "--yes"});
    ASSERT_EQ(erased.exitCode, 0) << erased.err.toStdString();
    EXPECT_EQ(download(), QJsonObject({{"found", 0}, {"stored", 0}}));

    TearDown();  // the instrument goes away
    // With no instrument, download exits 3.
    EXPECT_EQ(cli({"download"}).exitCode, 3);
}

TEST_F(CliReports, DownloadIntoAnOlderDatabaseUpgradesItFirst) {
    // An older Reports table with only ten columns, which download must widen before storing.
    ASSERT_EQ(RunSqlOnFile(database(),
                           {"CREATE TABLE Reports ([#] INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "[Number] LONG, [1-2-3] INTEGER, [Date] DATETIME, [Time] DATETIME, "
                            "[Device] TEXT(50), [Analyzer] TEXT(10), [O2] TEXT(10), "
                            "[NO] TEXT(10), [%RH] TEXT(10))"}),
              "");
    EXPECT_EQ(download(), QJsonObject({{"found", 6}, {"stored", 6}}));
    const CliRun listed = cli({"--json", "reports"});
    const QJsonArray rows = QJsonDocument::fromJson(listed.out).array();
    ASSERT_EQ(rows.size(), 6);
    // After the upgrade each row carries 73 columns, and value columns the old table lacked are
    // filled.
    EXPECT_EQ(rows[0].toObject().size(), 73);
    EXPECT_EQ(columns(rows[0].toObject(), {"O2", "V_NO", "TD", "Press", "LastSoot3"}),
              "4.25|43.0|47.5|1.250|255");
}

TEST_F(CliReports, DatabaseThatCannotBeUsedStoresNothingAndSaysWhy) {
    // Two unusable files. A view named Reports cannot be updated like a table. 4096 bytes of 'x'
    // are not a database at all.
    const struct {
        const char* what;
        QStringList statements;
        const char* reason;
    } cases[] = {
        {"not upgradable",
         {"CREATE TABLE Kept ([#] INTEGER PRIMARY KEY, [Number] LONG)",
          "CREATE VIEW Reports AS SELECT * FROM Kept"},
         ": the reports table has an older layout that could not be updated ("},
        {"damaged", {}, ": the file is damaged or is not a database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a database file.
        QFile::remove(database());
        if (c.statements.isEmpty()) {
            WriteFile(database(), QByteArray(4096, 'x'));
        } else {
            ASSERT_EQ(RunSqlOnFile(database(), c.statements), "");
        }
        // The raw bytes are kept to prove that neither download nor listing writes to the file.
        const QByteArray before = ReadFile(database());
        const CliRun downloaded = cli({"download"});
        EXPECT_EQ(downloaded.exitCode, 4);
        // Nothing goes to stdout. The error names the database path followed by the reason, and
        // the listing adds "reports database: " in front.
        EXPECT_TRUE(downloaded.out.isEmpty()) << downloaded.out.toStdString();
        EXPECT_TRUE(downloaded.err.contains((database() + c.reason).toUtf8()))
            << downloaded.err.toStdString();
        const CliRun listed = cli({"reports"});
        EXPECT_EQ(listed.exitCode, 4);
        EXPECT_TRUE(listed.err.contains("reports database: " + (database() + c.reason).toUtf8()))
            << listed.err.toStdString();
        EXPECT_EQ(ReadFile(database()), before);
    }
}

TEST(CliUnknownInstrument, DownloadRefusesAnInstrumentOfNoKnownFamily) {
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({"--type", "99"}));
    QTemporaryDir dataDir;
    // Type 99 belongs to no known family, so download exits 3 and states the type code. The later
    // listing shows an empty array because nothing was stored.
    const CliRun run = RunCli(simulator.pty(), dataDir.path(), {"download"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("its model is not known to the program. Type code: 99"))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    const CliRun listed = RunCli(simulator.pty(), dataDir.path(), {"--json", "reports"});
    EXPECT_EQ(listed.out.trimmed(), "[]");
}
