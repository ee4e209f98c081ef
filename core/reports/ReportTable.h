#pragma once

#include <vector>

struct ReportRecord;

// The reports of the last download as the session keeps them: the report
// slots, then the series averages.
inline constexpr int kReportSlots = 64;
inline constexpr int kAverageSlots = 22;
inline constexpr int kReportTableSize = kReportSlots + kAverageSlots;
using ReportTableType = std::vector<ReportRecord>;
