/*
 * Looks up gas names for sensor type codes, either from built-in names or from the sensor table
 * file. Each lookup opens the file through IniFile and reads, in section Sensors, the key named by
 * the type code. A read error is logged and treated as a missing line. UpdateSensorSlotNames picks
 * the source per capability to name the three toxic channels.
 */
#include "settings/SensorTable.h"

#include <QLoggingCategory>

#include "app/IniFile.h"
#include "instrument/Capabilities.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"

Q_LOGGING_CATEGORY(lcSensorTable, "portable.settings.sensortable")

namespace {

const QString kSection = QStringLiteral("Sensors");

// Any IniError becomes an empty line, which callers read as "no entry"; in LoadSensorTable that
// ends the table.
QString readLine(const QString& path, int typeCode) {
    try {
        return IniFile(path).read(kSection, QString::number(typeCode), QString());
    } catch (const IniError& error) {
        qCWarning(lcSensorTable) << "cannot read" << path << error.description;
        return {};
    }
}

QString builtInName(int typeCode) {
    switch (typeCode) {
        case 7:
        case 14:
            return QStringLiteral("NO");
        case 8:
        case 9:
            return QStringLiteral("SO2");
        case 10:
        case 15:
            return QStringLiteral("NO2");
        case 11:
        case 12:
            return QStringLiteral("H2S");
        case 13:
            return QStringLiteral("CL2");
        default:
            return QStringLiteral("---");
    }
}

}  // namespace

QString SensorTablePath(const Session& session) {
    return session.DataFolder + "/Sensors.tab";
}

QString SensorTableField(const QString& line, int n) {
    const QStringList fields = line.split(',');
    // Fields count from 1: for "NO, nitric oxide", field 1 is "NO" and field 3 is empty. An n of 0
    // or below also gives empty.
    return n >= 1 && n <= fields.size() ? fields.at(n - 1).trimmed() : QString();
}

QString SensorTableName(const Session& session, int typeCode) {
    return SensorTableField(readLine(SensorTablePath(session), typeCode), 1);
}

SensorTable LoadSensorTable(const QString& path) {
    SensorTable table;
    // Codes are read one by one until the first missing line, so a gap at code 5 hides codes 6 and
    // up. A missing code 0 gives an empty table.
    for (int code = 0;; ++code) {
        const QString line = readLine(path, code);
        if (line.isEmpty()) {
            return table;
        }
        table.lines.insert(code, line);
    }
}

QString SensorTypeName(const Session& session, int typeCode) {
    if (Has(session.instrument, Capability::NamedFirstSensor)) {
        return SensorTableName(session, typeCode);
    }
    return builtInName(typeCode);
}

void UpdateSensorSlotNames(Session& session) {
    const auto& sensors = session.Settings.SensorRecords;
    const Instrument& in = session.instrument;
    // Without the capability, the first two channels keep the fixed names NO and CO. The third
    // channel always goes through SensorTypeName. The record in slot 0 is not used here.
    session.Tox2Name = Has(in, Capability::NamedSecondSensor)
                           ? SensorTypeName(session, sensors[2].TypeCode)
                           : QStringLiteral("NO");
    session.Tox1Name = Has(in, Capability::NamedFirstSensor)
                           ? SensorTypeName(session, sensors[1].TypeCode)
                           : QStringLiteral("CO");
    session.Tox3Name = SensorTypeName(session, sensors[3].TypeCode);
}
