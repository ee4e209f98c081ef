/*
 * Checks the helpers that turn raw identification data into text and kinds. Firmware codes become
 * version strings and type codes become families and model names. Version strings become
 * comparable weights, an identification reply becomes an updated Instrument, and a type with a
 * family becomes an InstrumentKind. Each test lists its cases as a small table and streams the
 * failing input after the check.
 */
#include <gtest/gtest.h>

#include "instrument/Instrument.h"

// Codes of 20 and up give three parts: the tens and units of v, then w, so 56 and 2 give 5.6.2.
// Below 20 the text is 0. followed by two digits of v, and w is dropped, so 7 and 9 give 0.07.
TEST(Instrument, FirmwareVersionText) {
    struct Case {
        int v, w;
        const char* text;
    } cases[] = {
        {56, 2, "5.6.2"}, {60, 1, "6.0.1"}, {20, 0, "2.0.0"}, {59, 12, "5.9.12"},
        {7, 9, "0.07"},   {15, 0, "0.15"},  {19, 3, "0.19"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirmwareVersionFromCode(c.v, c.w), c.text) << c.v << "," << c.w;
    }
}

TEST(Instrument, ModelFamilyAndName) {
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
        EXPECT_EQ(ModelFamilyForType(c.type, "previous"), c.family) << c.type;
        EXPECT_EQ(DeviceModelName(c.type), c.name) << c.type;
    }
    // With an empty fallback, a type without a family gives an empty family.
    EXPECT_EQ(ModelFamilyForType(3, QString()), QString());
}

TEST(Instrument, VersionAtLeast) {
    struct Case {
        const char* a;
        const char* b;
        bool atLeast;
    } cases[] = {
        {"5.9.7", "5.9.3", true}, {"5.6.2", "5.7.0", false}, {"6.0.0", "6.0.1", false},
        {"5.6.2", "5.6.2", true}, {"6.0.1", "5.9.7", true},  {"5.6.12", "5.7.0", true},
        {"", "5.6.2", false},     {"0.15", "5.4.0", false},
    };
    for (const Case& c : cases) {
        // VersionAtLeast compares weights, not parts: 5.6.12 weighs 500 + 60 + 12 = 572 against
        // 570 for 5.7.0, so it counts as at least; an empty string never does.
        EXPECT_EQ(VersionAtLeast(c.a, c.b), c.atLeast) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(VersionWeight("5.6.2"), 562);
    EXPECT_EQ(VersionWeight("6.0.1"), 601);
}

TEST(Instrument, IdentificationReplyKeepsTheSerialAndAnUnknownTypesFamily) {
    const Instrument before{.type = 40,
                            .family = "QB70p",
                            .firmware = "6.0.1",
                            .flagNOxOrPress2 = true,
                            .flagHumidity = true,
                            .serialNumber = "12345678",
                            .serialPrefix = "40"};
    // The reply sets the type, the family and the firmware, and clears flagNOxOrPress2. The
    // humidity flag, the serial and its prefix stay as they were before.
    const auto known = IdentifiedInstrument(QByteArray("\x00\x0F\x10\x00\x00", 5), before);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->type, 0);
    EXPECT_EQ(known->family, "QB70");
    EXPECT_EQ(known->firmware, "0.15");
    EXPECT_FALSE(known->flagNOxOrPress2);
    EXPECT_TRUE(known->flagHumidity);
    EXPECT_EQ(known->serialNumber, "12345678");
    EXPECT_EQ(known->serialPrefix, "40");
    EXPECT_EQ(known->kind(), InstrumentKind::QB70);
    EXPECT_EQ(known->modelName(), "QB70");

    const auto unknown = IdentifiedInstrument(QByteArray("\x2D\x3C\x20\x00\x01", 5), before);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->family, "QB70p");
    EXPECT_EQ(unknown->firmware, "6.0.1");
    EXPECT_EQ(unknown->modelName(), "???");
    // A reply of four bytes yields no instrument.
    EXPECT_FALSE(IdentifiedInstrument(QByteArray(4, '\0'), before));
}

TEST(Instrument, KindFollowsTypeTwentyOneThenFamily) {
    struct Case {
        int type;
        const char* family;
        InstrumentKind kind;
    } cases[] = {
        {21, "QB70", InstrumentKind::PressureMeter}, {21, "", InstrumentKind::PressureMeter},
        {40, "QB70p", InstrumentKind::QB70p},        {0, "QB70", InstrumentKind::QB70},
        {99, "", InstrumentKind::Unknown},           {20, "Baroxa", InstrumentKind::Unknown},
    };
    // Type 21 makes a pressure meter whatever the family; otherwise only the family decides, so
    // family Baroxa is Unknown although type 20 is named Baroxa.
    for (const Case& c : cases) {
        const Instrument i{.type = quint8(c.type), .family = c.family};
        EXPECT_EQ(i.kind(), c.kind) << c.type << " " << c.family;
        EXPECT_EQ(InstrumentKindOf(quint8(c.type), c.family), c.kind);
    }
}

TEST(Instrument, StatusBarTexts) {
    Instrument i{.type = 40, .firmware = "5.6.1", .serialNumber = "123456", .serialPrefix = "40"};
    // The model text is the name for the type, a comma, two spaces and vers. with the firmware;
    // the unset family plays no part.
    EXPECT_EQ(IdentityModelText(i), "QB70 plus,  vers. 5.6.1");
    EXPECT_EQ(IdentitySerialText(i), "40123456");
    // With firmware 5.6.1 the serial text carries the prefix, and with 5.6.2 it drops it.
    i.firmware = "5.6.2";
    EXPECT_EQ(IdentitySerialText(i), "123456");
}
