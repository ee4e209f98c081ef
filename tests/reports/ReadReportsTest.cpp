/*
 * Checks that reports are read from simulated instruments of each known type and firmware. connect
 * builds a simulator from a type code and a firmware text, connects without the clock check and
 * then clears the frame counters and the messages, so that the tests see only the traffic of the
 * read or erase. The tests cover the read frames and the progress texts, the decoded fields and
 * the series average, and that a read which fails, or an instrument of no known family, leaves the
 * table as it was. The erase test covers the retry of a refused block.
 */
#include "reports/ReadReports.h"
#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "session/Connection.h"
#include "settings/AnalyzerSettings.h"
#include "settings/ReadSettings.h"
#include "support/SimInstrument.h"

namespace {

struct ReadReportsTest : SimInstrumentTest {
    void SetUp() override {
        SimInstrumentTest::SetUp();
        t->Texts.set("TxtMDIG_042", "<erasing>");
        t->Texts.set("TxtMsg_081", "<erase failed>");
    }
    // A fresh instrument of that type and firmware, connected.
    void connect(quint8 type, const QString& firmware = "6.0.1") {
        SimConfig config;
        config.typeCode = type;
        // ParseFirmware turns the text into the simulator's two version fields, and a firmware
        // text it cannot parse stops the test.
        ASSERT_TRUE(ParseFirmware(firmware, config.versionCode, config.versionThird));
        sim = std::make_shared<Simulator>(config);
        UseSimulator(*t, sim);
        Connect(*t, ClockCheck::Skip);
        ASSERT_TRUE(t->IsOnline);
        // Clearing here means the traffic and the messages of connecting do not count.
        sim->clearCounters();
        ui().clear();
    }
    QStringList statusTexts() const {
        QStringList texts;
        for (const QString& entry : t.ui.statusHistory) {
            // Keeps only the status entries tagged "2:" and drops the tag.
            if (entry.startsWith("2:")) {
                texts.append(entry.mid(2));
            }
        }
        return texts;
    }
};

}  // namespace

TEST_F(ReadReportsTest, FullMemoryOfTheLargerFamilyInSixteenReads) {
    connect(40);
    ASSERT_TRUE(ReadReports(s()));
    QStringList expected;
    for (int k = 0; k < 16; ++k) {
        const int address = 512 * k;
        // Each read carries its address little-endian, so k = 1, address 512, gives the bytes 00
        // 02.
        expected.append(QString::asprintf("030620%02x%02x", address & 0xFF, address >> 8));
    }
    EXPECT_EQ(framesHex().mid(0, 16), expected);
    EXPECT_EQ(framesHex().value(16), "031201e002");  // the operator's name
    // One status text for each of the sixteen reads and one for the name read; the count of dots
    // wraps instead of growing without limit.
    const QStringList progress = {
        "Odczyt",        "Odczyt.",       "Odczyt..",      "Odczyt...",      "Odczyt....",
        "Odczyt.....",   "Odczyt......",  "Odczyt.......", "Odczyt........", "Odczyt.........",
        "Odczyt..",      "Odczyt...",     "Odczyt....",    "Odczyt.....",    "Odczyt......",
        "Odczyt.......", "Odczyt........"};
    EXPECT_EQ(statusTexts().mid(0, 17).join('|').toStdString(), progress.join('|').toStdString());
    EXPECT_EQ(statusTexts().last(), "<TxtMDIG_043>");

    const ReportTableType& table = t->ReportTable;
    EXPECT_EQ(CountPresentReports(table), 6);  // five slots and the series average
    EXPECT_EQ(t->OperatorName, "SERVICE       ");
    const ReportRecord& first = table[0];
    EXPECT_EQ(first.Analyzer, "40001234");
    EXPECT_EQ(first.Number, 1);
    EXPECT_EQ(first.O2, 425);
    EXPECT_EQ(first.CORangeCode, 0);
    EXPECT_EQ(first.TD, 475);
    EXPECT_EQ(first.DateTime, QDateTime(QDate(2024, 3, 14), QTime(9, 12)));
    // The series average is kept in slot 64.
    const ReportRecord& average = table[64];
    EXPECT_EQ(average.Number, 2);
    EXPECT_EQ(average.Series, 4);
    // (480 + 511 + 490) / 3 = 493.67, rounded to 494.
    EXPECT_EQ(average.O2, 494);  // 480, 511, 490
    // The missing value is left out: (100 + 103) / 2 = 101.5, rounded to 102.
    EXPECT_EQ(average.CO, 102);  // 100, none, 103
    EXPECT_FALSE(table[5].present);
}

TEST_F(ReadReportsTest, SmallerFamilyReadsTwiceAndDropsAnEarlierDownload) {
    // A report left over from an earlier download has to be gone after the new read.
    t->ReportTable[40].present = true;
    connect(0);
    ASSERT_TRUE(ReadReports(s()));
    // The smaller family reads two blocks, at 0 and 512, and then the name, and shows no progress
    // text.
    EXPECT_EQ(framesHex(), QStringList({"0306200000", "0306200002", "031201e002"}));
    EXPECT_TRUE(statusTexts().isEmpty());
    EXPECT_EQ(CountPresentReports(t->ReportTable), 6);
    EXPECT_FALSE(t->ReportTable[40].present);
    EXPECT_EQ(t->ReportTable[4].O2, 767);
    // Reports of the smaller family have no fourth channel.
    EXPECT_EQ(t->ReportTable[4].XXX, NoValue);
}

TEST_F(ReadReportsTest, EveryModelAndFirmwareDecodesItsOwnMemory) {
    const struct {
        quint8 type;
        const char* firmware;
        int range;  // of the first report, a single
        int dewPoint;
        int lastSoot;
        int pressAbs;
    } cases[] = {
        {40, "6.0.1", 0, 475, NoValue, NoValue},
        {40, "5.6.1", 4, NoValue, 0, NoValue},  // older firmware: the current setting
        {0, "5.9.7", 0, 475, NoValue, NoValue},
        {21, "6.0.1", 0, 475, NoValue, 1013},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.firmware);
        connect(c.type, c.firmware);
        // Byte 581 of area 18 is the current range setting. Firmware 5.6.1 of type 40 takes the
        // range from it, while the other cases keep the range stored with the report.
        sim->memory(18).writeByte(581, 4);  // the range was changed after measuring
        ASSERT_TRUE(ReadSettings(s()));
        ASSERT_TRUE(ReadReports(s()));
        const ReportRecord& first = t->ReportTable[0];
        EXPECT_EQ(first.CORangeCode, c.range);
        EXPECT_EQ(first.TD, c.dewPoint);
        EXPECT_EQ(first.LastSoot, c.lastSoot);
        EXPECT_EQ(first.PressAbs, c.pressAbs);
        EXPECT_EQ(CountPresentReports(t->ReportTable), 6);
    }
}

TEST_F(ReadReportsTest, ReportsRecordTheSensorsTheSettingsSayAreFitted) {
    const struct {
        quint8 type;
        const char* third;  // sensor names the reports give the extra channels
        const char* fourth;
    } cases[] = {{40, "---", "SO2"}, {0, "---", "---"}, {21, "---", "---"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        connect(c.type);
        ASSERT_TRUE(ReadSettings(s()));
        ASSERT_TRUE(ReadReports(s()));
        const auto& fitted = t->Settings.SensorRecords;
        // Reports of type 0 record two sensor types and the others four, so only that many are
        // compared.
        const int slots = c.type == 0 ? 2 : 4;  // the smaller family's reports hold two
        const ReportRecord& first = t->ReportTable[0];
        const quint8 recorded[] = {first.O2Type, first.COType, first.NOType, first.SO2Type};
        for (int i = 0; i < slots; ++i) {
            EXPECT_EQ(recorded[i], fitted[i].TypeCode) << "slot " << i;
        }
        EXPECT_EQ(first.SensorNameIII, c.third);
        EXPECT_EQ(first.SensorNameXXX, c.fourth);
    }
}

TEST_F(ReadReportsTest, AReadWithoutReplyLeavesTheTableAsItWas) {
    connect(40);
    t->ReportTable[7].Number = 4711;
    // The simulator stops answering after three frames.
    sim->faults().silentAfterFrames = 3;
    EXPECT_FALSE(ReadReports(s()));
    // The fourth frame gets no reply and no fifth is sent.
    EXPECT_EQ(sim->framesReceived(), 4);  // no further reads once the line is silent
    EXPECT_EQ(t->ReportTable[7].Number, 4711);
    EXPECT_FALSE(t->IsOnline);
}

TEST_F(ReadReportsTest, AnInstrumentOfNoKnownFamilyIsNotRead) {
    t->Texts.set("TxtRapTyp_001", "Unknown model:");
    connect(40);
    ASSERT_TRUE(ReadReports(s()));
    const ReportTableType earlier = t->ReportTable;
    for (quint8 type : {3, 99}) {  // 3 has a model name but no report layout
        SCOPED_TRACE(type);
        connect(type);
        // The family text still names the earlier instrument, so the refusal cannot rest on it.
        EXPECT_EQ(t->instrument.family, "QB70p");  // left over from the instrument before
        EXPECT_FALSE(ReadReports(s()));
        // The refusal comes before any frame is sent.
        EXPECT_EQ(sim->framesReceived(), 0);
        ASSERT_EQ(ui().messages.size(), 1);
        EXPECT_EQ(ui().messages[0].text, QString("Unknown model: %1").arg(type));
        EXPECT_EQ(ui().messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(t->ReportTable[0].Number, earlier[0].Number);
        EXPECT_EQ(CountPresentReports(t->ReportTable), CountPresentReports(earlier));
    }
}

TEST_F(ReadReportsTest, EraseWritesEveryBlockAndRetriesARefusalOnce) {
    connect(0);
    // The first block written is refused once, and the retry is accepted.
    sim->faults().refuseBlocks = 1;
    EXPECT_TRUE(clsReport(s()).ClearUserData());
    // 512 blocks of 16 bytes cover 8192 bytes; with the one retry, that makes 513 write frames.
    EXPECT_EQ(sim->framesReceived(5), 513);
    EXPECT_EQ(sim->memory(6).read(0, 8192), QByteArray(8192, '\xff'));
    EXPECT_EQ(statusTexts(), QStringList({"<erasing>", "<TxtMDIG_043>"}));
    EXPECT_TRUE(ui().messages.isEmpty());

    sim->clearCounters();
    sim->faults().refuseBlocks = 2;
    EXPECT_FALSE(clsReport(s()).ClearUserData());
    // When the retry is refused too, the erase stops after two frames and shows the failure text.
    EXPECT_EQ(sim->framesReceived(5), 2);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].text, "<erase failed>");

    t->IsOnline = false;
    sim->clearCounters();
    // Off-line, the erase fails without sending anything.
    EXPECT_FALSE(clsReport(s()).ClearUserData());
    EXPECT_EQ(sim->framesReceived(), 0);
}
