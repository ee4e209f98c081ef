#pragma once

#include "instrument/Instrument.h"

// Short names of the instrument kinds for tables of cases.
inline constexpr auto QB70 = InstrumentKind::QB70;
inline constexpr auto QB70p = InstrumentKind::QB70p;
inline constexpr auto Meter = InstrumentKind::PressureMeter;
inline constexpr auto Unknown = InstrumentKind::Unknown;
