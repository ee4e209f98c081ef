/*
 * Tests the pure encoders and decoders for instrument settings. They cover production date codes,
 * serial numbers and where they are written, the CO sensor limit in each range's unit, ppm-to-mg
 * factors, the four flag bytes, sensor records and slot ranges. Most cases check that encoding
 * gives back what decoding produced, so the settings window can send unedited values without
 * changing them. Results depend on family and firmware passed as designated initialisers, and date
 * decoding depends on a reference date.
 */
#include <gtest/gtest.h>

#include "settings/SettingsCodecs.h"

namespace {

// Fixed reference date, so decoding, and the "no date" code in particular, gives the same result
// on every run.
const QDate kToday(2024, 8, 20);

}  // namespace

// Code 255 means no date and decodes to the reference month, 8/2024.
TEST(DateCode, Decodes) {
    struct Case {
        int code, month, year;
    } cases[] = {
        {255, 8, 2024}, {129, 12, 2009}, {10, 1, 2010},  {13, 1, 2003}, {122, 12, 2012},
        {130, 1, 2013}, {141, 12, 2013}, {254, 5, 2023}, {0, 7, 2023},  {9, 4, 2024},
    };
    for (const Case& c : cases) {
        const MonthYear d = DecodeDateCode(quint8(c.code), kToday);
        EXPECT_EQ(d.month, c.month) << c.code;
        EXPECT_EQ(d.year, c.year) << c.code;
    }
}

TEST(DateCode, Encodes) {
    struct Case {
        int month, year, code;
    } cases[] = {
        {1, 2013, 130}, {7, 2023, 0}, {6, 2023, 255}, {12, 2009, 129}, {5, 2024, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDateCode(c.month, c.year), c.code) << c.month << "/" << c.year;
    }
}

TEST(DateCode, RoundTrips) {
    for (int code = 0; code < 255; ++code) {
        const MonthYear d = DecodeDateCode(quint8(code), kToday);
        EXPECT_EQ(EncodeDateCode(d.month, d.year), code) << code;
    }
    // Every production month the codes can tell apart, except June 2023,
    // whose code means "no date".
    for (QDate m(2003, 1, 1); m <= QDate(2024, 4, 1); m = m.addMonths(1)) {
        if (m == QDate(2023, 6, 1)) {
            continue;
        }
        const MonthYear d = DecodeDateCode(EncodeDateCode(m.month(), m.year()), kToday);
        EXPECT_EQ(QDate(d.year, d.month, 1), m) << m.toString().toStdString();
    }
}

TEST(SerialNumber, DecodesByFirmware) {
    struct Case {
        const char* field;
        const char* firmware;
        const char* serial;
        const char* prefix;
    } cases[] = {
        {"0012345678", "5.6.2", "0012345678", "00"}, {"0012345678", "5.6.1", "12345678", "00"},
        {"A123456789", "5.6.2", "A123456789", ""},   {"1A23456789", "5.6.1", "23456789", ""},
        {"991234____", "0.15", "1234____", "99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SerialNumberFromField(c.field, {.firmware = c.firmware}), c.serial) << c.field;
        EXPECT_EQ(SerialPrefixFromField(c.field), c.prefix) << c.field;
    }
}

TEST(SerialNumber, EncodesTrimmedCutAndPadded) {
    struct Case {
        const char* text;
        const char* firmware;
        int address;
        const char* bytes;
    } cases[] = {
        {" 123 ", "5.9.5", 404, "123_______"},
        {"ABCDEFGHIJKL", "5.9.5", 404, "CDEFGHIJKL"},
        {"123456789", "5.9.4", 406, "23456789"},
        {"0000000", "5.9.4", 406, "0000000_"},
    };
    for (const Case& c : cases) {
        const SerialNumberWrite w = EncodeSerialNumber(c.text, {.firmware = c.firmware});
        EXPECT_EQ(w.address, c.address) << c.text;
        EXPECT_EQ(w.bytes, c.bytes) << c.text;
    }
}

TEST(SerialNumber, RoundTripsThroughTheField) {
    const QByteArray field =
        "0012\xC8"
        "45678";  // one Windows-1250 letter
    for (const char* firmware : {"5.6.1", "5.6.2", "5.9.4", "5.9.5", "6.0.1"}) {
        const SerialNumberWrite w = EncodeSerialNumber(
            SerialNumberFromField(field, {.firmware = firmware}), {.firmware = firmware});
        // The write is placed at offset address - 404 in the field and must reproduce it exactly,
        // including the single non-ASCII byte.
        QByteArray written = field;
        written.replace(w.address - 404, w.bytes.size(), w.bytes);
        EXPECT_EQ(written, field) << firmware;
    }
}

TEST(COSensorLimit, ShownInTheUnitOfTheRange) {
    struct Case {
        int stored, range;
        const char* text;
    } cases[] = {
        {20000, 0, "2000.0"}, {4000, 1, "4000"}, {9900, 2, "99000"},
        {9900, 3, "9.900"},   {4000, 4, "4000"}, {500, 7, "5000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatCOSensorLimit(c.stored, c.range), c.text) << c.range;
    }
    // An optional decimal separator replaces the point.
    EXPECT_EQ(FormatCOSensorLimit(20005, 0, ","), "2000,5");
}

TEST(COSensorLimit, TypedValueConvertsBack) {
    struct Case {
        double typed;
        int range, stored;
    } cases[] = {
        {2000.0, 0, 20000}, {99000, 2, 9900}, {99009, 2, 9900},
        {9.999, 3, 9999},   {4000, 4, 4000},  {1999.6, 1, 2000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeCOSensorLimit(c.typed, c.range), c.stored) << c.typed;
    }
    // Every stored value, including both 16-bit extremes, survives conversion to the shown unit
    // and back in ranges 0 to 5.
    for (int range = 0; range <= 5; ++range) {
        for (int stored : {-32768, -1, 0, 1, 99, 2000, 9999, 32767}) {
            EXPECT_EQ(EncodeCOSensorLimit(COSensorLimitValue(stored, range), range), stored)
                << range << ":" << stored;
        }
    }
}

TEST(COSensorLimit, WordCarriesTheOffsetOnQB70pOnly) {
    // On the plus family the word carries a 0x8000 offset, so word 0 reads back as -32768. Every
    // 16-bit word round-trips for both families.
    EXPECT_EQ(COSensorLimitWord(2000, {.family = "QB70p"}), 0x8000 + 2000);
    EXPECT_EQ(COSensorLimitWord(2000, {.family = "QB70"}), 2000);
    for (quint16 word : {0, 1, 0x7FFF, 0x8000, 0x87D0, 0xFFFF}) {
        for (const char* family : {"QB70", "QB70p"}) {
            EXPECT_EQ(COSensorLimitWord(COSensorLimitFromWord(word, {.family = family}),
                                        {.family = family}),
                      word);
        }
    }
    EXPECT_EQ(COSensorLimitFromWord(0, {.family = "QB70p"}), -32768);
}

TEST(PpmToMgFactor, ThousandthsRoundTrip) {
    // Factors are kept in thousandths, so 2.0564 stores as 2056.
    EXPECT_EQ(EncodePpmToMgFactor(1.25), 1250);
    EXPECT_EQ(EncodePpmToMgFactor(2.0564), 2056);
    for (quint16 stored : {0, 1250, 2056, 3220, 65535}) {
        EXPECT_EQ(EncodePpmToMgFactor(PpmToMgFactorValue(stored)), stored);
    }
}

TEST(FlagBytes, EncodersGiveBackWhatWasDecoded) {
    // Each of the 256 byte values is decoded into booleans and encoded again.
    for (int b = 0; b < 256; ++b) {
        AnalyzerSettings s;
        s.ModeFlags = s.ResolutionFlags = s.FunctionFlags = s.HardwareFlags = quint8(b);
        DecodeFlagBits(s, {.firmware = "5.4.1"});
        EXPECT_EQ(EncodeModeFlags(s), b);
        EXPECT_EQ(EncodeFunctionFlags(s), b);
        // Bit 6 of the hardware byte and bit 7 of the resolution byte are always
        // written 0; the extra toxic channel's bit only on "QB70p".
        EXPECT_EQ(EncodeHardwareFlags(s), b & ~0x40);
        EXPECT_EQ(EncodeResolutionFlags(s, {.family = "QB70p"}), b & 0x7F);
        // The plain family also drops bit 6 of the resolution byte.
        EXPECT_EQ(EncodeResolutionFlags(s, {.family = "QB70"}), b & 0x3F);

        DecodeFlagBits(s, {.firmware = "5.4.0"});  // no high pressure range before 5.4.1
        EXPECT_FALSE(s.PressureRangeHigh);
        // Without the high-pressure range, bit 4 of the function byte encodes as 0.
        EXPECT_EQ(EncodeFunctionFlags(s), b & ~0x10);
    }
}

TEST(FlagBytes, BitsLandWhereTheEditorsExpect) {
    AnalyzerSettings s;
    s.ModeFlags = 0xF8;
    s.Onorm = s.FixedO2Reference = true;
    // The two mode booleans land in bits 0 and 1; the other bits are kept from the stored byte
    // (0xF8 | 0x03).
    EXPECT_EQ(EncodeModeFlags(s), 0xFB);
    s = {};
    s.USDateFormat = s.NOxOrPress2Sensor = s.O2Range25 = true;
    // The three hardware booleans set bits 0, 5 and 7 (0xA1).
    EXPECT_EQ(EncodeHardwareFlags(s), 0xA1);
    s = {};
    s.FunctionFlags = 0x01;
    s.StopPumpOnHold = s.FastPrinter = true;
    // The stored bit 0 is kept, and the two booleans set bits 1 and 7 (0x83).
    EXPECT_EQ(EncodeFunctionFlags(s), 0x83);
}

TEST(SensorRecord, RoundTrips) {
    // Six bytes: a 32-bit little-endian serial, then the date code, then the type code.
    const QByteArray bytes("\x78\x56\x34\x12\x82\x07", 6);
    const SensorRecord r = DecodeSensorRecord(bytes, kToday);
    EXPECT_EQ(r.Serial, 0x12345678u);
    EXPECT_EQ(r.DateCode, 130);
    EXPECT_EQ(r.TypeCode, 7);
    EXPECT_EQ(r.Month, 1);
    EXPECT_EQ(r.Year, 2013);
    EXPECT_EQ(EncodeSensorRecord(r), bytes);

    // No production date: the window shows this month, and sending writes it.
    const SensorRecord undated = DecodeSensorRecord(QByteArray("\0\0\0\0\xFF\x04", 6), kToday);
    EXPECT_EQ(undated.Month, 8);
    EXPECT_EQ(undated.Year, 2024);
    EXPECT_EQ(EncodeSensorRecord(undated).at(4), char(EncodeDateCode(8, 2024)));
}

TEST(SlotRange, EncodesTheRangesTheWindowOffers) {
    const auto r = SlotRangeForValue(100000);
    ASSERT_TRUE(r);
    // 100000 becomes code 2 with 10000 stored as 10000 + 32768 = 0xA710, little-endian.
    EXPECT_EQ(EncodeSlotRange(*r), QByteArray("\x02\x10\xA7", 3));  // 10000 + 32768
    for (int range : {20, 50, 75, 100, 200, 250, 500, 800, 1000, 2000, 3000, 4000, 5000, 10000,
                      20000, 50000, 100000}) {
        const auto record = SlotRangeForValue(range);
        ASSERT_TRUE(record) << range;
        const SlotRangeRecord back = DecodeSlotRange(EncodeSlotRange(*record));
        EXPECT_EQ(back.Code, record->Code);
        EXPECT_EQ(back.Range, record->Range);
        EXPECT_EQ(SlotRangeValue(back), range);
    }
    // Only the listed ranges have an encoding; 1234 gives no record.
    EXPECT_FALSE(SlotRangeForValue(1234));
    EXPECT_EQ(SlotRangeValue({3, 990}), 9900);
}
