/*
 * Tests DecodeSettings, which turns a SettingsImage of raw instrument memory into an
 * AnalyzerSettings record for a given family and firmware, and SettingsReads, the list of reads
 * that fills such an image. sampleImage writes every field through the helpers below into the
 * config block, hardware flags and EEPROM areas. Each test decodes that image under a different
 * family to show which fields a family reads, how values are shifted or clamped, and what falls
 * back when a value is out of range. kToday stands in for the clock when a sensor record holds no
 * production date.
 */
#include <gtest/gtest.h>

#include "link/Conversions.h"
#include "settings/SettingsCodecs.h"
#include "settings/SettingsImage.h"

namespace {

// Fixed date passed to DecodeSettings, so the fallback for a missing production date is the same
// on every run.
const QDate kToday(2024, 8, 20);

// Stores a 16-bit word through WordToBytes2, the same byte order the decoder expects.
void putWord(SettingsImage& image, quint16 address, quint16 value) {
    image.put(kAreaEeprom, address, WordToBytes2(value));
}

// The value is cut to one byte by the char conversion, so only values from 0 to 255 are meant
// here.
void putByte(SettingsImage& image, quint8 area, quint16 address, int value) {
    image.put(area, address, QByteArray(1, char(value)));
}

// One image holding every field, including the ones only "QB70p" reads.
SettingsImage sampleImage() {
    SettingsImage image;
    image.put(kAreaConfigBlock, 0,
              QByteArray::fromHex("00 19 00 00 05 00 00 4B 96 00 01 02 0F 00 00 00"));
    putByte(image, kAreaEeprom, 782, 2);
    putByte(image, kAreaEeprom, 788, 2);
    putByte(image, kAreaHardwareFlags, 0, 0xB5);
    // Eight averaging entries start at 384, and three more at 1104 are read only by "QB70p", which
    // gives the eleven entries checked below.
    image.put(kAreaEeprom, 384, QByteArray::fromHex("0102030405060708"));
    // The words at 392 and 394 are the two factors that a "QB70" reads as its CO and NOx factors.
    putWord(image, 392, 1250);
    putWord(image, 394, 2056);
    image.put(kAreaEeprom, 1104, QByteArray::fromHex("090A0B"));
    putByte(image, kAreaEeprom, 1182, 3);
    for (int i = 0; i < 6; ++i) {
        // Six factor words from 1088, holding 1001 to 1006, are what a "QB70p" reads as CO, NO,
        // NO2, SO2, H2S and NOx.
        putWord(image, quint16(1088 + 2 * i), quint16(1001 + i));
    }
    // Ten serial characters, of which "QB70p" keeps all ten and "QB70" only the last eight, while
    // both report "00" as the prefix.
    image.put(kAreaEeprom, 404, "0012345678");
    putWord(image, 575, 950);
    putByte(image, kAreaEeprom, 578, 9);
    putByte(image, kAreaEeprom, 581, 4);
    // The high bit is set on purpose: "QB70p" removes it and reads 4000, while "QB70" keeps the
    // raw word.
    putWord(image, 582, 0x8000 + 4000);
    putWord(image, 712, 321);
    putByte(image, kAreaEeprom, 750, 0xAA);
    // Four sensor records of six bytes each, one per slot, which matches the 758 read of two
    // blocks in SettingsReads.
    image.put(kAreaEeprom, 758,
              QByteArray::fromHex("0100000082 00"
                                  "0200000081 05"
                                  "03000000FF 07"
                                  "0400000000 0B"));
    image.put(kAreaEeprom, 1183, QByteArray::fromHex("00A08F 0188AF 0210A7"));
    return image;
}

}  // namespace

TEST(DecodeSettings, QB70pReadsItsOwnFields) {
    const AnalyzerSettings s =
        DecodeSettings(sampleImage(), {.family = "QB70p", .firmware = "5.9.7"}, kToday);
    EXPECT_EQ(s.Contrast, 0x19);
    EXPECT_EQ(s.ModeFlags, 0x05);
    EXPECT_TRUE(s.FixedO2Reference && s.CalibrationLock && !s.Onorm);
    EXPECT_EQ(s.ResolutionFlags, 0x4B);
    EXPECT_TRUE(s.HiResTox4);
    EXPECT_EQ(s.FunctionFlags, 0x96);
    EXPECT_TRUE(s.PressureRangeHigh);
    EXPECT_EQ(s.PrintoutFormat, (std::array<quint8, 3>{0, 1, 2}));
    EXPECT_EQ(s.BacklightOffDelay, 15);
    EXPECT_EQ(s.Backlight, 2);
    EXPECT_EQ(s.NewDisplay, 0);  // only 1 means the new display
    EXPECT_EQ(s.HardwareFlags, 0xB5);
    EXPECT_TRUE(s.USDateFormat && s.NOxOrPress2Sensor && s.HumiditySensor && s.PumpOff);
    EXPECT_EQ(s.AveragingTime, (std::array<quint8, 11>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(s.BatteryType, 3);
    const PpmToMgFactors& f = s.PpmToMgFactor;
    EXPECT_EQ(std::vector<int>({f.CO, f.NO, f.NO2, f.SO2, f.H2S, f.NOx}),
              std::vector<int>({1001, 1002, 1003, 1004, 1005, 1006}));
    EXPECT_EQ(s.SerialNumber, "0012345678");
    EXPECT_EQ(s.SerialPrefix, "00");
    // 950 is returned unchanged here; the settings form shows it as "95.0" (see MainSettingsTest).
    EXPECT_EQ(s.NOinNOx, 950);
    EXPECT_EQ(s.MenuLanguage, 0);  // 9 is past the list of a "QB70p"
    EXPECT_EQ(s.CORangeIndex, 4);
    EXPECT_EQ(s.COSensorLimit, 4000);
    EXPECT_EQ(s.ReportCounter, 321);
    EXPECT_EQ(s.CalibrationStatus, 0xAA);
    EXPECT_EQ(s.SensorRecords[1].Serial, 2u);
    EXPECT_EQ(s.SensorRecords[1].TypeCode, 5);
    EXPECT_EQ(s.SensorRecords[1].Month, 12);
    EXPECT_EQ(s.SensorRecords[1].Year, 2009);
    // The third record's date byte is FF, which means no date, so the month is taken from kToday.
    EXPECT_EQ(s.SensorRecords[2].Month, 8);  // no date: today
    EXPECT_EQ(s.SensorRecords[3].Year, 2023);
    EXPECT_EQ(s.SlotRange[1].Code, 0);
    EXPECT_EQ(s.SlotRange[1].Range, 4000);
    EXPECT_EQ(s.SlotRange[2].Code, 1);
    EXPECT_EQ(s.SlotRange[2].Range, 12168);
    // Three slot range entries of three bytes each start at 1183, for slots 1 to 3.
    EXPECT_EQ(s.SlotRange[3].Range, 10000);
}

TEST(DecodeSettings, QB70IgnoresTheQB70pFields) {
    const AnalyzerSettings s =
        DecodeSettings(sampleImage(), {.family = "QB70", .firmware = "0.15"}, kToday);
    EXPECT_EQ(s.PpmToMgFactor.CO, 1250);
    EXPECT_EQ(s.PpmToMgFactor.NOx, 2056);
    EXPECT_EQ(s.PpmToMgFactor.NO, 0);
    EXPECT_EQ(s.AveragingTime[8], 0);
    EXPECT_EQ(s.BatteryType, 0);
    EXPECT_EQ(s.COSensorLimit, 0x8000 + 4000);  // no offset
    EXPECT_EQ(s.MenuLanguage, 9);
    EXPECT_EQ(s.SlotRange[1].Range, 0);
    // PressureRangeHigh depends on the firmware as well as on the family.
    EXPECT_FALSE(s.PressureRangeHigh);  // firmware below 5.4.1
    // The same ten stored characters come back as eight here, without the leading "00".
    EXPECT_EQ(s.SerialNumber, "12345678");
    EXPECT_EQ(s.SerialPrefix, "00");
}

TEST(DecodeSettings, MenuLanguageFallsBackPastTheList) {
    // Each case gives the stored byte and the value read back: "QB70" keeps up to 9, "QB70p" up to
    // 6, and an unknown family falls to 0 at 10.
    struct Case {
        const char* family;
        int stored, read;
    } cases[] = {
        {"QB70", 9, 9}, {"QB70", 10, 0}, {"QB70p", 6, 6}, {"QB70p", 7, 0}, {"", 10, 0},
    };
    for (const Case& c : cases) {
        // An otherwise empty image isolates the language byte at 578.
        SettingsImage image;
        putByte(image, kAreaEeprom, 578, c.stored);
        EXPECT_EQ(
            DecodeSettings(image, {.family = c.family, .firmware = "5.9.7"}, kToday).MenuLanguage,
            c.read)
            << c.family << " " << c.stored;
    }
}

TEST(DecodeSettings, ReadsComeInTheInstrumentsOrder) {
    QStringList order;
    for (const SettingsRead& r : SettingsReads()) {
        // Each read is written as area@address x blocks, with "p" when only "QB70p" performs it,
        // so the order and every field are compared in one string.
        order << QStringLiteral("%1@%2x%3%4")
                     .arg(r.area)
                     .arg(r.address)
                     .arg(r.blocks)
                     .arg(r.qb70pOnly ? "p" : "");
    }
    EXPECT_EQ(order.join(' '),
              "21@0x1 18@782x1 18@788x1 20@0x1 18@384x1 18@1104x1p 18@1182x1p 18@1088x1p "
              "18@404x1 18@575x1 18@712x1 18@750x1 18@758x2 18@1183x1");
}
