// calibration: the calibration of the connected instrument.
#include <QJsonArray>

#include "CliCommand.h"
#include "calibration/Calibration.h"
#include "calibration/CalibrationJson.h"
#include "session/Session.h"

namespace {

int calibrationCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument() || !ReadCalibration(c.session)) {
        return ExitNoReply;
    }
    const QJsonObject o =
        CalibrationToJson(c.session.CalibrationData, CalibrationContextOf(c.session));
    if (c.json) {
        c.printJson(o);
        return ExitDone;
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue v = it.value();
        c.out << it.key() << ": "
              << (v.isString() ? v.toString() : QString::number(v.toDouble(), 'g', 12));
        if (v.isArray()) {
            QStringList parts;
            for (const QJsonValue& x : v.toArray()) {
                parts << QString::number(x.toInt());
            }
            c.out << parts.join(' ');
        }
        c.out << Qt::endl;
    }
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> CalibrationCommands() {
    return {{{"calibration"}, "", 0, calibrationCommand}};
}
