// sensor-health: the age and the sensitivity drift of every gas sensor.
#include <QJsonArray>

#include "CliCommand.h"
#include "health/SensorHealthRead.h"
#include "session/Session.h"

namespace {

template <typename T>
QJsonValue orNull(const std::optional<T>& value) {
    // Absent values become explicit JSON null, which orDashes prints as "---".
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject sensorJson(const SensorHealth& h) {
    return {{"Slot", h.slot},
            {"Gas", h.gas},
            {"Serial", qint64(h.serial)},
            {"Produced", h.produced ? QJsonValue(ProducedText(h)) : QJsonValue(QJsonValue::Null)},
            {"AgeMonths", orNull(h.ageMonths)},
            {"LifeMonths", orNull(h.lifeMonths)},
            {"Status", LifeStatusName(h.status)},
            {"DriftPercent", orNull(ShownDrift(h))},
            {"DriftStatus", DriftStatusName(h.drifting)},
            {"Snapshots", h.snapshots}};
}

QString orDashes(const QJsonValue& v) {
    return v.isNull() ? QStringLiteral("---") : v.toVariant().toString();
}

int sensorHealthCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const SensorHealthReport report = ReadSensorHealth(c.session);
    if (!report.answered) {
        return ExitNoReply;
    }
    if (!report.gasSensors) {
        // With no gas sensors the message is shown, but the list is still printed and the exit
        // code is ExitDone.
        c.session.frontend.showMessage(c.session.Texts["TxtHealth_010"], c.session.TitleText,
                                       MessageIcon::Information);
    }
    QJsonArray sensors;
    for (const SensorHealth& h : report.sensors) {
        sensors.append(sensorJson(h));
    }
    // JSON mode prints one object; the text loop runs only without json and reads back the same
    // JSON objects, so both forms share one conversion.
    if (c.json) {
        c.printJson({{"Sensors", sensors}});
    }
    for (int i = 0; !c.json && i < sensors.size(); ++i) {
        const QJsonObject o = sensors[i].toObject();
        c.out << "Slot " << o["Slot"].toInt() << " " << o["Gas"].toString() << ": serial "
              << orDashes(o["Serial"]) << ", produced " << orDashes(o["Produced"]) << ", age "
              << orDashes(o["AgeMonths"]) << " of " << orDashes(o["LifeMonths"]) << " months "
              << o["Status"].toString() << ", drift " << orDashes(o["DriftPercent"]) << " % "
              << o["DriftStatus"].toString() << ", " << o["Snapshots"].toInt() << " snapshots"
              << Qt::endl;
    }
    // ExitDatabase only when there are gas sensors and their history was not read.
    return report.historyRead || !report.gasSensors ? ExitDone : ExitDatabase;
}

}  // namespace

std::vector<CliCommand> HealthCommands() {
    return {{{"sensor-health"}, "", 0, sensorHealthCommand}};
}
