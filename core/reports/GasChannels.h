#pragma once

#include <QString>

// The gases of a report's sensor channels go by the names of the sensors the
// instrument had fitted. A report that names none ("---" or nothing, as an
// instrument does for a sensor type it has no name for) still holds the
// channel's values, so they go by the channel's standard gas.

// The sensor's name, or the standard one when the report names none.
QString GasNameOr(const QString& sensorName, const QString& standard);

// The short name of a column of the third (NO) or fourth (SO2) channel: its
// gas and the column's ending, "SO2m" for XXXm of a report with an SO2
// sensor, "NOu" for NOu of one without a name. Empty for any other column.
QString GasColumnName(const QString& column, const QString& sensorIII, const QString& sensorXXX);
