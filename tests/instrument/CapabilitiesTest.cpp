/*
 * Tests Has and FirmwareThreshold in the instrument capability table, and that menus read the same
 * table. Firmware capabilities switch on from a threshold version for any family, and never for an
 * instrument that was never identified. Family and type capabilities are checked over every known
 * type code, with the family that identification derives from the type. A family the instrument
 * reported earlier decides the family rules, while the type rules still go by the type.
 * MenuInstrumentOf is checked to expose the same answers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/MenuVisibility.h"
#include "instrument/Capabilities.h"

namespace {

using C = Capability;

// Indexes by the enum's value, so the names must stay in the enum's order; they only label trace
// output.
const char* nameOf(Capability c) {
    static const char* const kNames[] = {
        "ExtraPrintLines",      "PressureRangeChoice",
        "COLimitFromRange",     "PressureRangeBit",
        "CustomerInfo",         "ResHiChannel",
        "WholeSerialField",     "SingleReportCORange",
        "ReportTDWord",         "ReportSeriesSoot",
        "COSensorLimit",        "NamedSecondSensor",
        "SlotRanges",           "TenCharacterSerialWrite",
        "AsianFontAreas",       "LongSerialEntry",
        "NamedFirstSensor",     "PlusFamily",
        "KnownFamily",          "ReportLayout",
        "PressureMeter",        "CompactHardware",
        "FlowCalibration",      "SootLine",
        "PyranaLanguageBlocks", "PressResHiWithoutService",
        "WideModelIndent",      "RSeriesFailureTitle",
        "ClassicFailureTitle",  "GasSensorSlots",
        "GasCalibrationBlock",
    };
    return kNames[int(c)];
}

// A type-40 "QB70p" instrument with the firmware given.
Instrument withFirmware(const char* firmware) {
    return {.type = 40, .family = "QB70p", .firmware = firmware};
}

}  // namespace

// Each firmware capability: absent on the last version before it, present
// from its own version on, whatever the family or type.
TEST(Capabilities, FirmwareThresholds) {
    // Each row is checked just below and at its threshold, at 6.1.0 and 0.15, on a
    // never-identified instrument, and on a type-0 "QB70" at the threshold.
    struct Row {
        Capability capability;
        const char* below;
        const char* from;
    } rows[] = {
        {C::ExtraPrintLines, "5.3.9", "5.4.0"},  {C::PressureRangeChoice, "5.3.9", "5.4.0"},
        {C::COLimitFromRange, "5.3.9", "5.4.0"}, {C::PressureRangeBit, "5.4.0", "5.4.1"},
        {C::CustomerInfo, "5.4.9", "5.5.0"},     {C::ResHiChannel, "5.5.2", "5.5.3"},
        {C::WholeSerialField, "5.6.1", "5.6.2"}, {C::SingleReportCORange, "5.6.1", "5.6.2"},
        {C::ReportTDWord, "5.6.9", "5.7.0"},     {C::ReportSeriesSoot, "5.8.9", "5.9.0"},
        {C::COSensorLimit, "5.8.9", "5.9.0"},    {C::NamedSecondSensor, "5.8.9", "5.9.0"},
        {C::SlotRanges, "5.9.2", "5.9.3"},       {C::TenCharacterSerialWrite, "5.9.4", "5.9.5"},
        {C::AsianFontAreas, "5.9.6", "5.9.7"},   {C::LongSerialEntry, "5.9.6", "5.9.7"},
        {C::NamedFirstSensor, "6.0.0", "6.0.1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(nameOf(r.capability));
        EXPECT_EQ(FirmwareThreshold(r.capability), r.from);
        EXPECT_FALSE(Has(withFirmware(r.below), r.capability));
        EXPECT_TRUE(Has(withFirmware(r.from), r.capability));
        EXPECT_TRUE(Has(withFirmware("6.1.0"), r.capability));
        EXPECT_FALSE(Has(withFirmware("0.15"), r.capability));
        EXPECT_FALSE(Has(Instrument{}, r.capability));  // never identified
        const Instrument qb70{.type = 0, .family = "QB70", .firmware = r.from};
        EXPECT_TRUE(Has(qb70, r.capability));
    }
}

// The family and type rules over every type code the program knows.
TEST(Capabilities, FamilyAndTypeRules) {
    // Types 3 and 45 hold no family capability but do have gas sensor slots, and 255 counts as a
    // known family.
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 20, 21, 40, 41, 42, 43, 44, 45, 255};
    struct Row {
        Capability capability;
        std::vector<int> holders;
    } rows[] = {
        {C::PlusFamily, {4, 5, 6, 21, 40, 41, 42, 43, 44}},
        {C::KnownFamily, {0, 1, 2, 4, 5, 6, 20, 21, 40, 41, 42, 43, 44, 255}},
        {C::ReportLayout, {0, 1, 2, 4, 5, 6, 20, 21, 40, 41, 42, 43, 44, 255}},
        {C::PressureMeter, {21}},
        {C::CompactHardware, {4, 5, 6}},
        {C::FlowCalibration, {40, 41, 42, 43, 44}},
        {C::SootLine, {6}},
        {C::PyranaLanguageBlocks, {6}},
        {C::PressResHiWithoutService, {6}},
        {C::WideModelIndent, {44}},
        {C::RSeriesFailureTitle, {5, 42}},
        {C::ClassicFailureTitle, {0}},
        {C::GasSensorSlots, {0, 1, 2, 3, 4, 5, 6, 40, 41, 42, 43, 44, 45, 255}},
        {C::GasCalibrationBlock, {4, 5, 6, 40, 41, 42, 43, 44}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(nameOf(r.capability));
        // Family and type rules have no firmware threshold.
        EXPECT_TRUE(FirmwareThreshold(r.capability).isEmpty());
        for (const int type : types) {
            // As identification makes it: the family from the type, none before.
            const Instrument i{.type = quint8(type),
                               .family = ModelFamilyForType(type, QString()),
                               .firmware = "6.0.1"};
            // The capability should hold exactly when the type is in the row's holders.
            const bool holds =
                std::find(r.holders.begin(), r.holders.end(), type) != r.holders.end();
            EXPECT_EQ(Has(i, r.capability), holds) << "type " << type;
        }
    }
}

// Family rules go by the family the instrument reported last, not by the code.
TEST(Capabilities, FamilyRulesFollowAKeptFamily) {
    // Type 3 is not a known family of its own, but with a kept family of "QB70p" it gains the
    // family capabilities, while ReportLayout, a type rule, stays off.
    const Instrument kept{.type = 3, .family = "QB70p"};
    EXPECT_TRUE(Has(kept, C::PlusFamily));
    EXPECT_TRUE(Has(kept, C::KnownFamily));
    EXPECT_TRUE(Has(kept, C::FlowCalibration));
    EXPECT_FALSE(Has(kept, C::ReportLayout));
    // A kept family of "Baroxa" on type 20 is not a known family, though type 20 with its derived
    // family is.
    EXPECT_FALSE(Has(Instrument{.type = 20, .family = "Baroxa"}, C::KnownFamily));
}

TEST(Capabilities, MenusAskTheTable) {
    // The three menu flags must match the PlusFamily, PressureMeter and FlowCalibration rows: type
    // 5 is plus only, 21 is plus and pressure meter, and 40 is plus with flow calibration.
    const auto menu = [](int type) {
        const MenuInstrument m =
            MenuInstrumentOf({.type = quint8(type), .family = ModelFamilyForType(type, QString())});
        return std::vector<bool>{m.plusFamily, m.pressureMeter, m.flowCalibration};
    };
    EXPECT_EQ(menu(0), std::vector<bool>({false, false, false}));
    EXPECT_EQ(menu(5), std::vector<bool>({true, false, false}));
    EXPECT_EQ(menu(21), std::vector<bool>({true, true, false}));
    EXPECT_EQ(menu(40), std::vector<bool>({true, false, true}));
}
