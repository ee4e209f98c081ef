/*
 * Runs the chart read and write routines against a SimInstrument whose memory area 18 holds the
 * chart switches and limits. Each test checks both the write frames sent and the chart state left
 * afterwards. ReadCharts fills ActiveCharts and ChartLimits from the blocks it reads. SendCharts
 * writes them and then reads them back, so the state shows what the instrument holds. Texts are
 * set to <key> placeholders so that message boxes compare exactly.
 */
#include <gtest/gtest.h>

#include "layouts/ChartCodecs.h"
#include "layouts/Charts.h"
#include "support/SimInstrument.h"

namespace {

struct Charts : SimInstrument {
    // Type 40 unless given. The state is marked online and takes the simulator's type and family,
    // so the routines follow the layout of that type.
    explicit Charts(quint8 type = 40) : SimInstrument(type, "5.9.7") {
        s().IsOnline = true;
        s().instrument.type = type;
        s().instrument.family = sim->modelFamily();
        for (const char* key :
             {"TxtMDIG_042", "TxtMsg_011", "TxtCal_001", "TxtMsg_015", "TxtMsg_016"}) {
            s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        s().Texts.set("TxtSet_001", "<not written: %1>");
        s().Texts.set("TxtPrt_006", "<switch at %1>");
        s().Texts.set("TxtPrt_007", "<range at %1>");
    }
    // Write frames as "command:area@address".
    QStringList writes() const {
        // Commands 4 and 5 are the writes kept; the address is the little-endian word in bytes 2
        // and 3 of the frame.
        QStringList list;
        for (const QByteArray& f : sim->frames()) {
            const int c = quint8(f.at(0));
            if (c == 4 || c == 5) {
                list << QStringLiteral("%1:%2@%3")
                            .arg(c)
                            .arg(quint8(f.at(1)))
                            .arg(quint8(f.at(2)) | quint8(f.at(3)) << 8);
            }
        }
        return list;
    }
    MemoryArea& eeprom() { return sim->memory(18); }
};

}  // namespace

TEST(ReadCharts, DecodesRangesAndSwitchesPerKind) {
    struct Case {
        quint8 type;
        QStringList reads;
        ActiveChartsType active;
        ChartLimit last;
    } cases[] = {
        {3, {"18@584", "18@752"}, {15, 48, 82, 0, 0}, {0, 0}},
        {40, {"18@584", "18@752", "18@1176", "18@1112"}, {15, 48, 82, 0, 7}, {0, 1000}},
        {21, {"18@584", "18@752", "18@1176", "18@1112"}, {0, 48, 2, 0, 80}, {0, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        Charts in(c.type);
        // Type 3 reads only the blocks at 584 and 752, while types 40 and 21 also read 1176 and
        // 1112. As the write test shows, those hold switch byte 4 and the limits of quantities 32
        // to 39.
        ASSERT_TRUE(ReadCharts(in.s()));
        EXPECT_EQ(in.reads(), c.reads);
        EXPECT_EQ(in.s().ActiveCharts, c.active);
        EXPECT_EQ(in.s().ChartLimits[12], (ChartLimit{-200, 2500}));
        EXPECT_EQ(in.s().ChartLimits[39], c.last);
    }
}

TEST(ReadCharts, NoReplyLeavesWhatWasDecoded) {
    Charts in;
    in.s().ActiveCharts = {1, 2, 3, 4, 5};
    // Only the first frame is answered, so the limit block at 584 is decoded, the switches come
    // back zeroed and the state goes offline.
    in.sim->faults().silentAfterFrames = 1;
    EXPECT_FALSE(ReadCharts(in.s()));
    EXPECT_EQ(in.s().ChartLimits[12], (ChartLimit{-200, 2500}));
    EXPECT_EQ(in.s().ActiveCharts, ActiveChartsType{});
    EXPECT_FALSE(in.s().IsOnline);
}

TEST(WriteCharts, WritesSwitchesAndRangesAsStored) {
    Charts in;
    ASSERT_TRUE(ReadCharts(in.s()));
    in.s().ActiveCharts = {};
    in.s().ChartLimits[12].min = -50;
    in.s().ChartLimits[3].max = 40000;
    in.s().ChartLimits[37].max = -40000;
    ASSERT_TRUE(SendCharts(in.s()));
    // The four switch bytes go one at a time to 752-755 with command 4. Limits 0 to 31 follow in
    // eight 16-byte writes from 584 with command 5. Then switch byte 4 goes to 1176, and
    // quantities 32 to 39 go in two writes from 1112.
    QStringList expected{"4:18@752", "4:18@753", "4:18@754", "4:18@755"};
    for (int i = 0; i < 8; ++i) {
        expected << QStringLiteral("5:18@%1").arg(584 + 16 * i);
    }
    expected << "4:18@1176"
             << "5:18@1112"
             << "5:18@1128";
    EXPECT_EQ(in.writes(), expected);
    // The Tgas min of -50 sits at 584 + 12 * 4 as 32718, low byte first.
    EXPECT_EQ(in.eeprom().read(584 + 48, 2), QByteArray("\xCE\x7F"));
    EXPECT_EQ(in.eeprom().at(752), 1);  // O2 switched on
    // What the re-read shows.
    EXPECT_EQ(in.s().ActiveCharts, (ActiveChartsType{1, 0, 0, 0, 0}));
    // Both out-of-range values were stored as 30000, including the max of quantity 37, which was
    // -40000.
    EXPECT_EQ(in.s().ChartLimits[3].max, 30000);
    EXPECT_EQ(in.s().ChartLimits[37].max, 30000);
    EXPECT_EQ(in.s().ChartLimits[12].min, -50);
    EXPECT_EQ(in.ui().messages.last().text, "<TxtMsg_015>");
}

TEST(WriteCharts, QB70NeverWritesTheLaterQuantities) {
    Charts in(3);
    const QByteArray before = in.eeprom().read(1100, 80);
    in.s().ActiveCharts = {255, 255, 255, 255, 255};
    ASSERT_TRUE(WriteCharts(in.s()));
    // Type 3 sends only the 4 switch writes and the 8 limit writes, and leaves bytes 1100-1179
    // untouched although every switch bit was set.
    EXPECT_EQ(in.writes().size(), 12);
    EXPECT_EQ(in.eeprom().read(1100, 80), before);
}

TEST(WriteCharts, PressureMeterSwitchesT2On) {
    Charts in(21);
    in.s().ActiveCharts = {0, 0, 0, 0, 0x80};
    ASSERT_TRUE(SendCharts(in.s()));
    // With only bit 7 of byte 4 on, the write adds bit 4 of byte 1, and the re-read shows it.
    EXPECT_EQ(in.s().ActiveCharts, (ActiveChartsType{0, 16, 0, 0, 0x80}));
}

TEST(WriteCharts, StopsAtTheFirstPartNotWrittenAndNamesIt) {
    struct Case {
        const char* what;
        std::function<void(Simulator&)> fault;
        QString named;
        int writes;
    } cases[] = {
        {"switch unanswered", [](Simulator& sim) { sim.faults().silentAfterFrames = 5; },
         "<switch at 754>", 3},
        {"range unanswered", [](Simulator& sim) { sim.faults().silentAfterFrames = 8 + 4; },
         "<range at 616>", 6},
        {"later range refused", [](Simulator& sim) { sim.markReadOnly(18, 1128, 1143); },
         "<range at 1128>", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Charts in;
        in.s().ActiveCharts = {1, 0, 0, 0, 0};
        // Each part costs two answered frames, its enable-write and the write. Silent after 5
        // frames, the write to 754 goes out third but gets no answer. Silent after 12, the enable
        // for 616 is unanswered, so only six writes go out. The refused write to 1128 is the
        // fifteenth and last.
        c.fault(*in.sim);
        EXPECT_FALSE(SendCharts(in.s()));
        EXPECT_EQ(in.writes().size(), c.writes);
        ASSERT_FALSE(in.ui().messages.isEmpty());
        // The failure box is TxtMsg_011 above TxtSet_001, filled with the switch or range text for
        // the address that failed.
        EXPECT_EQ(in.ui().messages.last().text, "<TxtMsg_011>\n<not written: " + c.named + ">");
        for (const auto& box : in.ui().messages) {
            EXPECT_NE(box.text, "<TxtMsg_015>");  // no success box
        }
    }
}

// Every part written, then the link lost: the write could not be checked, so
// no success box, and the values sent stay rather than the zeros of the
// reads that did not come.
TEST(SendCharts, AWriteThatCannotBeReadBackIsNoSuccess) {
    Charts in;
    in.s().Texts.set("TxtPrt_010", "<unchecked>");
    ASSERT_TRUE(ReadCharts(in.s()));
    in.s().ActiveCharts = {1, 0, 0, 0, 0};
    in.s().ChartLimits[12].min = -50;
    const ChartLimitsType sent = in.s().ChartLimits;
    // Counting restarts after the read, so the 30 frames below cover only the 15 writes and their
    // enable-writes.
    in.sim->clearCounters();
    in.sim->faults().silentAfterFrames = 30;  // each write after its enable-write
    EXPECT_FALSE(SendCharts(in.s()));
    EXPECT_EQ(in.writes().size(), 15);
    ASSERT_FALSE(in.ui().messages.isEmpty());
    // The unchecked write gives the TxtPrt_010 box in place of the success box.
    EXPECT_EQ(in.ui().messages.last().text, "<unchecked>");
    for (const auto& box : in.ui().messages) {
        EXPECT_NE(box.text, "<TxtMsg_015>");
    }
    EXPECT_EQ(in.s().ActiveCharts, (ActiveChartsType{1, 0, 0, 0, 0}));
    EXPECT_EQ(in.s().ChartLimits, sent);
}
