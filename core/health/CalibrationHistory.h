#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "calibration/GasCalibration.h"
#include "health/SensorHealth.h"

struct Session;

// The stored snapshots of an analyser, oldest first; ok is false when the
// database could not be reached (the reason is left in the session).
struct SnapshotList {
    bool ok = false;
    QList<CalibrationSnapshot> snapshots;
};
SnapshotList LoadCalibrationHistory(Session& session, const QString& analyzer);

// Stores the snapshot unless it reads the same as the analyser's latest one.
enum class SnapshotStore { Stored, Unchanged, Failed };
SnapshotStore StoreCalibrationSnapshot(Session& session, const QString& analyzer,
                                       const CalibrationSnapshot& snapshot);

// Keeps the block just read from the connected analyser in its history, with
// the sensors of the settings as last read; tells the user when the database
// cannot be reached. False then.
bool RecordGasCalibration(Session& session, const GasCalibrationRecord& block);
// ReadGasCalibration, and the block read kept in the history.
std::optional<GasCalibrationRecord> ReadAndRecordGasCalibration(Session& session);
