#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

namespace {

QJsonArray jsonArray(const CliRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).array();
}

QStringList names(const QJsonArray& rows) {
    QStringList list;
    for (const QJsonValue& row : rows) {
        list << row.toObject()["Name"].toString();
    }
    return list;
}

}  // namespace

TEST(CliFuels, ImportingTheShippedExampleAddsItsFuels) {
    QTemporaryDir data;
    const QJsonArray before = jsonArray(RunCli({}, data.path(), {"fuels"}));
    ASSERT_FALSE(before.isEmpty());
    const CliRun import =
        RunCli({}, data.path(), {"fuels", "import", QStringLiteral(BIN_DIR "/FuelsExample.upd")});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    const QJsonArray after = jsonArray(RunCli({}, data.path(), {"fuels"}));
    ASSERT_EQ(after.size(), before.size() + 4);
    EXPECT_TRUE(names(after).contains("Rapeseed oil"));
    for (const QJsonValue& row : after) {
        if (row.toObject()["Name"] == "Biogas 65% CH4") {
            EXPECT_EQ(row.toObject()["Fuel No"].toInt(), 15);
            EXPECT_EQ(row.toObject()["Gaseous"].toBool(), true);
            EXPECT_EQ(row.toObject()["Vss"].toDouble(), 5.89);
        }
    }
}

TEST(CliFuels, ABrokenUpdateFileNamesItsLineAndImportsNothing) {
    QTemporaryDir data;
    const QString file = data.path() + "/broken.upd";
    WriteFile(file, "[FuelsUpdate]\n1=Good,1,2,3,4,5,6,7,8,9,0\n2=Bad,1,2\n");
    const qsizetype before = jsonArray(RunCli({}, data.path(), {"fuels"})).size();
    const CliRun import = RunCli({}, data.path(), {"fuels", "import", file});
    EXPECT_EQ(import.exitCode, 5);
    EXPECT_TRUE(import.err.contains("broken.upd:3: entry 2")) << import.err.toStdString();
    EXPECT_EQ(jsonArray(RunCli({}, data.path(), {"fuels"})).size(), before);
}

TEST(CliFuels, UserFuelsWrittenFromTheDatabaseReadBack) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40"}));
    QTemporaryDir data;
    const QJsonArray before = jsonArray(RunCli(sim.pty(), data.path(), {"user-fuels"}));
    ASSERT_EQ(before.size(), 4);
    EXPECT_EQ(before[1].toObject()["HV"].toDouble(), 18.0);  // the database has 17.5
    EXPECT_EQ(RunCli(sim.pty(), data.path(), {"user-fuels", "write"}).exitCode, 2);
    const CliRun write = RunCli(sim.pty(), data.path(), {"user-fuels", "write", "--yes"});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_TRUE(write.out.contains("\"differed\":true")) << write.out.toStdString();
    const QJsonArray after = jsonArray(RunCli(sim.pty(), data.path(), {"user-fuels"}));
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[1].toObject()["HV"].toDouble(), 17.5);
    EXPECT_EQ(after[1].toObject()["name"].toString(), "Wood pellets");
    EXPECT_EQ(after[0], before[0]);
    // The slot's fuel that the database lacked became a row of it.
    EXPECT_TRUE(names(jsonArray(RunCli({}, data.path(), {"fuels"}))).contains("Rapeseed oil"));
}

TEST(CliFuels, ThePressureMeterHasNoUserFuels) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "21"}));
    QTemporaryDir data;
    for (const QStringList& words : {QStringList{"user-fuels"}, {"user-fuels", "write", "--yes"}}) {
        const CliRun run = RunCli(sim.pty(), data.path(), words);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_TRUE(run.err.contains("no user fuels")) << run.err.toStdString();
    }
}
