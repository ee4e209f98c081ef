#pragma once

#include <QDate>
#include <QList>

#include "health/SensorHealth.h"

struct Session;

// The sensors of the connected instrument as the program judges them.
struct SensorHealthReport {
    bool answered = false;        // false: a read got no reply (already reported)
    bool gasSensors = false;      // false: an instrument without gas sensors
    bool historyRead = false;     // false: the database could not be reached (told)
    QList<SensorHealth> sensors;  // slots 0 to 3
};

// Reads the settings and, where the analyser has it, the toxic-gas
// calibration block (kept in the history), and judges each sensor slot.
SensorHealthReport ReadSensorHealth(Session& session, const QDate& today = QDate::currentDate());
