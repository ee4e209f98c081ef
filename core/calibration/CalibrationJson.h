#pragma once

#include <QJsonObject>

#include "calibration/CalibrationForm.h"

// Every field of the calibration record under its own name, in the units the
// calibration window shows (a field this kind's window leaves out in the unit
// of the window that shows it), and the raw blocks as hex.
QJsonObject CalibrationToJson(const CalibrationRecord& d, const CalibrationContext& c);
