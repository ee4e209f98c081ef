/*
 * Judges the sensors in a gas analyser's slots from their production dates and from how their
 * sensitivity moved across the stored calibration snapshots. AssessSensor ties the parts together:
 * age and life status for every slot, then, for the toxic slots 1 to 3 only, the sensor's own
 * snapshots, its sensitivity at each, its drift from first to last and whether the drift as shown
 * exceeds the limit.
 */
#include "health/SensorHealth.h"

#include <cmath>

#include "calibration/GasCalibration.h"
#include "health/SensorLife.h"
#include "settings/AnalyzerSettings.h"

bool CalibrationSnapshot::sameReadingAs(const CalibrationSnapshot& other) const {
    return refs == other.refs && dig == other.dig && sensors == other.sensors;
}

CalibrationSnapshot SnapshotOf(const GasCalibrationRecord& block,
                               const std::array<SensorRecord, 4>& sensors, const QDateTime& time) {
    CalibrationSnapshot s;
    s.time = time;
    s.refs = {block.GasRefCO, block.GasRefNO, block.GasRefTox};
    s.dig = block.GasDig;
    for (int c = 0; c < 3; ++c) {
        // Slot 0 holds the O2 sensor, which has no channel, so channel c takes slot c + 1.
        s.sensors[c] = sensors[c + 1].Serial;
    }
    return s;
}

std::optional<double> Sensitivity(const CalibrationSnapshot& snapshot, int channel) {
    const int ref = snapshot.refs[channel];
    if (ref == 0) {
        return std::nullopt;
    }
    // 3 * channel + channel picks the channel's own gas against its own sensor: channel 1 reads
    // dig[4], so a signal of 2000 against a reference of 500 gives 4.0.
    return double(snapshot.dig[3 * channel + channel]) / ref;
}

QList<CalibrationSnapshot> SensorHistory(const QList<CalibrationSnapshot>& all, int channel,
                                         quint32 serial) {
    QList<CalibrationSnapshot> history;
    for (const CalibrationSnapshot& s : all) {
        if (s.sensors[channel] == serial) {
            history.append(s);
        }
    }
    return history;
}

std::optional<double> DriftPercent(const QList<CalibrationSnapshot>& history, int channel) {
    if (history.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<double> first = Sensitivity(history.first(), channel);
    const std::optional<double> last = Sensitivity(history.last(), channel);
    if (!first || !last || *first == 0) {
        return std::nullopt;
    }
    // From 4.0 first to 3.6 last: (0.9 - 1) * 100 = -10. A single snapshot gives 0.
    return (*last / *first - 1) * 100;
}

int AgeInMonths(const MonthYear& produced, const QDate& today) {
    // Produced in March 2023, today January 2024: 1 * 12 + 1 - 3 = 10. Days play no part.
    return (today.year() - produced.year) * 12 + today.month() - produced.month;
}

LifeStatus LifeStatusOf(int ageMonths, int lifeMonths) {
    if (ageMonths >= lifeMonths) {
        return LifeStatus::Replace;
    }
    // With 24 months of life, age 21 leaves 3 months and gives ReplaceSoon; age 24 or more gives
    // Replace.
    return lifeMonths - ageMonths <= kReplaceSoonMonths ? LifeStatus::ReplaceSoon : LifeStatus::Ok;
}

QString LifeStatusName(LifeStatus status) {
    switch (status) {
        case LifeStatus::ReplaceSoon:
            return QStringLiteral("replace-soon");
        case LifeStatus::Replace:
            return QStringLiteral("replace");
        default:
            return QStringLiteral("ok");
    }
}

QString DriftStatusName(bool drifting) {
    return drifting ? QStringLiteral("drift") : QStringLiteral("ok");
}

SensorHealth AssessSensor(int slot, const QString& gas, const SensorRecord& sensor,
                          const QList<CalibrationSnapshot>& snapshots,
                          const SensorLifeLimits& limits, const QDate& today) {
    SensorHealth h;
    h.slot = slot;
    h.gas = gas;
    h.serial = sensor.Serial;
    h.lifeMonths = limits.lifeFor(gas);
    if (sensor.DateCode != kNoDateCode) {
        h.produced = DecodeDateCode(sensor.DateCode, today);
        h.ageMonths = AgeInMonths(*h.produced, today);
    }
    // Unless both an age and a life are known, the status stays Ok.
    if (h.ageMonths && h.lifeMonths) {
        h.status = LifeStatusOf(*h.ageMonths, *h.lifeMonths);
    }
    if (slot < 1 || slot > 3) {
        return h;
    }
    const int channel = slot - 1;
    const QList<CalibrationSnapshot> history = SensorHistory(snapshots, channel, sensor.Serial);
    // Counts every snapshot of the sensor, including those without a reference, which give no
    // sensitivity.
    h.snapshots = int(history.size());
    for (const CalibrationSnapshot& s : history) {
        if (const std::optional<double> v = Sensitivity(s, channel)) {
            h.sensitivity.append({s.time, *v});
        }
    }
    h.driftPercent = DriftPercent(history, channel);
    // Judged as shown, so a drift shown as the allowed one is not beyond it.
    const std::optional<double> shown = ShownDrift(h);
    h.drifting = shown && std::abs(*shown) > limits.maxDriftPercent;
    return h;
}

QString ProducedText(const SensorHealth& h) {
    return h.produced ? QStringLiteral("%1-%2")
                            .arg(h.produced->year)
                            .arg(h.produced->month, 2, 10, QChar('0'))
                      : QString();
}

std::optional<double> ShownDrift(const SensorHealth& h) {
    if (!h.driftPercent) {
        return std::nullopt;
    }
    // 10.04 shows as 10.0, so with an allowed drift of 10 the sensor is not drifting.
    return std::round(*h.driftPercent * 10) / 10;
}
