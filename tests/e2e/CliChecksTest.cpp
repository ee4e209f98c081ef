/*
 * Drives the tool's check-report and history commands. The first run deploys the database and
 * limits.ini; the test then inserts two reports for one boiler straight into the database. Report
 * 1's checks and the history are compared with fixed JSON. limits.ini is then spoiled in several
 * ways: a malformed band, a nan value, a named pipe and a link to an endless device. Each time the
 * tool must still exit 0, name the fault on stderr and apply its built-in limits. Missing reports
 * and non-numeric arguments give exit codes 4 and 2.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <functional>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

TEST(CliChecks, ChecksAndHistoryOfStoredReports) {
    QTemporaryDir data;
    // On an empty database, history prints an empty JSON array.
    const CliRun empty = RunCli("sim", data.path(), {"history", "5"});  // the edition deploys
    ASSERT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    EXPECT_EQ(empty.out.trimmed(), "[]");
    EXPECT_TRUE(QFile::exists(data.path() + "/limits.ini"));  // deployed with the other files
    // The values use comma decimals and "---"; the history below reads "4,5" back as 4.5 and "---"
    // as null.
    ASSERT_EQ(RunSqlOnFile(data.path() + "/qb70.db",
                           {"INSERT INTO Boilers ([Customer No], [Power]) VALUES (5, '30 kW')",
                            "INSERT INTO Reports ([#], [Number], [1-2-3], [Date], [Time], "
                            "[Customer], [CO], [CO2], [SL], [ETA], [O2], [COu]) VALUES "
                            "(1, 2, 0, '2024-05-01', '09:00:00', 5, '400', '10', '10', '90', "
                            "'4,5', '---'), "
                            "(2, 1, 0, '2023-05-01', '09:00:00', 5, '---', '9', '10,5', '89', "
                            "'5', '---')"}),
              "");
    const CliRun check = RunCli("", data.path(), {"check-report", "1"});
    ASSERT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(check.out).object(),
              QJsonDocument::fromJson(R"({"report": 1, "checks": [
                  {"check": "co_co2_ratio", "value": 0.004, "limit": 0.004, "verdict": "advise"},
                  {"check": "stack_loss", "value": 10, "limit": 10, "verdict": "pass"},
                  {"check": "co_undiluted", "value": null, "limit": null, "verdict": "n/a"}]})")
                  .object());

    const QJsonArray history =
        QJsonDocument::fromJson(RunCli("", data.path(), {"history", "5"}).out).array();
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].toObject(),
              QJsonDocument::fromJson(R"({"Date": "2023-05-01", "Time": "09:00:00", "Number": 1,
                  "SL": 10.5, "ETA": 89, "O2": 5, "CO": null})")
                  .object());
    EXPECT_EQ(history[1].toObject()["O2"].toDouble(), 4.5);

    WriteFile(data.path() + "/limits.ini", "[stack_loss]\nband1 = 4-30: eight\n");
    // "eight" is not a number, so the band is reported by its line and the stack_loss limit stays
    // at 10.
    const CliRun malformed = RunCli("", data.path(), {"check-report", "1"});
    EXPECT_EQ(malformed.exitCode, 0);
    EXPECT_TRUE(malformed.err.contains("[stack_loss] band1 = 4-30: eight")) << malformed.err.data();
    EXPECT_EQ(QJsonDocument::fromJson(malformed.out).object()["checks"][1]["limit"].toDouble(), 10);

    // Values no report can fail against, and files that never open or end:
    // each is reported and the built-in limits apply.
    const QString limits = data.path() + "/limits.ini";
    const struct {
        const char* what;
        std::function<bool()> make;
        const char* named;
    } unusable[] = {
        {"nan",
         [&] {
             WriteFile(limits, "[co_co2_ratio]\nadvise = nan\n");
             return true;
         },
         "[co_co2_ratio] advise = nan"},
        {"a named pipe",
         [&] { return QFile::remove(limits) && ::mkfifo(QFile::encodeName(limits), 0644) == 0; },
         "not a regular file"},
        {"a link to an endless device",
         [&] { return QFile::remove(limits) && QFile::link("/dev/zero", limits); },
         "not a regular file"},
    };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.what);
        // make returns false when the old limits.ini could not be replaced.
        ASSERT_TRUE(c.make());
        const CliRun check = RunCli("", data.path(), {"check-report", "1"}, BoundedMemory());
        EXPECT_EQ(check.exitCode, 0);
        EXPECT_TRUE(check.err.contains(c.named)) << check.err.data();
        const QJsonValue checks = QJsonDocument::fromJson(check.out).object()["checks"];
        // These are the same results as the first run with the deployed limits.
        EXPECT_EQ(checks[0]["verdict"].toString(), "advise");
        EXPECT_EQ(checks[1]["limit"].toDouble(), 10);
    }

    // Key 3 names no stored report, so the command exits 4; a non-numeric count exits 2.
    EXPECT_EQ(RunCli("", data.path(), {"check-report", "3"}).exitCode, 4);
    EXPECT_EQ(RunCli("", data.path(), {"history", "x"}).exitCode, 2);
}
