#pragma once

#include <QtGlobal>

#include "reports/ReportRecord.h"

struct Session;

// numerator / denominator to the nearest whole number, a half to the even
// neighbour (20.5 gives 20, 21.5 gives 22). The denominator must be positive.
qint64 DivideRoundHalfEven(qint64 numerator, qint64 denominator);

// Rebuilds the averages of the triple series found in slots 0-63: one record
// per series number from index 64 on, in the order of each series' first slot.
// The table keeps at least 86 entries and grows when there are more series.
void BuildSeriesAverages(ReportTableType& table);
void BuildSeriesAverages(Session& session);
