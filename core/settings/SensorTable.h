#pragma once

#include <QMap>
#include <QString>

struct Session;

// The sensor table "Sensors.tab": section "Sensors", one comma-separated line
// per sensor type code.
QString SensorTablePath(const Session& session);
// Field n (from 1) of a table line, trimmed; empty when the line has fewer.
QString SensorTableField(const QString& line, int n);
// Field 1 (the short gas name) of a type's line, read from the file; empty
// when the file or the key is missing.
QString SensorTableName(const Session& session, int typeCode);

// The table in memory: the lines of type codes 0, 1, 2, … up to the first
// code without a line.
struct SensorTable {
    QMap<int, QString> lines;
    QString line(int typeCode) const { return lines.value(typeCode); }
    QString field(int typeCode, int n) const { return SensorTableField(line(typeCode), n); }
};
SensorTable LoadSensorTable(const QString& path);

// Name of a gas sensor type: built-in names before firmware 6.0.1, the
// table's short name from then on.
QString SensorTypeName(const Session& session, int typeCode);
// Sets the names of the toxic channels from the sensors in slots 1 to 3.
void UpdateSensorSlotNames(Session& session);
