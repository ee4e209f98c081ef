#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

#include "calibration/CalibrationData.h"

// What decides how the calibration is shown: the kind of instrument and the
// settings that change units.
struct CalibrationContext {
    InstrumentKind kind = InstrumentKind::Unknown;
    bool PressureRangeHigh = false;
    bool HiResPressure = false;       // ResolutionFlags bit 4
    bool DiffPressureSensor = false;  // HardwareFlags bit 5
    int CORangeIndex = 0;
};

// The window's boxes by record name ("AdcZero0".."AdcZero11", "TambRef", ...),
// in the units the window shows.
using CalibrationForm = QMap<QString, QString>;

QString ZeroKey(int channel);
CalibrationForm FormFromData(const CalibrationRecord& d, const CalibrationContext& c);
// Takes the boxes present in the form into a copy of `d`; the rest keep.
CalibrationRecord DataFromForm(const CalibrationForm& form, const CalibrationRecord& d,
                               const CalibrationContext& c);

struct CalibrationRule {
    QString field;
    double min;
    double max;
};
// The checks of a send, in the order they run.
QList<CalibrationRule> CalibrationRules(const CalibrationContext& c);

// "Default": the record set to factory values (not the instrument).
CalibrationRecord DefaultCalibration(const CalibrationRecord& d, const CalibrationContext& c);

// "Zero" on a channel: the new zero, or nothing when the live value is the one
// the previous zeroing used.
std::optional<int> ZeroValue(int channel, int zero, int live, int lastLive);

// "Calculate Press ResHi": the signal, capped at 32768.
struct ResHiCalculation {
    double signal = 0;
    bool capped = false;
    int reference = 0;  // ResHiRef to store
};
ResHiCalculation CalculateResHi(const CalibrationForm& form, const CalibrationContext& c);

// Live signals of channels 0-11 from the area 27 reply; nothing when it is not
// the expected length.
std::optional<std::array<int, kAdcChannels>> DecodeLiveSignals(const QByteArray& reply,
                                                               int expected);
