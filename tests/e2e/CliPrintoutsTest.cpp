/*
 * Checks the printout and chart commands on simulated instruments, each started in the test
 * through start(). A printout file read and written back must leave memory unchanged on both type
 * 40 and type 21. A 439-byte file is refused without touching memory. "charts set" must show its
 * change and reject bad arguments. When the change cannot be read back, it must report that
 * exactly once, with exit 3.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

namespace {

struct CliPrintouts : ::testing::Test {
    SimulatorProcess simulator;
    QTemporaryDir dataDir;

    void start(const char* type) {
        ASSERT_TRUE(simulator.start({"--type", type, "--firmware", "6.0.1"}));
    }
    void TearDown() override { simulator.stop(); }

    CliRun cli(const QStringList& words) { return RunCli(simulator.pty(), dataDir.path(), words); }
    QString file(const QString& name) const { return dataDir.path() + "/" + name; }
    QByteArray memory(const QString& area, const QString& address, const QString& blocks) {
        const CliRun read = cli({"--json", "memory", "read", area, address, blocks});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        const QJsonObject dump = QJsonDocument::fromJson(read.out).object();
        return QByteArray::fromHex(dump["bytes"].toString().toLatin1());
    }
    // Everything a printout send touches.
    QByteArray printoutMemory() {
        // Samples every area a printout write touches: 8 + 20 + 1 + 1 blocks of 16 bytes, 480
        // bytes in all. This is compared only before and after, never against the 440-byte
        // printout file.
        return memory("8", "0", "8") + memory("9", "0", "20") + memory("18", "736", "1") +
               memory("21", "0", "1");
    }
    QJsonObject chart(int code) {
        const CliRun run = cli({"charts"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Takes the whole list from "charts" and returns the entry at index code, so the test
        // relies on index and chart code coinciding.
        return QJsonDocument::fromJson(run.out).object()["charts"].toArray()[code].toObject();
    }
};

}  // namespace

TEST_F(CliPrintouts, FileReadAndWrittenBackLeavesTheMemoryAsItWas) {
    for (const char* type : {"40", "21"}) {
        SCOPED_TRACE(type);
        start(type);
        const QByteArray before = printoutMemory();
        ASSERT_EQ(before.size(), 128 + 320 + 16 + 16);
        const CliRun read = cli({"printouts", "read", file("p.bin")});
        ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
        EXPECT_EQ(ReadFile(file("p.bin")).size(), 440);
        const CliRun write = cli({"printouts", "write", file("p.bin")});
        ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
        EXPECT_EQ(printoutMemory(), before);
        // Stops this type's simulator so start() can launch the next type in the loop.
        simulator.stop();
    }
}

TEST_F(CliPrintouts, ShortFileIsRefused) {
    start("40");
    // One byte short of the 440 bytes a printout read produces.
    WriteFile(file("short.bin"), QByteArray(439, char(1)));
    const QByteArray before = printoutMemory();
    EXPECT_NE(cli({"printouts", "write", file("short.bin")}).exitCode, 0);
    EXPECT_EQ(printoutMemory(), before);
}

TEST_F(CliPrintouts, ChartsSetShowsTheChange) {
    start("40");
    const QJsonObject before = chart(12);
    EXPECT_EQ(before["name"].toString(), "Tgas");
    EXPECT_DOUBLE_EQ(before["min"].toDouble(), -20.0);
    EXPECT_TRUE(before["on"].toBool());

    const CliRun set = cli({"charts", "set", "12", "-5", "4000.0", "off"});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    const QJsonObject after = chart(12);
    EXPECT_DOUBLE_EQ(after["min"].toDouble(), -5.0);
    // The requested maximum of 4000.0 reads back as 3000.0.
    EXPECT_DOUBLE_EQ(after["max"].toDouble(), 3000.0);
    EXPECT_FALSE(after["on"].toBool());

    // A non-numeric minimum with too few arguments exits 2, and the earlier minimum of -5 stays in
    // place.
    EXPECT_EQ(cli({"charts", "set", "12", "x", "1"}).exitCode, 2);
    EXPECT_DOUBLE_EQ(chart(12)["min"].toDouble(), -5.0);
}

// Every part written, then the adapter pulled: whether the instrument took the
// charts is unknown, so the tool says so once and never that they were sent.
TEST_F(CliPrintouts, ChartsSetThatCannotBeReadBackIsNoSuccess) {
    ASSERT_TRUE(simulator.start({"--type", "40", "--hang-up-after", "51"}));  // to the last write
    const CliRun set = cli({"charts", "set", "12", "-5", "4000.0", "off"});
    // Exit 3 means the charts' arrival is unconfirmed; the next two checks forbid a success
    // message and a repeated warning.
    EXPECT_EQ(set.exitCode, 3);
    EXPECT_FALSE(set.err.contains("have been sent")) << set.err.toStdString();
    EXPECT_EQ(set.err.count("could not be read back"), 1) << set.err.toStdString();
}
