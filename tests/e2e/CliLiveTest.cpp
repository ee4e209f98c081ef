/*
 * End-to-end checks of the live readout, the CSV log, key presses and display capture against
 * simulators of three types. JSON mode prints one object per frame on its own line, keyed by
 * channel number. CSV mode prints an empty line, a header of quoted channel texts and one row per
 * frame, separated by semicolons. A settings file written into the data folder before the run
 * changes which channels the CSV logs. The capture test decodes display memory read through the
 * tool and checks it pixel by pixel against the saved PNG.
 */
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/CliHarness.h"

namespace {

// Parses each line of the trimmed output as one JSON object; a line that is not an object becomes
// an empty one, which then fails the channel count.
QList<QJsonObject> jsonLines(const QByteArray& out) {
    QList<QJsonObject> objects;
    for (const QByteArray& line : out.trimmed().split('\n')) {
        objects << QJsonDocument::fromJson(line).object();
    }
    return objects;
}

}  // namespace

TEST(CliLive, ReadsFramesWithTheChannelTextsOfTheKind) {
    struct Case {
        const char* type;
        int channels;
        const char* channel;
        const char* text;
    };
    // Each type is checked for its channel count and one channel's text; the texts are padded to a
    // fixed width, so the spaces must match.
    for (const Case& c :
         {Case{"0", 26, "12", "Tgas     [°C]"}, Case{"40", 39, "36", "PressX   [mmH2O]"},
          Case{"21", 10, "13", "T1        [°C]"}}) {
        SCOPED_TRACE(c.type);
        SimulatorProcess sim;
        ASSERT_TRUE(sim.start({"--type", c.type}));
        QTemporaryDir data;
        const CliRun run =
            RunCli(sim.pty(), data.path(), {"live", "--count", "3", "--interval", "0", "--json"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QList<QJsonObject> frames = jsonLines(run.out);
        ASSERT_EQ(frames.size(), 3);
        for (const QJsonObject& frame : frames) {
            EXPECT_EQ(frame.size(), c.channels);
            EXPECT_EQ(frame[c.channel].toObject()["text"].toString(), QString::fromUtf8(c.text));
        }
        // Only the first frame's value is checked for being non-empty.
        EXPECT_FALSE(frames[0][c.channel].toObject()["value"].toString().isEmpty());
    }
}

TEST(CliLive, CsvPrintsTheLogOfTheStoredTiles) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "0"}));
    QTemporaryDir data;
    const CliRun run =
        RunCli(sim.pty(), data.path(), {"live", "--count", "2", "--interval", "0", "--csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The first output line must be empty and the second the header; equal semicolon counts on the
    // next two rows show both frames keep one column layout.
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "");
    EXPECT_TRUE(lines[1].startsWith("\"Time\";\"O2       [%]\";\"CO2      [%]\";"));
    EXPECT_EQ(lines[2].count(';'), lines[1].count(';'));
    EXPECT_EQ(lines[3].count(';'), lines[1].count(';'));  // same columns: no second header
}

TEST(CliLive, CsvFollowsAStoredChoiceWhoseFirstChannelHasOneDigit) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "0"}));
    QTemporaryDir data;
    QFile settings(data.path() + "/PortableSettings.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Settings]\r\nSelectedMeasurements= 312 0 1 2 4 5 6 7 8 910\r\n");
    settings.close();
    const CliRun run =
        RunCli(sim.pty(), data.path(), {"live", "--count", "1", "--interval", "0", "--csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The expected header puts NOx before O2, unlike the default order of the previous test, so
    // the stored choice was read.
    EXPECT_TRUE(run.out.split('\n').value(1).startsWith(
        "\"Time\";\"NOx      [ppm]\";\"Tgas     [°C]\";\"O2       [%]\";"))
        << run.out.toStdString();
}

TEST(CliLive, CsvOnThePressureMeterLogsItsOwnQuantities) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "21"}));
    QTemporaryDir data;
    const CliRun run =
        RunCli(sim.pty(), data.path(), {"live", "--count", "1", "--interval", "0", "--csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray header = run.out.split('\n').value(1);
    EXPECT_TRUE(
        header.startsWith("\"Time\";\"T1        [°C]\";\"Tint      [°C]\";\"T2        [°C]\";"))
        << header.toStdString();
    EXPECT_TRUE(header.contains("\"Ubat      [V]\";")) << header.toStdString();
    // The type 21 header starts with its temperatures, includes Ubat and has no '#' in it.
    EXPECT_FALSE(header.contains('#')) << header.toStdString();
}

TEST(CliLive, CaptureSavesTheDisplayAfterAKey) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40"}));
    QTemporaryDir data;
    ASSERT_EQ(RunCli(sim.pty(), data.path(), {"key", "menu"}).exitCode, 0);
    // A known key name is accepted and an unknown one exits 2.
    EXPECT_EQ(RunCli(sim.pty(), data.path(), {"key", "nokey"}).exitCode, 2);
    const QString file = data.path() + "/x.png";
    const CliRun capture = RunCli(sim.pty(), data.path(), {"capture", file});
    ASSERT_EQ(capture.exitCode, 0) << capture.err.toStdString();
    const CliRun read =
        RunCli(sim.pty(), data.path(), {"--json", "memory", "read", "5", "0", "64"});
    ASSERT_EQ(read.exitCode, 0);
    const QByteArray display = QByteArray::fromHex(
        QJsonDocument::fromJson(read.out).object()["bytes"].toString().toLatin1());
    ASSERT_EQ(display.size(), 1024);

    const QImage image(file);
    ASSERT_EQ(image.size(), QSize(128, 64));
    // A pixel counts as lit when it differs from the background, whatever colour it is drawn in.
    const QRgb background = qRgb(182, 204, 255);  // the default of a fresh settings file
    int compared = 0;
    // Page 0 holds the clock, which may have moved on between the two reads.
    for (int row = 9; row <= 64; ++row) {
        for (int column = 1; column <= 128; ++column) {
            // Bytes run along a page of eight rows, 128 per page, with the bit for the row inside
            // the page; e.g. row 10, column 3 is byte 128 * 1 + 2 = 130, bit 1.
            const int byte = 128 * ((row - 1) / 8) + column - 1;
            const bool lit = (quint8(display.at(byte)) >> ((row - 1) % 8)) & 1;
            ASSERT_EQ(image.pixel(column - 1, row - 1) != background, lit) << column << "," << row;
            ++compared;
        }
    }
    // Rows 9 to 64 are 56 rows of 128 pixels, so the count shows that no pixel was skipped.
    EXPECT_EQ(compared, 128 * 56);
}
