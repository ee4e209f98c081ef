/*
 * Tests the live-view helpers: decoding the instrument's display image into lit dots, naming
 * screen captures, reading and storing the channel chosen for each tile, reading values and icon
 * cells out of a results frame, building the channel list, writing the CSV results log and
 * buffering trend samples. The helpers in the anonymous namespace build the inputs. litDots lists
 * every lit dot of an image, frameWith builds a frame of 8-byte fields, and gasAnalyzer builds a
 * type-40 instrument. Tests that touch the settings file create the session's data folder first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>

#include <cmath>

#include "TestSupport.h"
#include "live/Capture.h"
#include "live/DisplayDots.h"
#include "live/LiveFrame.h"
#include "live/ResultsLog.h"
#include "live/TrendBuffer.h"

namespace {

// Scans rows 1 to kDisplayRows and columns 1 to kDisplayColumns, both counted from 1, row by row,
// so two lists of the same dots always compare equal in the same order.
QList<QPoint> litDots(const QByteArray& image) {
    QList<QPoint> dots;
    for (int row = 1; row <= kDisplayRows; ++row) {
        for (int column = 1; column <= kDisplayColumns; ++column) {
            if (DisplayDotLit(image, column, row)) {
                dots << QPoint(column, row);
            }
        }
    }
    return dots;
}

// A frame of the given number of fields, every value "---" with icon code 71,
// then the given fields set.
QByteArray frameWith(int fields, const QList<std::tuple<int, const char*, int>>& set) {
    QByteArray frame;
    // Each field is 8 bytes: a 7-character value followed by one icon byte, so 32 fields make a
    // 256-byte frame.
    for (int k = 0; k < fields; ++k) {
        frame += QByteArray("    ---") + char(71);
    }
    for (const auto& [k, value, icon] : set) {
        // Field k starts at byte k * 8 and is overwritten whole. For example, {0, "6.2", 0} gives
        // "    6.2" followed by byte 0 at the start of the frame.
        frame.replace(k * 8, 8, QByteArray(value).rightJustified(7, ' ') + char(icon));
    }
    return frame;
}

LiveInstrument gasAnalyzer(const char* family, const char* firmware = "6.0.1") {
    // The three trailing names feed the channel captions, as the LiveChannels test shows: "H2" in
    // place of "CO" changes captions 2 and 8.
    return {{.type = 40, .family = family, .firmware = firmware}, "CO", "SO2", "---"};
}

}  // namespace

TEST(DisplayDots, EachByteIsOneColumnOfAPageLowBitOnTop) {
    struct Case {
        int index;
        quint8 bits;
        QPoint dot;
    };
    // A page is 128 bytes, one byte per column, and bit n is row n + 1 within that page. Index 5
    // with bit 0x10 (bit 4) therefore lights column 6, row 5, and index 128 starts the second page
    // at row 9.
    for (const Case& c : {Case{0, 0x01, {1, 1}}, Case{1023, 0x80, {128, 64}},
                          Case{128, 0x01, {1, 9}}, Case{5, 0x10, {6, 5}}}) {
        QByteArray image(kDisplayImageSize, '\0');
        image[c.index] = char(c.bits);
        EXPECT_EQ(litDots(image), QList<QPoint>{c.dot}) << c.index;
    }
}

TEST(DisplayDots, APartialImageLeavesTheRestDark) {
    // Eight 0xFF bytes light 8 columns of 8 rows, which is 64 dots. Bytes past the short image
    // count as dark rather than failing.
    EXPECT_EQ(litDots(QByteArray(8, char(0xFF))).size(), 64);
}

TEST(CaptureNames, SameDayCapturesGetNumberedAndTheFolderIsMade) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/printscreen";
    const QDate day(2024, 3, 5);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        // The folder does not exist yet when this is first called. Names are the day as yymmdd
        // plus the extension.
        const QString name = NextCaptureFileName(folder, "bmp", day);
        names << QFileInfo(name).fileName();
        // Writing the file is what makes the next call move on to the _1 and then the _2 suffix.
        WriteFile(name, "x");
    }
    EXPECT_EQ(names, QStringList({"240305.bmp", "240305_1.bmp", "240305_2.bmp"}));
    // A new day starts again without a suffix, even though files of the day before exist.
    EXPECT_EQ(QFileInfo(NextCaptureFileName(folder, "bmp", day.addDays(1))).fileName(),
              "240306.bmp");
}

TEST(TileSelection, StoredTextGivesTheChannelsOfTheTiles) {
    struct Case {
        QString stored;
        TileSelection tiles;
    };
    const TileSelection defaults{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // Stored text is twelve 2-character fields, so "91011" is 9, 10 and 11. Empty text gives the
    // defaults, and "12" sets only the first tile. In "xx13-4", "xx" is no number and tile 0 keeps
    // 0, "13" goes to tile 1, and "-4" and the rest keep their defaults.
    for (const Case& c : {Case{"", defaults}, Case{" 0 1 2 3 4 5 6 7 8 91011", defaults},
                          Case{"38 1 2 3 4 5 6 7 8 91011", {38, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          Case{"12", {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          Case{"xx13-4", {0, 13, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}}) {
        EXPECT_EQ(ParseTileSelection(c.stored), c.tiles) << c.stored.toStdString();
    }
    // Each channel takes a right-justified 2-character field, so the last three run together.
    EXPECT_EQ(FormatTileSelection(defaults), " 0 1 2 3 4 5 6 7 8 91011");
}

TEST(TileSelection, IsKeptInTheSettingsFileWithTheDefaultWhenMissing) {
    TestSession t;
    // The settings file is written inside the data folder, which must exist first.
    QDir().mkpath(t->DataFolder);
    EXPECT_EQ(ReadTileSelection(*t), DefaultTileSelection());
    TileSelection tiles = DefaultTileSelection();
    tiles[0] = 38;
    tiles[11] = 25;
    ASSERT_TRUE(SaveTileSelection(*t, tiles));
    // The choice is stored under the SelectedMeasurements key in the same 2-character form.
    EXPECT_TRUE(ReadFile(t->SettingsFilePath()).contains("SelectedMeasurements=38 1 2"));
    EXPECT_EQ(ReadTileSelection(*t), tiles);
}

TEST(TileSelection, AOneDigitFirstChannelReadsBackInItsTile) {
    const TileSelection tiles{0, 35, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(ParseTileSelection(" 035 1 2 3 4 5 6 7 8 910"), tiles);
    // Trimming drops the first field's leading space, shifting every field one character left.
    // Parsing must still give 0 and then 35 for both forms.
    EXPECT_EQ(ParseTileSelection("035 1 2 3 4 5 6 7 8 910"), tiles);  // as the reader trims it
    TestSession t;
    QDir().mkpath(t->DataFolder);
    ASSERT_TRUE(SaveTileSelection(*t, tiles));
    EXPECT_EQ(ReadTileSelection(*t), tiles);
}

TEST(TileSelection, ThePressureMeterStartsWithItsOwnQuantities) {
    // The pressure meter is type 21 of the QB70p family. A type-40 instrument of the same family
    // keeps the general defaults.
    const LiveInstrument meter{{.type = 21, .family = "QB70p", .firmware = "6.0.1"}, "", "", ""};
    EXPECT_EQ(DefaultTileSelection(meter),
              (TileSelection{13, 14, 12, 16, 17, 36, 38, 39, 25, 15, 13, 14}));
    EXPECT_EQ(DefaultTileSelection(gasAnalyzer("QB70p")), DefaultTileSelection());
    TestSession t;
    QDir().mkpath(t->DataFolder);
    // With no choice stored, the session's instrument decides which defaults are read.
    t->instrument.type = 21;
    t->instrument.family = "QB70p";
    EXPECT_EQ(ReadTileSelection(*t), DefaultTileSelection(meter));
    // A stored choice still wins.
    WriteFile(t->SettingsFilePath(), "[Settings]\r\nSelectedMeasurements=38 1 2\r\n");
    EXPECT_EQ(ReadTileSelection(*t)[0], 38);
}

TEST(LiveFrame, TilesShowTrimmedValuesOrDashes) {
    // Field 1 is set to an empty value. Field 2 is left at the frameWith filler "---".
    const QByteArray frame = frameWith(32, {{0, "6.2", 0}, {1, "", 1}});
    EXPECT_EQ(LiveTileText(frame, 0), "6.2");
    EXPECT_EQ(LiveTileText(frame, 1), "- - -");
    EXPECT_EQ(LiveTileText(frame, 2), "---");
    // A channel past the frame's end reads like an empty value and does not fail.
    EXPECT_EQ(LiveTileText(frame, 35), "- - -");  // beyond a 256-byte frame
}

TEST(LiveFrame, IconCellsFollowTheFrameWithFixedExceptions) {
    // 40 fields make 320 bytes, so channels 35 and 38 lie inside this frame but outside
    // frame.left(256).
    const QByteArray frame = frameWith(40, {{0, "6.2", 0}, {12, "160.1", 12}, {20, "1", 69}});
    struct Case {
        int channel;
        int cell;
    };
    const LiveInstrument gas = gasAnalyzer("QB70p");
    for (const Case& c :
         {Case{0, 0}, Case{12, 12}, Case{20, 69}, Case{5, kBlankIcon}, Case{38, 64}}) {
        EXPECT_EQ(LiveIconCell(gas, frame, c.channel), c.cell) << c.channel;
    }
    // Past the end of a 256-byte frame the icon is blank, but the fixed value for channel 38 still
    // applies.
    EXPECT_EQ(LiveIconCell(gasAnalyzer("QB70"), frame.left(256), 35), kBlankIcon);
    EXPECT_EQ(LiveIconCell(gasAnalyzer("QB70"), frame.left(256), 38), 64);
    const LiveInstrument meter{{.type = 21, .family = "QB70", .firmware = "0.15"}, "", "", ""};
    // For the type-21 meter, channel 13 has its own fixed cell and channel 0 shows no icon.
    EXPECT_EQ(LiveIconCell(meter, frame, 13), 58);
    EXPECT_EQ(LiveIconCell(meter, frame, 0), kBlankIcon);
}

TEST(LiveChannels, ListFollowsKindFamilyAndFirmware) {
    // Firmware 5.9.7 gives the older list of 26 entries, with CO in a 7-space caption.
    const auto old = LiveChannels(gasAnalyzer("QB70", "5.9.7"));
    ASSERT_EQ(old.size(), 26);
    EXPECT_EQ(old[2].text, "CO       [ppm]");
    EXPECT_EQ(old[25].channel, 25);

    // From firmware 6.0.1 the first name replaces CO in captions 2 and 8. An empty name falls back
    // to "CO" in the same 6-space form.
    const auto named =
        LiveChannels({{.type = 40, .family = "QB70", .firmware = "6.0.1"}, "H2", "", ""});
    EXPECT_EQ(named[2].text, "H2      [ppm]");
    EXPECT_EQ(named[8].text, "Emm.H2   [g/GJ]");

    EXPECT_EQ(
        LiveChannels({{.type = 40, .family = "QB70", .firmware = "6.0.1"}, "", "", ""})[2].text,
        "CO      [ppm]");

    // The QB70p list has 39 entries. Entries 26 and 30 use the second name, and entry 31 uses the
    // third.
    const auto plus = LiveChannels(gasAnalyzer("QB70p"));
    ASSERT_EQ(plus.size(), 39);
    EXPECT_EQ(plus[26].text, "SO2");
    EXPECT_EQ(plus[30].text, "Em. SO2");
    EXPECT_EQ(plus[31].text, "TOX4 ---");
    EXPECT_EQ(plus[38].text, "Td       [°C]");

    const auto meter =
        LiveChannels({{.type = 21, .family = "QB70", .firmware = "0.15"}, "", "", ""});
    ASSERT_EQ(meter.size(), 10);
    // LiveListPosition maps a channel number to its index in the list: channel 38 sits at index 6
    // of the meter's 10 entries.
    EXPECT_EQ(LiveListPosition(meter, 38), 6);
    EXPECT_EQ(LiveListPosition(meter, 0), 0);
    EXPECT_EQ(LiveChannelText(meter, 39), "Press Cor [Pa]");
}

class ResultsLogTest : public ::testing::Test {
  protected:
    // Each test gets its own temporary folder, so the log file starts out missing.
    QTemporaryDir dir;
    QString path = dir.path() + "/Results.csv";
    ResultsLog log;
    QTime at{10, 0, 5};
    // The second tile has no value ("---"), so its column is left out until it gets one.
    QVector<LoggedTile> tiles{{"O2       [%]", "6.2"}, {"CO       [ppm]", "---"}};
};

TEST_F(ResultsLogTest, MissingValuesLeaveTheColumnsAndTheirReturnRepeatsTheHeader) {
    EXPECT_EQ(log.linesFor(tiles, at),
              QStringList({"", "\"Time\";\"O2       [%]\";", "\"10:00:05\";\"6.2\";"}));
    // The same columns again need only the row.
    EXPECT_EQ(log.linesFor(tiles, at), QStringList({"\"10:00:05\";\"6.2\";"}));
    tiles[1].value = "40";
    // The set of columns changed, so a blank line and a new header come first.
    EXPECT_EQ(log.linesFor(tiles, at),
              QStringList({"", "\"Time\";\"O2       [%]\";\"CO       [ppm]\";",
                           "\"10:00:05\";\"6.2\";\"40\";"}));
}

TEST_F(ResultsLogTest, EachWindowStartsWithAHeaderEvenAfterTheSameOne) {
    ASSERT_EQ(log.append(path, tiles, at), "");
    ResultsLog reopened;
    // A fresh ResultsLog has written no header yet, so it writes one even though the file already
    // ends with the same header.
    ASSERT_EQ(reopened.append(path, tiles, at), "");
    EXPECT_EQ(ReadFile(path).count("\"Time\""), 2);
    // The blank line before the first header makes the file start with CRLF.
    EXPECT_TRUE(ReadFile(path).startsWith("\r\n\"Time\";"));
}

TEST_F(ResultsLogTest, AFailedWriteIsReportedAndTheHeaderWrittenNextTime) {
    QDir().mkpath(path);  // a folder where the file should be
    // A folder at the path makes the write fail, and append returns non-empty error text.
    EXPECT_NE(log.append(path, tiles, at), "");
    QDir().rmdir(path);
    // After the failure the header does not count as written, so the successful write includes it.
    ASSERT_EQ(log.append(path, tiles, at), "");
    EXPECT_TRUE(ReadFile(path).contains("\"Time\""));
}

TEST(TrendBuffer, KeepsTheRecentSpanAndSavesItAsCsv) {
    // The buffer keeps 60 seconds of samples before the newest one.
    TrendBuffer trend(60);
    trend.setChannels({0, 12}, {"O2", "Tgas"});
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 0));
    trend.add(start, {"6.2", "---"});
    // The comma decimal "6,4" is written to the CSV as 6.4.
    trend.add(start.addSecs(30), {"6,4", "160.5"});
    trend.add(start.addSecs(90), {"6.0", "161"});
    // Adding the +90 s sample drops the 0 s sample, which lies more than 60 s before it.
    ASSERT_EQ(trend.samples().size(), 2u);  // the first is older than a minute
    // The span [start, start + 60 s] holds only the +30 s sample. Times are written as yyyy-MM-dd
    // HH:mm:ss, with every cell quoted and followed by ';'.
    EXPECT_EQ(TrendCsv(trend.texts(), trend.span(start, start.addSecs(60))),
              "\"Time\";\"O2\";\"Tgas\";\r\n\"2024-03-05 10:00:30\";\"6.4\";\"160.5\";\r\n");
    trend.setChannels({0, 13}, {"O2", "Tamb"});
    // Choosing other channels empties the buffer, because old samples no longer match the columns.
    EXPECT_TRUE(trend.samples().empty());
    EXPECT_TRUE(std::isnan(TrendValue("---")));
}
