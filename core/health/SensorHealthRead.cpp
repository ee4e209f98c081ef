/*
 * Reads a connected analyser's settings and calibration block and records the block in its
 * history. It then judges each of the four sensor slots against the stored snapshots and the
 * sensor life limits. answered is false when the analyser did not give its settings or its block.
 * An instrument without gas sensor slots returns with no sensors.
 */
#include "health/SensorHealthRead.h"

#include "calibration/GasCalibration.h"
#include "database/ReportsDatabase.h"
#include "health/CalibrationHistory.h"
#include "health/SensorLife.h"
#include "instrument/Capabilities.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/ReadSettings.h"

SensorHealthReport ReadSensorHealth(Session& session, const QDate& today) {
    SensorHealthReport report;
    if (!ReadSettings(session)) {
        return report;
    }
    report.answered = true;
    report.gasSensors = Has(session.instrument, Capability::GasSensorSlots);
    if (!report.gasSensors) {
        return report;
    }
    bool told = false;  // that the database cannot be reached: once is enough
    if (Has(session.instrument, Capability::GasCalibrationBlock)) {
        const std::optional<GasCalibrationRecord> block = ReadGasCalibration(session);
        if (!block) {
            report.answered = false;
            return report;
        }
        // A failed record has already told the user, so a failed history read below does not tell
        // them again.
        told = !RecordGasCalibration(session, *block);
    }
    const SnapshotList history = LoadCalibrationHistory(session, session.instrument.serialNumber);
    report.historyRead = history.ok;
    if (!history.ok && !told) {
        ShowNoDatabase(session);
    }
    const SensorLifeLimits limits = LoadSensorLife(session);
    // Slot 0 is O2; slots 1 to 3 take the session's toxic gas names.
    const QString gases[] = {QStringLiteral("O2"), session.Tox1Name, session.Tox2Name,
                             session.Tox3Name};
    for (int slot = 0; slot < 4; ++slot) {
        report.sensors.append(AssessSensor(slot, gases[slot], session.Settings.SensorRecords[slot],
                                           history.snapshots, limits, today));
    }
    return report;
}
