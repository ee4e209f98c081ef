#pragma once

#include <array>

struct FuelRecord;

// The instrument's user-fuel slots as the session keeps them, declared apart
// from their codec.
inline constexpr int kUserFuelSlots = 4;
using UserFuelsType = std::array<FuelRecord, kUserFuelSlots>;
