#pragma once

#include "instrument/Instrument.h"

struct MenuInstrument;

// What an instrument can do, by name. The firmware version or the family and
// type code decide each one in a single table (Capabilities.cpp); the rest of
// the program asks here instead of comparing versions, families or codes.
enum class Capability {
    // From a firmware version on.
    ExtraPrintLines,
    PressureRangeChoice,
    COLimitFromRange,
    PressureRangeBit,
    CustomerInfo,
    ResHiChannel,
    WholeSerialField,
    SingleReportCORange,
    ReportTDWord,
    ReportSeriesSoot,
    COSensorLimit,
    NamedSecondSensor,
    SlotRanges,
    TenCharacterSerialWrite,
    AsianFontAreas,
    LongSerialEntry,
    NamedFirstSensor,
    // By family or type code.
    PlusFamily,
    KnownFamily,
    ReportLayout,
    PressureMeter,
    CompactHardware,
    FlowCalibration,
    SootLine,
    PyranaLanguageBlocks,
    PressResHiWithoutService,
    WideModelIndent,
    RSeriesFailureTitle,
    ClassicFailureTitle,
    GasSensorSlots,
    GasCalibrationBlock,
};

bool Has(const Instrument& instrument, Capability capability);

// What the main window's menus ask of the instrument.
MenuInstrument MenuInstrumentOf(const Instrument& instrument);

// The firmware version a capability comes with; empty for the family and
// type rules.
QString FirmwareThreshold(Capability capability);
