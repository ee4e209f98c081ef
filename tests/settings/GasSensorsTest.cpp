/*
 * Tests the gas sensor settings: helpers for E24 resistor values, load resistors, bits, range
 * resolutions, CO variants and production date codes, then the sensor form and how it is sent.
 * SensorInstrument connects a simulated instrument of a given type and firmware, builds a
 * GasSensorForm from the stored settings and the sensor table, and sends it with SendGasSensors.
 * The send tests check the exact write order: the byte at 581, the six-byte record of each slot
 * from 758, the hardware flags at 20@0, then three range bytes per slot from 1183. They also check
 * where a send stops when a value cannot be stored or a write does not read back.
 */
#include <gtest/gtest.h>

#include "session/Connection.h"
#include "settings/AnalyzerSettings.h"
#include "settings/GasSensors.h"
#include "settings/SettingsCodecs.h"
#include "settings/SettingsWriteLog.h"
#include "support/SimInstrument.h"

namespace {

// Builds a SensorTable with one raw comma-separated line for each type code, so each test can keep
// its table short.
SensorTable table(std::initializer_list<std::pair<int, const char*>> lines) {
    SensorTable t;
    for (const auto& [code, line] : lines) {
        t.lines.insert(code, QString::fromLatin1(line));
    }
    return t;
}

// A simulated instrument, connected, with the shipped sensor table.
struct SensorInstrument {
    SimInstrument in;
    SettingsInstrument instrument;
    SensorInstrument(quint8 type, const char* firmware) : in(type, firmware) {
        // Copies the shipped Sensors.tab to the path the session reads from, so the form uses real
        // sensor lines.
        WriteFile(SensorTablePath(in.s()), ReadFile(SOURCE_DIR "/data/Sensors.tab"));
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_TRUE(in.s().IsOnline);
        // The two true flags are passed to SettingsInstrument unchanged, and the layout is built
        // from them.
        instrument = {in.s().instrument, true, true};
        // Counters are cleared after Connect, so WrittenAddresses and frames later hold only what
        // the send produced.
        in.sim->clearCounters();
    }
    GasSensorForm form() {
        return UstawDaneSensorow(in.s().Settings, LoadSlotSensorData(in.s()), instrument);
    }
    SensorSendResult send(const GasSensorForm& form) {
        return SendGasSensors(in.s(), form, BuildGasSensorLayout(instrument));
    }
};

// Each slot's record covers six addresses, and AddressRun includes both ends: slot 0 is 758 to
// 763, slot 1 is 764 to 769.
QStringList sensorRecordWrites(int slots) {
    QStringList addresses;
    for (int slot = 0; slot < slots; ++slot) {
        addresses += AddressRun(18, 758 + 6 * slot, 763 + 6 * slot);
    }
    return addresses;
}

}  // namespace

TEST(GasSensors, E24RoundsToTheNearestValueOfTheSeries) {
    const std::pair<double, const char*> cases[] = {
        {3906.25, "3900"}, {4.7, "4.7"},  {1000, "1000"},    {95, "91"},  // 91 is nearer than 100
        {150, "150"},      {999, "1000"}, {0.0123, "0.012"}, {0, "???"}, {-5, "???"},
        {qQNaN(), "???"},
    };
    for (const auto& [ohm, expected] : cases) {
        EXPECT_EQ(RzSzereguE24(ohm), expected) << ohm;
    }
}

TEST(GasSensors, LoadResistorBySensitivityUnit) {
    struct Case {
        const char* sensitivity;
        const char* unit;
        const char* range;
        const char* resistor;
    } cases[] = {
        {"80", "nA/ppm", "4000", "3900"},    // 1250 / 80 / 4000 * 1e6 = 3906.25
        {"-800", "NA/PPM", "100", "16000"},  // the sign of the sensitivity does not count
        {"100", "uA/21%", "21", "820"},      // 800 ohm
        {"80", "ppm", "100", "---"},        {"abc", "nA/ppm", "100", "???"},
        {"80", "nA/ppm", "0", "???"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RezystorDlaSensora(c.sensitivity, c.unit, c.range), c.resistor) << c.unit;
    }
}

TEST(GasSensors, BitsResolutionsAndCOVariants) {
    // 12 is 0b1100, so bit 2 is set and bit 1 is clear, with bits counted from zero.
    EXPECT_TRUE(ExtractBit(12, 2));
    EXPECT_FALSE(ExtractBit(12, 1));
    EXPECT_EQ(RangeResolution(2000), "0.1ppm");
    EXPECT_EQ(RangeResolution(3000), "1ppm");
    EXPECT_EQ(RangeResolution(100000), "10ppm");
    // A range with no resolution of its own gives an empty string.
    EXPECT_EQ(RangeResolution(4500), "");
    using Options = std::array<bool, 5>;
    // Variant 0 leaves all five CO range options disabled.
    EXPECT_EQ(CORangeOptionsEnabled(0), Options({false, false, false, false, false}));
    EXPECT_EQ(CORangeOptionsEnabled(1), Options({false, false, true, true, false}));
    EXPECT_EQ(CORangeOptionsEnabled(2), Options({true, true, false, false, true}));
    EXPECT_EQ(CORangeOptionsEnabled(3), Options({true, false, false, false, false}));
}

TEST(GasSensors, TypeListsAndSlotDataComeFromTheTable) {
    const SensorTable t = table({
        {0, "---, None, ---, 15"},
        {2, "CO, Carbon monoxide, CO-A 2000ppm, 2, 2000, 10000, ppm, 50, 80, nA/ppm, 2000, 4000"},
        {7, "NO, Nitric oxide, NO-B, 12, 5000, , ppm, , , nA/ppm, 500, 1000"},
    });
    QList<int> coTypes;
    for (const TypeEntry& e : TypeListEntries(t, 1)) {
        coTypes << e.typeCode;
    }
    // Type 0, "None", is offered for slot 1 together with the CO sensor.
    EXPECT_EQ(coTypes, QList<int>({0, 2}));
    EXPECT_EQ(TypeListEntries(t, 3).size(), 2);
    AnalyzerSettings s;
    s.SensorRecords[1].TypeCode = 2;
    // A type code with no table line gives empty slot data and must not fail.
    s.SensorRecords[2].TypeCode = 9;  // no line
    const SlotSensorTable slots = LoadSlotSensorData(t, s);
    EXPECT_EQ(slots[1].listName, "CO-A 2000ppm");
    // The last two fields of the CO line become the first two range texts, and the list is padded
    // to five.
    EXPECT_EQ(slots[1].rangeTexts, QStringList({"2000", "4000", "", "", ""}));
    EXPECT_EQ(slots[2].listName, "");
    EXPECT_EQ(SlotDisplayName(slots[1].listName), "CO");
    EXPECT_EQ(SlotLabelsFor(t, 1, 2, {.firmware = "5.9.7"}).frameCaption, "CO(CO)");
    // From 6.0.1 the caption uses "#2" in place of the sensor's short name.
    EXPECT_EQ(SlotLabelsFor(t, 1, 2, {.firmware = "6.0.1"}).frameCaption, "#2(CO)");
    EXPECT_EQ(SlotLabelsFor(t, 0, 2, {.firmware = "5.9.7"}).frameCaption, "(CO)");
    // The maximum sensitivity is the ninth field of the line, "80".
    EXPECT_EQ(SlotLabelsFor(t, 1, 2, {.firmware = "6.0.1"}).sensitivityMax, "80");
}

TEST(GasSensors, ProductionDatesTheCodeCanHold) {
    const struct {
        int month, year;
        bool storable;
    } cases[] = {{1, 2003, true},  {12, 2002, false}, {4, 2024, true}, {5, 2024, false},
                 {1, 2025, false}, {13, 2020, false}, {0, 2020, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProductionDateStorable(c.month, c.year), c.storable) << c.month << "/" << c.year;
    }
    // Every storable date except June 2023 (code 255, "no date") reads back as written.
    const QDate today(2030, 1, 1);
    for (int year = 2003; year <= 2024; ++year) {
        for (int month = 1; month <= 12; ++month) {
            if (!ProductionDateStorable(month, year) || (year == 2023 && month == 6)) {
                continue;
            }
            const MonthYear back = DecodeDateCode(EncodeDateCode(month, year), today);
            // Month and year are folded into one number, so a failing date is printed as a single
            // value.
            ASSERT_EQ(back.month * 10000 + back.year, month * 10000 + year);
        }
    }
}

TEST(GasSensors, FillsTheSlotsFromTheRecord) {
    SensorInstrument c(40, "6.0.1");
    const GasSensorForm form = c.form();
    EXPECT_EQ(form.slots[1].serial, "30511288");
    EXPECT_EQ(form.slots[1].typeCode, 5);
    EXPECT_EQ(form.slots[1].month, 11);
    EXPECT_EQ(form.slots[1].year, 2022);
    // CO 4000 ppm on a sensor offering 2000, 4000, 20000; NO and SO2 5000 ppm.
    EXPECT_EQ(form.slots[1].selectedRange, 1);
    EXPECT_EQ(form.slots[2].selectedRange, 4);
    EXPECT_EQ(form.slots[3].selectedRange, 4);
    // Slot 0 is the oxygen slot, and range 0 is 21 %.
    EXPECT_EQ(form.slots[0].selectedRange, 0);  // 21 %
    // A CO sensor of variant 2 keeps the stored 2000 ppm range selected.
    EXPECT_EQ(form.coRange, 0);
    EXPECT_EQ(form.coRangeEnabled, (std::array<bool, 5>{true, true, false, false, true}));
}

TEST(GasSensors, SendWritesEachModelsFramesInOrder) {
    struct Case {
        quint8 type;
        const char* firmware;
        int slots;
        QStringList ranges;
    };
    const Case cases[] = {
        {0, "0.15", 3, AddressRun(18, 1183, 1188)},
        {40, "6.0.1", 4, AddressRun(18, 1183, 1191)},
        {4, "5.9.7", 4, AddressRun(18, 1183, 1188)},  // slot 3 is empty on these
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        SensorInstrument c(k.type, k.firmware);
        GasSensorForm form = c.form();
        form.coRange = 0;
        form.slots[1].rangeCaptions = {"2000", "4000", "", "", ""};
        form.slots[1].selectedRange = 1;
        form.slots[2].rangeCaptions = {"500", "100000", "", "", ""};
        form.slots[2].selectedRange = 1;
        // The oxygen slot gets its own serial and date so the first record's bytes can be checked
        // exactly.
        form.slots[0].selectedRange = 1;
        form.slots[0].serial = "12345678";  // 0x00BC614E
        form.slots[0].month = 1;
        form.slots[0].year = 2013;
        const SensorSendResult result = c.send(form);
        EXPECT_EQ(result.stop, SensorSendStop::None);
        const QStringList expected =
            QStringList{"18@581"} + sensorRecordWrites(k.slots) + QStringList{"20@0"} + k.ranges;
        EXPECT_EQ(WrittenAddresses(*c.in.sim), expected);
        const QStringList writes = ByteWrites(*c.in.sim);
        // Item 0 is the write to 581, so items 1 to 6 are slot 0's record: 12345678 low byte first
        // (4E, 61, BC, 00), then the date byte and the type code.
        EXPECT_EQ(writes.mid(1, 6),
                  QStringList({"18@758=78", "18@759=97", "18@760=188", "18@761=0", "18@762=130",
                               QStringLiteral("18@763=%1").arg(form.slots[0].typeCode)}));
        EXPECT_TRUE(
            writes.contains("20@0=" + QString::number(c.in.s().Settings.HardwareFlags | 1)));
        // 4000 ppm: code 1 and 4000 + 32768; 100000 ppm: code 2 and 10000 + 32768.
        EXPECT_TRUE(writes.join(' ').contains("18@1183=1 18@1184=160 18@1185=143"));
        // 16 and 167 give 0xA710 = 42768 = 10000 + 32768.
        EXPECT_TRUE(writes.join(' ').contains("18@1186=2 18@1187=16 18@1188=167"));
        // Every byte is enabled, written and read back.
        const auto& frames = c.in.sim->frames();
        // Only the first three frames are checked, by their leading byte.
        ASSERT_GE(frames.size(), 3u);
        EXPECT_EQ(quint8(frames[0].at(0)), 7);
        EXPECT_EQ(quint8(frames[1].at(0)), 4);
        EXPECT_EQ(quint8(frames[2].at(0)), 3);
    }
}

TEST(GasSensors, SendStopsBeforeWritingWhatItCannotStore) {
    struct Case {
        const char* what;
        std::function<void(GasSensorForm&)> change;
        SensorSendStop stop;
        int slot;
        QStringList written;
    };
    const Case cases[] = {
        {"date after April 2024",
         [](GasSensorForm& f) { f.slots[2].month = 5, f.slots[2].year = 2024; },
         SensorSendStop::BadDate,
         2,
         {"18@581"}},
        {"serial too long",
         [](GasSensorForm& f) { f.slots[1].serial = "123456789"; },
         SensorSendStop::BadSerial,
         1,
         {"18@581"}},
        {"no O2 range", [](GasSensorForm& f) { f.slots[0].selectedRange = -1; },
         SensorSendStop::NoO2Range, 0, QStringList{"18@581"} + sensorRecordWrites(4)},
        {"range not storable",
         [](GasSensorForm& f) {
             f.slots[2].rangeCaptions = {"4500", "", "", "", ""};
             f.slots[2].selectedRange = 0;
         },
         SensorSendStop::BadRange, 2,
         QStringList{"18@581"} + sensorRecordWrites(4) + QStringList{"20@0"} +
             AddressRun(18, 1183, 1185)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SensorInstrument c(40, "6.0.1");
        GasSensorForm form = c.form();
        k.change(form);
        const SensorSendResult result = c.send(form);
        EXPECT_EQ(result.stop, k.stop);
        // result.slot names the slot that stopped the send, for every kind of stop.
        EXPECT_EQ(result.slot, k.slot);
        EXPECT_EQ(WrittenAddresses(*c.in.sim), k.written);
    }
}

TEST(GasSensors, OlderFirmwareNeedsACORangeBeforeAnything) {
    SensorInstrument c(40, "5.9.2");
    // On 5.9.2 the CO range group is shown, and an empty choice stops the send before anything is
    // written.
    EXPECT_TRUE(BuildGasSensorLayout(c.instrument).coGroupVisible);
    GasSensorForm form = c.form();
    form.coRange = -1;
    EXPECT_EQ(c.send(form).stop, SensorSendStop::NoCORange);
    // Not even the byte at 581 is written.
    EXPECT_TRUE(ByteWrites(*c.in.sim).isEmpty());
}

TEST(GasSensors, AWriteThatDoesNotVerifyStopsAndNamesTheSlot) {
    SensorInstrument c(40, "6.0.1");
    // 766 lies inside slot 1's record, which runs from 764 to 769.
    c.in.sim->faults().wrongReadBack = SimFaults::Address{18, 766};
    const SensorSendResult result = c.send(c.form());
    EXPECT_EQ(result.stop, SensorSendStop::WriteFailed);
    EXPECT_EQ(result.write.failedSetting, "SensorRecord[1]");
    // The failed address is the last one written, and the hardware flags are never reached.
    EXPECT_EQ(WrittenAddresses(*c.in.sim).last(), "18@766");
    EXPECT_FALSE(WrittenAddresses(*c.in.sim).contains("20@0"));
}
