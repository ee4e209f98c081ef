#pragma once

#include <QString>

#include "layouts/ChartCodecs.h"

struct Session;

// Reads ChartLimits and ActiveCharts. Everything is cleared first, so after a
// read without reply (reported as a link failure, result false) the entries
// not yet read are 0.
bool ReadCharts(Session& session);
// Writes ActiveCharts and ChartLimits, switching O2 (T2 on the pressure
// meter) on when no chart among quantities 0-25 is. Stops at the first part
// the instrument does not take and tells the user what was not written.
bool WriteCharts(Session& session);
// WriteCharts, then a fresh read of what the instrument holds; only a write
// that reads back is told as sent. When the read fails, the user is told the
// write is unchecked and the sent values stay rather than the zeros of the
// unread parts.
bool SendCharts(Session& session);

// Stores typed limits of a quantity (as shown, in its units). A box that
// does not hold a number is named in an error message and nothing of the
// quantity changes.
bool StoreChartLimitTexts(Session& session, int quantity, const QString& minText,
                          const QString& maxText);
