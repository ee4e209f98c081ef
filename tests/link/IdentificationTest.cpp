/*
 * Checks how the five-byte identification reply becomes a firmware text, a model family and name,
 * and option flags in the session, and how firmware versions are compared. ApplyIdentification
 * writes straight into the session. The last test therefore reuses one session to show what a
 * second reply changes and what a short reply leaves alone.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "link/Identification.h"

TEST(Identification, FirmwareVersionText) {
    struct Case {
        int v, w;
        const char* text;
    } cases[] = {
        {56, 2, "5.6.2"}, {60, 1, "6.0.1"}, {20, 0, "2.0.0"}, {59, 12, "5.9.12"},
        {7, 9, "0.07"},   {15, 0, "0.15"},  {19, 3, "0.19"},
    };
    // Codes from 20 up give v/10, v%10 and w, so 59,12 becomes 5.9.12; below 20 the result is "0."
    // followed by v in two digits, and w is ignored.
    for (const Case& c : cases) {
        EXPECT_EQ(FirmwareVersionFromCode(c.v, c.w), c.text) << c.v << "," << c.w;
    }
}

TEST(Identification, ModelFamilyAndName) {
    struct Case {
        int type;
        const char* family;
        const char* name;
    } cases[] = {
        {0, "QB70", "QB70"},
        {1, "QB70", "R4100"},
        {2, "QB70", "Q-TARN 12"},
        {20, "QB70", "Baroxa"},
        {255, "QB70", "???"},
        {4, "QB70p", "QB70 II"},
        {5, "QB70p", "R4100 II"},
        {6, "QB70p", "Pyrana TR9"},
        {21, "QB70p", "Baroxa II"},
        {40, "QB70p", "QB70 plus"},
        {41, "QB70p", "QB70 plus Test"},
        {42, "QB70p", "R4300"},
        {43, "QB70p", "QB70 plus"},
        {44, "QB70p", "QB70 plus"},
        {3, "previous", "QB70 TEST"},
        {45, "previous", "???"},
    };
    for (const Case& c : cases) {
        // Type 3 and the unknown type 45 keep the family passed in; 255 still maps to QB70 but has
        // no known name.
        EXPECT_EQ(ModelFamilyForType(c.type, "previous"), c.family) << c.type;
        EXPECT_EQ(DeviceModelName(c.type), c.name) << c.type;
    }
    // With no previous family, type 3 gives an empty family.
    EXPECT_EQ(ModelFamilyForType(3, QString()), QString());
}

TEST(Identification, VersionAtLeast) {
    struct Case {
        const char* a;
        const char* b;
        bool atLeast;
    } cases[] = {
        {"5.9.7", "5.9.3", true}, {"5.6.2", "5.7.0", false}, {"6.0.0", "6.0.1", false},
        {"5.6.2", "5.6.2", true}, {"6.0.1", "5.9.7", true},  {"5.6.12", "5.7.0", true},
        {"", "5.6.2", false},     {"0.15", "5.4.0", false},
    };
    // VersionWeight reads the parts as hundreds, tens and units, so 5.6.12 weighs 500+60+12 = 572
    // and passes 5.7.0 at 570; an empty version is never at least another one.
    for (const Case& c : cases) {
        EXPECT_EQ(VersionAtLeast(c.a, c.b), c.atLeast) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(VersionWeight("5.6.2"), 562);
    EXPECT_EQ(VersionWeight("6.0.1"), 601);
}

TEST(Identification, ReplyFillsTheSession) {
    TestSession s;
    s->ModelFamily = "QB70";
    // 0x28 is 40, the device type, and the option byte 0x30 has bits 5 and 4 set, which turns both
    // flags on.
    ASSERT_TRUE(ApplyIdentification(*s, QByteArray("\x28\x3B\x30\x07\x07", 5)));
    EXPECT_EQ(s->DeviceType, 40);
    EXPECT_EQ(s->FirmwareVersion, "5.9.7");
    EXPECT_EQ(s->ModelFamily, "QB70p");
    EXPECT_TRUE(s->FlagNOxOrPress2);
    EXPECT_TRUE(s->FlagHumidity);

    // Type 3 keeps the family of the last instrument; option bits other than 5
    // and 4 change no flag.
    ASSERT_TRUE(ApplyIdentification(*s, QByteArray("\x03\x0F\xCF\x00\x00", 5)));
    EXPECT_EQ(s->DeviceType, 3);
    EXPECT_EQ(s->FirmwareVersion, "0.15");
    EXPECT_EQ(s->ModelFamily, "QB70p");
    // 0xCF leaves bits 5 and 4 clear, so both flags go back off.
    EXPECT_FALSE(s->FlagNOxOrPress2);
    EXPECT_FALSE(s->FlagHumidity);

    // A short reply leaves everything as it was.
    EXPECT_FALSE(ApplyIdentification(*s, QByteArray("\x15\x3C", 2)));
    EXPECT_EQ(s->DeviceType, 3);
    EXPECT_EQ(s->FirmwareVersion, "0.15");
}
