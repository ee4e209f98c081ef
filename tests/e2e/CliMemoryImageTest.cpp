/*
 * Exercises the CLI's whole-memory image commands against a simulated type-40 instrument with
 * firmware 5.9.7. A dump followed by a load must leave the sampled memory unchanged. A byte
 * changed in the file must reach memory only when --yes is given. A file of any other length is
 * refused with exit code 5. Memory is sampled through the CLI's own JSON "memory read", so these
 * tests also depend on that command.
 */
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/CliHarness.h"

namespace {

// A "QB70p" instrument, whose image holds area 6 after area 18.
struct CliMemoryImage : ::testing::Test {
    SimulatorProcess simulator;
    QTemporaryDir dataDir;

    void SetUp() override { ASSERT_TRUE(simulator.start({"--type", "40", "--firmware", "5.9.7"})); }
    CliRun cli(const QStringList& words) { return RunCli(simulator.pty(), dataDir.path(), words); }
    // Runs "--json memory read" and hex-decodes the "bytes" field. A failed run is only EXPECTed,
    // so the caller gets an empty array and a later comparison fails instead of the test stopping
    // here.
    QByteArray read(int area, int address, int blocks) {
        const CliRun run = cli({"--json", "memory", "read", QString::number(area),
                                QString::number(address), QString::number(blocks)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject dump = QJsonDocument::fromJson(run.out).object();
        return QByteArray::fromHex(dump["bytes"].toString().toLatin1());
    }
    // Everything the upload may touch, and the area-6 part it must not.
    QByteArray memory() {
        return read(18, 0, 128) + read(21, 0, 1) + read(20, 0, 1) + read(6, 0, 64);
    }
    QString file() const { return dataDir.path() + "/image.bin"; }
};

}  // namespace

TEST_F(CliMemoryImage, DumpThenLoadLeavesTheMemoryAsItWas) {
    const QByteArray before = memory();
    const CliRun dump = cli({"memory", "dump", file()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    QFile image(file());
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    // A dump always has this fixed length; the last test relies on any other size being refused.
    EXPECT_EQ(image.size(), 18432);
    image.close();

    const CliRun load = cli({"memory", "load", file(), "--yes"});
    ASSERT_EQ(load.exitCode, 0) << load.err.toStdString();
    EXPECT_EQ(memory(), before);
}

TEST_F(CliMemoryImage, ChangedByteOfTheFileIsInMemoryAfterLoad) {
    ASSERT_EQ(cli({"memory", "dump", file()}).exitCode, 0);
    QFile image(file());
    ASSERT_TRUE(image.open(QIODevice::ReadWrite));
    QByteArray bytes = image.readAll();
    // XOR with 0xFF always changes the byte, so the inequality check after the refused load means
    // something whatever the simulator held. File offset 100 reads back as area 18, address 96,
    // byte 4 (96 + 4 = 100), so area 18 opens the image.
    bytes[100] = char(quint8(bytes.at(100)) ^ 0xFF);
    bytes[574] = char(0x33);  // the option flags travel to area 20
    image.seek(0);
    image.write(bytes);
    image.close();

    // Without --yes the load exits 2, and the flipped byte must still differ in memory.
    EXPECT_EQ(cli({"memory", "load", file()}).exitCode, 2);  // no --yes, nothing written
    EXPECT_NE(read(18, 96, 1).at(4), bytes.at(100));

    const CliRun load = cli({"memory", "load", file(), "--yes"});
    ASSERT_EQ(load.exitCode, 0) << load.err.toStdString();
    EXPECT_EQ(read(18, 96, 1).at(4), bytes.at(100));
    EXPECT_EQ(read(20, 0, 1).at(0), char(0x33));
}

TEST_F(CliMemoryImage, FileOfAnotherLengthIsRefused) {
    QFile image(file());
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    // 2050 zero bytes, which is not the length a dump produces.
    image.write(QByteArray(2050, '\0'));
    image.close();
    const CliRun load = cli({"memory", "load", file(), "--yes"});
    EXPECT_EQ(load.exitCode, 5);
    EXPECT_FALSE(load.err.trimmed().isEmpty());
}
