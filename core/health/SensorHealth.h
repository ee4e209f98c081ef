#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

#include "settings/SettingsCodecs.h"

struct GasCalibrationRecord;
struct SensorLifeLimits;
struct SensorRecord;

// The toxic-gas calibration block as read at one time, with the sensors that
// were in slots 1 to 3 then. Channel c (0 to 2) is the sensor of slot c + 1.
struct CalibrationSnapshot {
    QDateTime time;
    std::array<int, 3> refs{};  // stored units
    std::array<int, 9> dig{};   // dig[3 * gas + sensor]
    std::array<quint32, 3> sensors{};

    // Equal in everything but the time.
    bool sameReadingAs(const CalibrationSnapshot& other) const;
};

// The snapshot of a block read now; `sensors` are the four slots' records.
CalibrationSnapshot SnapshotOf(const GasCalibrationRecord& block,
                               const std::array<SensorRecord, 4>& sensors, const QDateTime& time);

// The channel's own signal at its reference per unit of the reference;
// nothing without a reference.
std::optional<double> Sensitivity(const CalibrationSnapshot& snapshot, int channel);
// The snapshots taken while this sensor sat in the channel's slot, in their order.
QList<CalibrationSnapshot> SensorHistory(const QList<CalibrationSnapshot>& all, int channel,
                                         quint32 serial);
// The latest sensitivity against the first one, in percent (negative: less
// sensitive); nothing before the first snapshot or without a sensitivity.
std::optional<double> DriftPercent(const QList<CalibrationSnapshot>& history, int channel);

// Whole months from the production month to today's month.
int AgeInMonths(const MonthYear& produced, const QDate& today);

enum class LifeStatus { Ok, ReplaceSoon, Replace };
constexpr int kReplaceSoonMonths = 3;  // this much life left, or less: order a new cell
LifeStatus LifeStatusOf(int ageMonths, int lifeMonths);
// "ok", "replace-soon", "replace".
QString LifeStatusName(LifeStatus status);
// "drift" beyond the allowed drift, else "ok".
QString DriftStatusName(bool drifting);

// One sensor slot of a gas analyser as the program judges it.
struct SensorHealth {
    int slot = 0;  // 0 O2, 1 to 3 the toxic slots
    QString gas;   // the channel's label
    quint32 serial = 0;
    std::optional<MonthYear> produced;  // nothing when the sensor holds no date
    std::optional<int> ageMonths;
    std::optional<int> lifeMonths;
    LifeStatus status = LifeStatus::Ok;
    std::optional<double> driftPercent;
    bool drifting = false;  // the drift is beyond the allowed one, either way
    // The sensitivity at each snapshot of this sensor, oldest first.
    QList<std::pair<QDateTime, double>> sensitivity;
    int snapshots = 0;
};

// Judges the sensor of a slot against the limits and the instrument's
// snapshots (oldest first). The O2 slot has no calibration snapshot.
SensorHealth AssessSensor(int slot, const QString& gas, const SensorRecord& sensor,
                          const QList<CalibrationSnapshot>& snapshots,
                          const SensorLifeLimits& limits, const QDate& today);

// "2023-03"; empty for a sensor that holds no date.
QString ProducedText(const SensorHealth& health);
// The drift in percent to one decimal, as it is shown.
std::optional<double> ShownDrift(const SensorHealth& health);
