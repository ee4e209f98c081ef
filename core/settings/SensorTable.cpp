#include "settings/SensorTable.h"

#include <QLoggingCategory>

#include "app/IniFile.h"
#include "link/Identification.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"

Q_LOGGING_CATEGORY(lcSensorTable, "portable.settings.sensortable")

namespace {

const QString kSection = QStringLiteral("Sensors");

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
    return n >= 1 && n <= fields.size() ? fields.at(n - 1).trimmed() : QString();
}

QString SensorTableName(const Session& session, int typeCode) {
    return SensorTableField(readLine(SensorTablePath(session), typeCode), 1);
}

SensorTable LoadSensorTable(const QString& path) {
    SensorTable table;
    for (int code = 0;; ++code) {
        const QString line = readLine(path, code);
        if (line.isEmpty()) {
            return table;
        }
        table.lines.insert(code, line);
    }
}

QString SensorTypeName(const Session& session, int typeCode) {
    if (VersionAtLeast(session.FirmwareVersion, "6.0.1")) {
        return SensorTableName(session, typeCode);
    }
    return builtInName(typeCode);
}

void UpdateSensorSlotNames(Session& session) {
    const auto& sensors = session.Settings.SensorRecords;
    const QString& firmware = session.FirmwareVersion;
    session.Tox2Name = VersionAtLeast(firmware, "5.9.0")
                           ? SensorTypeName(session, sensors[2].TypeCode)
                           : QStringLiteral("NO");
    session.Tox1Name = VersionAtLeast(firmware, "6.0.1")
                           ? SensorTypeName(session, sensors[1].TypeCode)
                           : QStringLiteral("CO");
    session.Tox3Name = SensorTypeName(session, sensors[3].TypeCode);
}
