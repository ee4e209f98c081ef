/*
 * Tests range checking of typed values. CheckRange trims the text and classifies it as inside the
 * inclusive min to max, outside it, or not numeric. Hidden fields always pass. ValidateRange
 * reports a failure to the user as a critical message built from session texts.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "settings/ValidateRange.h"

TEST(ValidateRange, Verdicts) {
    struct Case {
        const char* text;
        double min, max;
        bool visible;
        RangeVerdict verdict;
    } cases[] = {
        {"5", 0, 10, true, RangeVerdict::Ok},
        {" 10 ", 0, 10, true, RangeVerdict::Ok},
        {"0", 0, 10, true, RangeVerdict::Ok},
        {"9.999", 1, 9.999, true, RangeVerdict::Ok},
        {"10", 1, 9.999, true, RangeVerdict::OutOfRange},
        {"-0.5", 0, 10, true, RangeVerdict::OutOfRange},
        {"abc", 0, 10, true, RangeVerdict::NotNumeric},
        {"", 0, 10, true, RangeVerdict::NotNumeric},
        {"abc", 0, 10, false, RangeVerdict::Ok},
        {"99", 0, 10, false, RangeVerdict::Ok},
    };
    // Focus is asked for only on out-of-range values, not on non-numeric ones.
    for (const Case& c : cases) {
        const RangeCheck check = CheckRange(c.text, c.min, c.max, c.visible);
        EXPECT_EQ(check.verdict, c.verdict) << c.text;
        EXPECT_EQ(check.wantsFocus(), c.verdict == RangeVerdict::OutOfRange) << c.text;
    }
    // An optional decimal separator lets "2,5" parse as 2.5.
    EXPECT_TRUE(CheckRange("2,5", 2, 3, true, ",").ok());
    EXPECT_EQ(CheckRange("12", 0, 10).describe("12"), "12 is outside 0 to 10");
}

TEST(ValidateRange, FailureShowsTheValidationMessage) {
    TestSession s;
    s->Texts.set("TxtMsg_013", "Wrong value");
    s->Texts.set("TxtMsg_042", "Settings");
    EXPECT_TRUE(ValidateRange(*s, "7", 0, 10));
    EXPECT_TRUE(s.ui.messages.isEmpty());
    // The message text and title come from TxtMsg_013 and TxtMsg_042.
    EXPECT_FALSE(ValidateRange(*s, "11", 0, 10));
    ASSERT_EQ(s.ui.messages.size(), 1);
    EXPECT_EQ(s.ui.messages[0].text, "Wrong value");
    EXPECT_EQ(s.ui.messages[0].title, "Settings");
    EXPECT_EQ(s.ui.messages[0].icon, MessageIcon::Critical);
}
