/*
 * Checks the screen-layout commands on simulated instruments. Area 7's six 16-byte blocks (96
 * bytes) are read to a file and written back unchanged. Edited bytes must read back as written and
 * decode correctly in JSON. Files of the wrong size or with an invalid line type are refused with
 * exit 5 before anything is sent. "quantities" must list 43 entries for each instrument kind.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

namespace {

struct CliScreens : ::testing::Test {
    SimulatorProcess simulator;
    QTemporaryDir dataDir;

    void start(const char* type) {
        ASSERT_TRUE(simulator.start({"--type", type, "--firmware", "6.0.1"}));
    }
    void TearDown() override { simulator.stop(); }

    CliRun cli(const QStringList& words) { return RunCli(simulator.pty(), dataDir.path(), words); }
    QString file(const QString& name) const { return dataDir.path() + "/" + name; }
    QByteArray screenMemory() {
        // Area 7, address 0, six blocks: the 96 bytes that screens read and write cover.
        const CliRun read = cli({"--json", "memory", "read", "7", "0", "6"});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        const QJsonObject dump = QJsonDocument::fromJson(read.out).object();
        return QByteArray::fromHex(dump["bytes"].toString().toLatin1());
    }
};

}  // namespace

TEST_F(CliScreens, FileReadAndWrittenBackLeavesTheMemoryAsItWas) {
    start("40");
    const QByteArray before = screenMemory();
    ASSERT_EQ(before.size(), 96);

    const CliRun read = cli({"screens", "read", file("s.bin")});
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(ReadFile(file("s.bin")), before);
    const CliRun write = cli({"screens", "write", file("s.bin")});
    ASSERT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_EQ(screenMemory(), before);
}

TEST_F(CliScreens, AChangedFileReadsBackAsWritten) {
    start("40");
    QByteArray changed = screenMemory();
    changed[24 + 2 * 11] = char(37 + 64);  // screen 2, last line: big T comp
    changed[24 + 2 * 11 + 1] = char(64 + 54);
    // Bytes 72 to 95 are screen 4; set to 255 throughout, its first line reads back as item "---".
    changed.replace(72, 24, QByteArray(24, char(255)));  // screen 4 off
    WriteFile(file("changed.bin"), changed);

    ASSERT_EQ(cli({"screens", "write", file("changed.bin")}).exitCode, 0);
    ASSERT_EQ(cli({"screens", "read", file("back.bin")}).exitCode, 0);
    EXPECT_EQ(ReadFile(file("back.bin")), changed);

    // Without a file name the screens are printed as JSON, with screens and lines indexed from 0.
    const CliRun json = cli({"screens", "read"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject screens = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(screens["kind"].toString(), "QB70p");
    const QJsonObject line = screens["screens"].toArray()[1].toArray()[11].toObject();
    EXPECT_EQ(line["item"].toString(), "37 Tcomp");
    EXPECT_TRUE(line["big"].toBool());
    EXPECT_FALSE(line["left"].toBool());
    EXPECT_EQ(line["y"].toInt(), 54);
    EXPECT_EQ(screens["screens"].toArray()[3].toArray()[0].toObject()["item"].toString(), "---");
}

TEST_F(CliScreens, FilesThatDoNotFitAreRefusedBeforeSending) {
    start("0");
    const QByteArray before = screenMemory();
    QByteArray unsound = before;
    unsound[2 * 3] = char(70);  // a type no QB70 line has
    // 95 bytes, one short of the 96 the screen memory holds.
    WriteFile(file("short.bin"), before.left(95));
    WriteFile(file("unsound.bin"), unsound);

    const CliRun shortFile = cli({"screens", "write", file("short.bin")});
    EXPECT_EQ(shortFile.exitCode, 5);
    EXPECT_TRUE(shortFile.err.contains("could not be read")) << shortFile.err.toStdString();
    const CliRun unsoundFile = cli({"screens", "write", file("unsound.bin")});
    EXPECT_EQ(unsoundFile.exitCode, 5);
    EXPECT_TRUE(unsoundFile.err.contains("Screen 1, line 4")) << unsoundFile.err.toStdString();
    // Neither refused file may change the instrument.
    EXPECT_EQ(screenMemory(), before);
}

TEST_F(CliScreens, QuantitiesOfTheConnectedInstrument) {
    // Code 38 means a different quantity on type 21 than on type 40. Type 0 names code 33 "***".
    // Only O2 has scale 100.
    struct Case {
        const char* type;
        const char* kind;
        int code;
        const char* name;
        const char* unit;
        int scale;
    } cases[] = {
        {"40", "QB70p", 0, "O2", "[%]", 100},
        {"40", "QB70p", 38, "T dew", "[°C]", 1},
        {"21", "pressure meter", 38, "PressAbs", "[hPa]", 1},
        {"0", "QB70", 33, "***", "[mg/Nm3]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        start(c.type);
        const CliRun run = cli({"quantities"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject all = QJsonDocument::fromJson(run.out).object();
        EXPECT_EQ(all["kind"].toString(), c.kind);
        const QJsonArray list = all["quantities"].toArray();
        ASSERT_EQ(list.size(), 43);
        // The list is indexed by code, and each entry repeats its own code.
        const QJsonObject q = list[c.code].toObject();
        EXPECT_EQ(q["code"].toInt(), c.code);
        EXPECT_EQ(q["name"].toString(), QString::fromUtf8(c.name));
        EXPECT_EQ(q["unit"].toString(), QString::fromUtf8(c.unit));
        EXPECT_EQ(q["scale"].toInt(), c.scale);
        // Stops this simulator so start() can launch the next case's type.
        simulator.stop();
    }
}
