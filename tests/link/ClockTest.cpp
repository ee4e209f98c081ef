/*
 * Checks how the instrument's 16-character clock text, time then date, is parsed, written and
 * compared with the computer's clock. Times are compared as hhmmss numbers. A gap of more than 100
 * between those numbers, a different date, an unreadable time or a short text all mean the clock
 * needs setting.
 */
#include <gtest/gtest.h>

#include "link/Clock.h"

namespace {

// Builds the computer time on the day that the "05/03/24" in the cases stands for, at the given
// time of day.
QDateTime at(const char* time) {
    return QDateTime(QDate(2024, 3, 5), QTime::fromString(time, "hh:mm:ss"));
}

}  // namespace

TEST(Clock, ComparesTheHhmmssNumbers) {
    struct Case {
        const char* instrument;
        const char* pc;
        bool needsSetting;
    } cases[] = {
        {"10:16:3005/03/24", "10:15:40", false},  // 90 apart
        {"10:17:0005/03/24", "10:15:40", true},   // 160 apart
        {"10:16:4005/03/24", "10:15:40", false},  // exactly 100 apart
        {"11:00:1005/03/24", "10:59:50", true},   // 20 s, but 4060 apart as numbers
        {"10:15:4006/03/24", "10:15:40", true},   // another day
        {"10:15:4005/03/23", "10:15:40", true},   // another year
        {"ab:cd:ef05/03/24", "10:15:40", true},   // no valid time
        {"25:00:0005/03/24", "10:15:40", true},  {"        05/03/24", "10:15:40", true},
        {"10:15:4005/03", "10:15:40", true},  // short block
    };
    // 110010 minus 105950 is 4060, so 20 real seconds across an hour boundary still need setting,
    // while 101640 minus 101540 is exactly 100 and does not.
    for (const Case& c : cases) {
        EXPECT_EQ(ClockNeedsSetting(c.instrument, at(c.pc)), c.needsSetting)
            << c.instrument << " vs " << c.pc;
    }
}

TEST(Clock, WrittenTextIsWhatTheInstrumentShows) {
    const QDateTime pc(QDate(2024, 3, 5), QTime(9, 7, 3));
    const QByteArray text = ClockText(pc);
    EXPECT_EQ(text, "09:07:0305/03/24");
    ASSERT_EQ(text.size(), 16);
    const auto parsed = ParseClockText(text);
    ASSERT_TRUE(parsed);
    // 09:07:03 becomes the number 90703, and the date keeps its digits without the slashes.
    EXPECT_EQ(parsed->timeNumber, 90703);
    EXPECT_EQ(parsed->date, "050324");
    EXPECT_FALSE(ClockNeedsSetting(text, pc));
}
