#pragma once

#include <optional>

#include "instrument/Instrument.h"

// An instrument of the given kind for tests that care about the kind and the
// firmware: the family the kind goes by and a type code of that kind (or
// `type`; the pressure meter is always type 21).
inline Instrument InstrumentOfKind(InstrumentKind kind, const QString& firmware = {},
                                   std::optional<quint8> type = std::nullopt) {
    switch (kind) {
        case InstrumentKind::QB70:
            return {.type = type.value_or(0), .family = "QB70", .firmware = firmware};
        case InstrumentKind::QB70p:
            return {.type = type.value_or(40), .family = "QB70p", .firmware = firmware};
        case InstrumentKind::PressureMeter:
            return {.type = kPressureMeterType, .family = "QB70p", .firmware = firmware};
        default:
            return {.type = type.value_or(3), .family = {}, .firmware = firmware};
    }
}
