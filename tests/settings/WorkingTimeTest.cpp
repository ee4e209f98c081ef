/*
 * Tests the working-time counters. The bytes hold a 32-bit little-endian total in minutes, then
 * 16-bit sessions whose top bit marks charging. The tests cover formatting the total and the
 * session lines, reading both blocks from area 6 at address 12288, and clearing with single-byte
 * zero writes. A clear that stops part way reports how many bytes it wrote. The Counters fixture
 * connects a simulated instrument and sets the texts that the failure report formats.
 */
#include <gtest/gtest.h>

#include "session/Connection.h"
#include "settings/SettingsWriteLog.h"
#include "settings/WorkingTime.h"
#include "support/SimInstrument.h"

namespace {

// Each int is truncated to one byte, so 0xFF and 0x81 can be written directly.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) {
        b.append(char(v));
    }
    return b;
}

struct Counters : SimInstrument {
    Counters() : SimInstrument(40, "6.0.1") {
        Connect(s(), ClockCheck::Skip);
        EXPECT_TRUE(s().IsOnline);
        sim->clearCounters();
        // %1 and %2 receive the bytes written and the bytes to write.
        s().Texts.set("TxtBar_001", "<cleared %1 of %2>");
        s().Texts.set("TxtMsg_042", "<title>");
    }
};

}  // namespace

TEST(WorkingTime, DecodesTotalAndSessions) {
    const struct {
        QByteArray bytes;
        const char* hours;
        int session1;
        bool charging1;
    } cases[] = {
        {bytes({0x10, 0x0E, 0, 0, 0x2D, 0x81}), "60", 301, true},
        {bytes({90, 0, 0, 0, 0x2D, 0x01}), "1.5", 301, false},
        {bytes({0x01, 0, 0, 0x01, 0xFF, 0xFF}), "279620.28", 32767, true},
        {bytes({0x70, 0x17, 0, 0}), "100", 0, false},
        {bytes({20, 0, 0, 0}), "0.33", 0, false},  // a short read counts as zeros
    };
    for (const auto& c : cases) {
        const WorkingTimeCounters w = DecodeWorkingTime(c.bytes);
        EXPECT_EQ(TotalHoursText(w.totalMinutes), c.hours);
        EXPECT_EQ(w.sessions[0].minutes, c.session1);
        EXPECT_EQ(w.sessions[0].charging, c.charging1);
    }
}

TEST(WorkingTime, SessionLinesNumberFromOneWithTheChargingMark) {
    WorkingTimeCounters w = DecodeWorkingTime(bytes({0, 0, 0, 0, 0x2D, 0x81, 0x2D, 0x01}));
    // Always ten lines, numbered with two digits and ending in "+" for charging and "-" otherwise.
    const QStringList lines = SessionLines(w);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "01.  301 min +");
    EXPECT_EQ(lines[1], "02.  301 min -");
    EXPECT_EQ(lines[9], "10.  0 min -");
}

TEST(WorkingTime, ReadsTwoBlocksFromArea6) {
    Counters c;
    const auto w = ReadWorkingTime(c.s());
    ASSERT_TRUE(w);
    // A single read request whose last frame carries 2 in byte 2, the block count the test name
    // refers to.
    EXPECT_EQ(c.reads(), QStringList{"6@12288"});
    EXPECT_EQ(quint8(c.sim->frames().back().at(2)), 2);
    EXPECT_EQ(w->totalMinutes, 74040u);
    EXPECT_EQ(w->sessions[0].minutes, 301);
    EXPECT_TRUE(w->sessions[2].charging);
}

TEST(WorkingTime, ClearWritesZeroByteByByteWithoutEnableWrite) {
    const struct {
        CounterClear which;
        QStringList addresses;
    } cases[] = {{CounterClear::Total, AddressRun(6, 12288, 12291)},
                 {CounterClear::Sessions, AddressRun(6, 12292, 12311)}};
    for (const auto& k : cases) {
        Counters c;
        const ClearOutcome outcome = ClearWorkingTime(c.s(), k.which);
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(WrittenAddresses(*c.sim), k.addresses);
        for (const QString& w : ByteWrites(*c.sim)) {
            EXPECT_TRUE(w.endsWith("=0")) << w.toStdString();
        }
        // No type-7 frame is sent before these writes.
        EXPECT_EQ(c.sim->framesReceived(7), 0);
    }
    Counters c;
    ASSERT_TRUE(ClearWorkingTime(c.s(), CounterClear::Sessions).ok);
    const auto w = ReadWorkingTime(c.s());
    // Clearing the sessions leaves the total intact.
    EXPECT_EQ(w->totalMinutes, 74040u);
    EXPECT_EQ(w->sessions[0].minutes, 0);
    EXPECT_FALSE(w->sessions[2].charging);
}

TEST(WorkingTime, AClearThatStopsPartWaySaysHowFarItGot) {
    Counters c;
    // Only three of the four total bytes get a reply, so the clear stops with written = 3.
    c.sim->faults().silentAfterFrames = 3;
    const ClearOutcome outcome = ClearWorkingTime(c.s(), CounterClear::Total);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.written, 3);
    ReportClearFailure(c.s(), outcome);
    EXPECT_EQ(c.ui().messages.back().text, "<cleared 3 of 4>");
}
