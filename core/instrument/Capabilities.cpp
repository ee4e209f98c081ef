#include "instrument/Capabilities.h"

#include "app/MenuVisibility.h"

namespace {

using Rule = bool (*)(const Instrument&);

struct Row {
    Capability capability;
    const char* firmware;  // from this version on; nullptr when `rule` decides
    Rule rule = nullptr;
};

bool plusFamily(const Instrument& i) {
    return i.family == QLatin1String("QB70p");
}
bool pressureMeter(const Instrument& i) {
    return i.type == kPressureMeterType;
}
bool compact(const Instrument& i) {
    return i.type >= 4 && i.type <= 6;
}
bool pyrana(const Instrument& i) {
    return i.type == 6;
}

using C = Capability;

// clang-format off
const Row kRows[] = {
    // Plus printouts gain the lines 41 and 66 to 68.
    {C::ExtraPrintLines, "5.4.0"},
    // The settings offer the high pressure range where the ÖNORM box was.
    {C::PressureRangeChoice, "5.4.0"},
    // A reset CO sensor limit is the CO measuring range, not a fixed value.
    {C::COLimitFromRange, "5.4.0"},
    // Function flag bit 4 means the high pressure range.
    {C::PressureRangeBit, "5.4.1"},
    // Customers carry info lines: the card's info frame and print lines 121-124.
    {C::CustomerInfo, "5.5.0"},
    // Calibration channel 11 (ResHi) can be caught.
    {C::ResHiChannel, "5.5.3"},
    // The serial field holds the whole serial number; no prefix goes before it.
    {C::WholeSerialField, "5.6.2"},
    // Single reports store their own CO range.
    {C::SingleReportCORange, "5.6.2"},
    // Report word 60 holds the dew point instead of the last soot reading.
    {C::ReportTDWord, "5.7.0"},
    // A report's soot is the mean of its series' readings.
    {C::ReportSeriesSoot, "5.9.0"},
    // The settings show the CO sensor limit (QB70 and plus layouts).
    {C::COSensorLimit, "5.9.0"},
    // The second toxic channel is named by the sensor fitted in slot 2.
    {C::NamedSecondSensor, "5.9.0"},
    // Each toxic slot has its own measuring range; the CO range group goes.
    {C::SlotRanges, "5.9.3"},
    // The serial number is written 10 characters long, not 8.
    {C::TenCharacterSerialWrite, "5.9.5"},
    // Areas 16 and 17 hold Asian fonts: languages live in areas 13 to 15 only.
    {C::AsianFontAreas, "5.9.7"},
    // The settings window takes a 10-character serial and shows no prefix.
    {C::LongSerialEntry, "5.9.7"},
    // Slot 1 takes any sensor, named from the sensor table; the CO range frame goes.
    {C::NamedFirstSensor, "6.0.1"},

    // The plus family: 40-field live frame, flash area 6, own language list.
    {C::PlusFamily, nullptr, plusFamily},
    // A family with memory page names ("QB70" or "QB70p").
    {C::KnownFamily, nullptr, [](const Instrument& i) {
         return i.family == QLatin1String("QB70") || plusFamily(i);
     }},
    // The type code has a report layout (a family of its own).
    {C::ReportLayout, nullptr, [](const Instrument& i) {
         return !ModelFamilyForType(i.type, QString()).isEmpty();
     }},
    // Type 21, the pressure meter (Baroxa II).
    {C::PressureMeter, nullptr, pressureMeter},
    // Types 4 to 6: plus hardware wired like the older instruments.
    {C::CompactHardware, nullptr, compact},
    // Plus analysers calibrate the flow, except the compact hardware.
    {C::FlowCalibration, nullptr, [](const Instrument& i) {
         return plusFamily(i) && !pressureMeter(i) && !compact(i);
     }},
    // Type 6 (Pyrana TR9) prints a soot line.
    {C::SootLine, nullptr, pyrana},
    // Type 6 takes the Pyrana_TR9 blocks of a language source.
    {C::PyranaLanguageBlocks, nullptr, pyrana},
    // Type 6 calibrates pressure and ResHi outside the service mode too.
    {C::PressResHiWithoutService, nullptr, pyrana},
    // Type 44 indents the printed model name one column further.
    {C::WideModelIndent, nullptr, [](const Instrument& i) { return i.type == 44; }},
    // Types 5 and 42 (R4100 II, R4300) title a link failure "no reply".
    {C::RSeriesFailureTitle, nullptr, [](const Instrument& i) {
         return i.type == 5 || i.type == 42;
     }},
    // Type 0 (QB70) titles a link failure "analyzer not detected".
    {C::ClassicFailureTitle, nullptr, [](const Instrument& i) { return i.type == 0; }},
    // Four gas sensor slots (O2, CO, two toxic), on every analyser; the
    // pressure meters (types 20 and 21) have none.
    {C::GasSensorSlots, nullptr, [](const Instrument& i) {
         return !pressureMeter(i) && i.type != 20;
     }},
    // The toxic-gas calibration block at 1024: plus analysers.
    {C::GasCalibrationBlock, nullptr, [](const Instrument& i) {
         return plusFamily(i) && !pressureMeter(i);
     }},
};
// clang-format on

const Row* rowOf(Capability capability) {
    for (const Row& row : kRows) {
        if (row.capability == capability) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

bool Has(const Instrument& instrument, Capability capability) {
    const Row* row = rowOf(capability);
    if (!row) {
        return false;
    }
    return row->firmware ? VersionAtLeast(instrument.firmware, QString::fromLatin1(row->firmware))
                         : row->rule(instrument);
}

MenuInstrument MenuInstrumentOf(const Instrument& instrument) {
    return {Has(instrument, Capability::PlusFamily), Has(instrument, Capability::PressureMeter),
            Has(instrument, Capability::FlowCalibration)};
}

QString FirmwareThreshold(Capability capability) {
    const Row* row = rowOf(capability);
    return row && row->firmware ? QString::fromLatin1(row->firmware) : QString();
}
