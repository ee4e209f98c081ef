/*
 * Checks the pure chart helpers: the encoding and decoding of per-quantity min and max limits as
 * instrument bytes, and the parsing and formatting of values at a quantity's scale. It also covers
 * the bits in ActiveChartsType that switch charts on, and the per-kind box, caption and default
 * tables. contextOf builds a QuantityContext for a kind with CO, SO2 and NO2 as the three sensor
 * names, which the captions then show.
 */
#include <gtest/gtest.h>

#include "instrument/InstrumentOfKind.h"
#include "layouts/ChartCodecs.h"

namespace {

QuantityContext contextOf(InstrumentKind kind, const char* firmware = "5.9.7") {
    QuantityContext c;
    c.instrument = InstrumentOfKind(kind, firmware);
    c.tox1 = "CO";
    c.tox2 = "SO2";
    c.tox3 = "NO2";
    return c;
}

}  // namespace

TEST(ChartLimitsCodec, EncodesAsTheInstrumentStoresThem) {
    const QuantityCatalogue catalogue(contextOf(InstrumentKind::QB70));
    ChartLimitsType limits{};
    // -5 typed for Tgas, 4000.0 for NOx (both scale 10).
    limits[12].min = *ParseChartValue("-5", catalogue.QuantityScale(12));
    limits[3].max = *ParseChartValue("4000.0", catalogue.QuantityScale(3));
    EXPECT_EQ(limits[12].min, -50);
    EXPECT_EQ(limits[3].max, 40000);
    // Each quantity takes four bytes, a min word then a max word, stored little-endian as value +
    // 32768. Tgas at index 12 therefore starts at byte 48, and -50 + 32768 = 32718 gives the bytes
    // 206 and 127.
    const QByteArray bytes = EncodeChartLimits(limits, 0, 32);
    ASSERT_EQ(bytes.size(), 128);
    EXPECT_EQ(quint8(bytes.at(48)), 206);
    EXPECT_EQ(quint8(bytes.at(49)), 127);
    // The NOx max is bytes 14 and 15, the second word of entry 3. The 40000 typed was stored as
    // 30000, and that value was written back into limits.
    EXPECT_EQ(quint8(bytes.at(14)) | quint8(bytes.at(15)) << 8, 30000 + 32768);
    EXPECT_EQ(limits[3].max, 30000);  // what is shown is what was sent
    EXPECT_EQ(FormatChartValue(limits[3].max, 10), "3000.0");

    ChartLimitsType back{};
    DecodeChartLimits(bytes, 0, 32, back);
    // Decoding the bytes gives back the limits as the encoder left them, clamped value included.
    EXPECT_EQ(back, limits);
}

TEST(ChartLimitsCodec, OutOfRangeBecomes30000ForEveryQuantity) {
    ChartLimitsType limits{};
    limits[33] = {-40000, 32767};
    limits[39] = {-32767, 99999};
    // Encoding from quantity 32 for 8 entries gives 32 bytes. Values such as -40000 and 99999
    // become 30000, whether they are a min or a max, while -32767 and 32767 stay.
    const QByteArray bytes = EncodeChartLimits(limits, 32, 8);
    ASSERT_EQ(bytes.size(), 32);
    EXPECT_EQ(limits[33], (ChartLimit{30000, 32767}));
    EXPECT_EQ(limits[39], (ChartLimit{-32767, 30000}));
    ChartLimitsType back{};
    DecodeChartLimits(bytes, 32, 8, back);
    EXPECT_EQ(back[33], limits[33]);
    EXPECT_EQ(back[39], limits[39]);
    // Byte 28 is the min of the eighth entry, quantity 39.
    EXPECT_EQ(quint8(bytes.at(28)), 1);  // -32767 + 32768, no wrapped bytes
}

TEST(ChartLimitsCodec, EveryStoredWordRoundTrips) {
    QByteArray bytes;
    // One word every 257 from 1, so both bytes of the word vary; the first 64 words fill the 128
    // bytes of 32 entries.
    for (int w = 1; w < 65536; w += 257) {
        bytes.append(char(w & 0xFF)).append(char(w >> 8));
    }
    bytes = bytes.left(128);
    ChartLimitsType limits{};
    DecodeChartLimits(bytes, 0, 32, limits);
    // Decoding and encoding again leaves each of these words unchanged.
    EXPECT_EQ(EncodeChartLimits(limits, 0, 32), bytes);
}

TEST(ChartValues, FormatAndParseByScale) {
    // The scale sets the decimals shown: 100 gives two, 1000 three and 1 none.
    EXPECT_EQ(FormatChartValue(512, 100), "5.12");
    EXPECT_EQ(FormatChartValue(7000, 1000), "7.000");
    EXPECT_EQ(FormatChartValue(-3, 1), "-3");
    // Parsing accepts a comma as the decimal point and trims spaces. It returns no value for empty
    // text, for non-numbers and for a number as large as 1e300.
    EXPECT_EQ(ParseChartValue("5,12", 100), 512);
    EXPECT_EQ(ParseChartValue(" 7 ", 1000), 7000);
    EXPECT_FALSE(ParseChartValue("", 1));
    EXPECT_FALSE(ParseChartValue("abc", 10));
    EXPECT_FALSE(ParseChartValue("1e300", 10));
}

TEST(ActiveChartsBits, OneChartStaysOn) {
    struct Case {
        InstrumentKind kind;
        ActiveChartsType before;
        ActiveChartsType after;
    } cases[] = {
        {InstrumentKind::QB70, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        {InstrumentKind::QB70p, {0, 0, 0, 0xFC, 0xFF}, {1, 0, 0, 0xFC, 0xFF}},
        {InstrumentKind::PressureMeter, {0, 0, 0, 0, 0x80}, {0, 16, 0, 0, 0x80}},
        {InstrumentKind::QB70, {0, 0, 0, 2, 0}, {0, 0, 0, 2, 0}},
        {InstrumentKind::QB70, {0, 0, 4, 0, 0}, {0, 0, 4, 0, 0}},
    };
    for (const Case& c : cases) {
        ActiveChartsType active = c.before;
        // When none of the kind's charts is on, one is switched on: bit 0 of byte 0 for the QB70
        // and the QB70p, bit 4 of byte 1 for the pressure meter. The set bits in bytes 3 and 4 of
        // the QB70p case, and bit 7 of byte 4 for the pressure meter, do not count as a chart on.
        // Bit 1 of byte 3 and bit 2 of byte 2 do count on the QB70.
        EnsureOneChartOn(c.kind, active);
        EXPECT_EQ(active, c.after);
    }
}

TEST(ActiveChartsBits, PressureMeterBoxesUseTheirQuantityBits) {
    const std::vector<int> boxes = ChartQuantities(InstrumentKind::PressureMeter);
    ASSERT_EQ(boxes.size(), 10u);
    struct Case {
        int box;
        int byte;
        int bit;
    } cases[] = {{0, 1, 5}, {1, 1, 6}, {2, 1, 4}, {3, 2, 0}, {4, 2, 1},
                 {5, 4, 4}, {6, 4, 6}, {7, 4, 7}, {8, 3, 1}, {9, 1, 7}};
    for (const Case& c : cases) {
        ActiveChartsType active{};
        // Each pressure meter box owns one bit, so switching it on and off again leaves all five
        // bytes zero.
        SetChartOn(active, boxes[c.box], true);
        ActiveChartsType expected{};
        expected[c.byte] = quint8(1 << c.bit);
        EXPECT_EQ(active, expected) << "box " << c.box;
        EXPECT_TRUE(ChartOn(active, boxes[c.box]));
        SetChartOn(active, boxes[c.box], false);
        EXPECT_EQ(active, ActiveChartsType{});
    }
}

TEST(ChartWindowTables, BoxesAndCaptionsPerKind) {
    // Only the three known kinds have boxes; Unknown has none.
    EXPECT_EQ(ChartQuantities(InstrumentKind::QB70).size(), 26u);
    EXPECT_EQ(ChartQuantities(InstrumentKind::QB70p).size(), 39u);
    EXPECT_TRUE(ChartQuantities(InstrumentKind::Unknown).empty());
    EXPECT_EQ(ChartPageCount(InstrumentKind::PressureMeter), 2);
    EXPECT_EQ(ChartPageCount(InstrumentKind::QB70), 4);
    EXPECT_EQ(ChartPageCount(InstrumentKind::QB70p), 5);

    // Captions follow the context's sensor names. At firmware 6.0.1 the emission boxes read ECO,
    // ENOx, ESO2 and ENO2, while at 5.9.9 box 8 still carries its unit.
    const QStringList plus = ChartBoxCaptions(contextOf(InstrumentKind::QB70p, "6.0.1"));
    ASSERT_EQ(plus.size(), 39);
    EXPECT_EQ(plus[2], "CO");
    EXPECT_EQ(plus[8], "ECO");
    EXPECT_EQ(plus[9], "ENOx");
    EXPECT_EQ(plus[26], "SO2");
    EXPECT_EQ(plus[30], "ESO2");
    EXPECT_EQ(plus[31], "NO2");
    EXPECT_EQ(plus[35], "ENO2");
    EXPECT_EQ(plus[38], "T dew");
    const QStringList old = ChartBoxCaptions(contextOf(InstrumentKind::QB70p, "5.9.9"));
    EXPECT_EQ(old[8], "CO [g/GJ]");
    EXPECT_EQ(ChartBoxCaptions(contextOf(InstrumentKind::QB70)).size(), 26);
    EXPECT_EQ(ChartBoxCaptions(contextOf(InstrumentKind::PressureMeter)).at(7), "PressCor");
}

TEST(ChartDefaults, LimitsAndSwitches) {
    ChartLimitsType limits{};
    limits[35] = {7, 7};
    // Defaults are set only for the quantities of the catalogue's kind. The QB70 leaves 32 to 39
    // as they were, and the QB70p then sets its own range for 26 as well as for 36 and 39.
    SetDefaultChartLimits(QuantityCatalogue(contextOf(InstrumentKind::QB70)), limits);
    EXPECT_EQ(limits[0], (ChartLimit{0, 1000}));  // 10 % at scale 100
    EXPECT_EQ(limits[15], (ChartLimit{0, 7000}));
    EXPECT_EQ(limits[26], (ChartLimit{0, 1}));
    EXPECT_EQ(limits[35], (ChartLimit{7, 7}));  // the QB70 has no 32-39
    SetDefaultChartLimits(QuantityCatalogue(contextOf(InstrumentKind::QB70p)), limits);
    EXPECT_EQ(limits[26], (ChartLimit{0, 30}));
    EXPECT_EQ(limits[36], (ChartLimit{0, 5000}));
    EXPECT_EQ(limits[39], (ChartLimit{0, 1000}));
    // The default switch bytes differ by kind and use the same five-byte layout as
    // EnsureOneChartOn and SetChartOn.
    EXPECT_EQ(DefaultActiveCharts(InstrumentKind::QB70), (ActiveChartsType{15, 48, 82, 0, 7}));
    EXPECT_EQ(DefaultActiveCharts(InstrumentKind::PressureMeter),
              (ActiveChartsType{0, 48, 2, 0, 80}));
}
