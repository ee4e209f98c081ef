#include <gtest/gtest.h>

#include "TestSupport.h"
#include "session/Identification.h"

TEST(Identification, ReplyFillsTheSession) {
    TestSession s;
    s->instrument.family = "QB70";
    ASSERT_TRUE(ApplyIdentification(*s, QByteArray("\x28\x3B\x30\x07\x07", 5)));
    EXPECT_EQ(s->instrument.type, 40);
    EXPECT_EQ(s->instrument.firmware, "5.9.7");
    EXPECT_EQ(s->instrument.family, "QB70p");
    EXPECT_TRUE(s->instrument.flagNOxOrPress2);
    EXPECT_TRUE(s->instrument.flagHumidity);

    // Type 3 keeps the family of the last instrument; option bits other than 5
    // and 4 change no flag.
    ASSERT_TRUE(ApplyIdentification(*s, QByteArray("\x03\x0F\xCF\x00\x00", 5)));
    EXPECT_EQ(s->instrument.type, 3);
    EXPECT_EQ(s->instrument.firmware, "0.15");
    EXPECT_EQ(s->instrument.family, "QB70p");
    EXPECT_FALSE(s->instrument.flagNOxOrPress2);
    EXPECT_FALSE(s->instrument.flagHumidity);

    // A short reply leaves everything as it was.
    EXPECT_FALSE(ApplyIdentification(*s, QByteArray("\x15\x3C", 2)));
    EXPECT_EQ(s->instrument.type, 3);
    EXPECT_EQ(s->instrument.firmware, "0.15");
}
