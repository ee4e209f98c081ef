/*
 * Runs the CLI against a simulated instrument on a pseudo-terminal. JSON memory reads must report
 * area, address and bytes, and a write must read back in the plain hex-dump format. Each failure
 * must map to its exit code: 3 for an unverified write or a missing instrument, 2 for usage
 * errors.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/CliHarness.h"

namespace {

// analyzer-sim on a pseudo-terminal and the CLI run against it.
struct CliAgainstSimulator : ::testing::Test {
    SimulatorProcess simulator;
    QTemporaryDir dataDir;

    void SetUp() override {
        // Area 6, addresses 0 to 15, is made read-only. The write to address 4 below therefore
        // cannot be verified, while 0x1000 lies outside that range.
        ASSERT_TRUE(simulator.start({"--type", "40", "--firmware", "5.9.7", "--serial",
                                     "E2E0000042", "--read-only", "6:0-15"}));
    }
    void TearDown() override { simulator.stop(); }

    CliRun cli(const QStringList& words) { return RunCli(simulator.pty(), dataDir.path(), words); }
};

}  // namespace

TEST_F(CliAgainstSimulator, ReadsAndWritesMemoryOverThePseudoTerminal) {
    const CliRun read = cli({"--json", "memory", "read", "18", "404", "1"});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonObject dump = QJsonDocument::fromJson(read.out).object();
    EXPECT_EQ(dump["area"].toInt(), 18);
    EXPECT_EQ(dump["address"].toInt(), 404);
    // Area 18 at address 404 holds the serial number passed to the simulator at start-up.
    EXPECT_EQ(QByteArray::fromHex(dump["bytes"].toString().toLatin1()).left(10), "E2E0000042");

    const CliRun write = cli({"memory", "write", "6", "0x1000", "A1B2C3"});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    const CliRun back = cli({"memory", "read", "6", "4096", "1"});
    EXPECT_EQ(back.exitCode, 0);
    // 0x1000 is 4096, so the read uses the decimal form of the same address. The dump line starts
    // with the address in hex, and the byte after the three written ones reads FF.
    EXPECT_TRUE(back.out.startsWith("1000  A1 B2 C3 FF")) << back.out.toStdString();
}

TEST_F(CliAgainstSimulator, FailuresGiveTheirExitCodes) {
    const CliRun unverified = cli({"memory", "write", "6", "4", "AB"});
    EXPECT_EQ(unverified.exitCode, 3);
    EXPECT_TRUE(unverified.err.contains("not verified")) << unverified.err.toStdString();

    // Missing block count, 256 blocks, odd-length hex and an unknown command are each a usage
    // error with exit 2.
    for (const QStringList& usage :
         {QStringList{"memory", "read", "18", "0"}, QStringList{"memory", "read", "18", "0", "256"},
          QStringList{"memory", "write", "6", "0", "ABC"}, QStringList{"no", "such", "command"}}) {
        EXPECT_EQ(cli(usage).exitCode, 2) << usage.join(' ').toStdString();
    }

    TearDown();  // the instrument goes away
    // With the simulator stopped, the read finds no instrument and must exit 3 with a message.
    const CliRun silent = cli({"memory", "read", "18", "0", "1"});
    EXPECT_EQ(silent.exitCode, 3);
    EXPECT_FALSE(silent.err.trimmed().isEmpty());
}
