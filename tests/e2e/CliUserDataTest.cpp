#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/CliHarness.h"

namespace {

QJsonObject counters(const SimulatorProcess& sim, const QString& data) {
    const CliRun run = RunCli(sim.pty(), data, {"counters"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

}  // namespace

TEST(CliUserData, OperatorNameIsWrittenAndReadBack) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40"}));
    QTemporaryDir data;
    const CliRun write = RunCli(sim.pty(), data.path(), {"operator", "SERVICE 7"});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    const CliRun read = RunCli(sim.pty(), data.path(), {"operator"});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(read.out.trimmed(), "SERVICE 7");
    for (const char* refused : {"A NAME OF TWENTY CHS", "日本"}) {
        const CliRun run = RunCli(sim.pty(), data.path(), {"operator", refused});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("operator name refused")) << run.err.toStdString();
    }
    EXPECT_EQ(RunCli(sim.pty(), data.path(), {"operator"}).out.trimmed(), "SERVICE 7");
}

TEST(CliUserData, ClearingTheSessionsKeepsTheTotal) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "21"}));
    QTemporaryDir data;
    const QJsonObject before = counters(sim, data.path());
    EXPECT_EQ(before["TotalHours"].toString(), "1234");
    EXPECT_EQ(before["Sessions"].toArray()[0].toObject()["Line"].toString(), "01.  301 min -");
    const CliRun unconfirmed = RunCli(sim.pty(), data.path(), {"counters", "clear", "sessions"});
    EXPECT_EQ(unconfirmed.exitCode, 2);
    EXPECT_EQ(counters(sim, data.path()), before);
    const CliRun clear = RunCli(sim.pty(), data.path(), {"counters", "clear", "sessions", "--yes"});
    ASSERT_EQ(clear.exitCode, 0) << clear.err.toStdString();
    const QJsonObject after = counters(sim, data.path());
    EXPECT_EQ(after["TotalMinutes"].toInteger(), 74040);
    for (const QJsonValue& s : after["Sessions"].toArray()) {
        EXPECT_EQ(s.toObject()["Minutes"].toInt(), 0);
    }
}
