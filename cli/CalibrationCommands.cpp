// calibration: the calibration of the connected instrument.
#include <QJsonArray>

#include "CliCommand.h"
#include "calibration/Calibration.h"
#include "calibration/CalibrationData.h"
#include "calibration/CalibrationJson.h"
#include "calibration/GasCalibration.h"
#include "health/CalibrationHistory.h"
#include "instrument/Capabilities.h"
#include "session/Session.h"

namespace {

// A failed connection or calibration read both end with ExitNoReply.
int calibrationCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument() || !ReadCalibration(c.session)) {
        return ExitNoReply;
    }
    // One JSON object serves both the JSON and the text output.
    const QJsonObject o =
        CalibrationToJson(c.session.CalibrationData, CalibrationContextOf(c.session));
    if (c.json) {
        c.printJson(o);
        return ExitDone;
    }
    // Strings print as they are and other values with up to 12 significant digits; arrays also
    // list their members as integers separated by spaces.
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

// The references in the units the gas calibration window shows them in; a
// reference whose range the window leaves alone is given in stored units.
QJsonObject gasCalibrationJson(Session& s, const GasCalibrationRecord& d) {
    // Indexed by slot − 1: CO, NO, then Tox.
    const int stored[] = {d.GasRefCO, d.GasRefNO, d.GasRefTox};
    QJsonObject o;
    for (int slot = 1; slot <= 3; ++slot) {
        const GasRefUnit u = GasRefUnitFor(s, slot);
        // For example, stored 500 with factor 2 gives 1000 unless the unit is kept.
        o[GasRefKey(slot)] = u.kept ? stored[slot - 1] : stored[slot - 1] * u.factor;
    }
    QJsonArray dig;
    for (int v : d.GasDig) {
        dig.append(v);
    }
    o["GasDig"] = dig;
    return o;
}

int gasCalibrationCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument() || !ReadCalibration(c.session)) {
        return ExitNoReply;
    }
    // Checked after the calibration read; without the gas block the user gets a message and the
    // command gives no reply.
    if (!Has(c.session.instrument, Capability::GasCalibrationBlock)) {
        c.session.frontend.showMessage(c.session.Texts["TxtGasApp_001"], c.session.TitleText,
                                       MessageIcon::Exclamation);
        return ExitNoReply;
    }
    // No record means the block read failed, which is reported as no reply.
    const std::optional<GasCalibrationRecord> d = ReadAndRecordGasCalibration(c.session);
    if (!d) {
        return ExitNoReply;
    }
    const QJsonObject o = gasCalibrationJson(c.session, *d);
    if (c.json) {
        c.printJson(o);
        return ExitDone;
    }
    // The text form labels every reference in ppm.
    for (int slot = 1; slot <= 3; ++slot) {
        c.out << GasRefKey(slot) << ": " << o[GasRefKey(slot)].toDouble() << " ppm" << Qt::endl;
    }
    static const char* const kGases[] = {"CO", "NO", "Tox"};
    for (int g = 0; g < 3; ++g) {
        c.out << "GasDig " << kGases[g] << ":";
        for (int sensor = 0; sensor < 3; ++sensor) {
            // GasDig is gas-major, for example NO sensor 2 is index 3 × 1 + 2 = 5.
            c.out << " " << d->GasDig[3 * g + sensor];
        }
        c.out << Qt::endl;
    }
    return ExitDone;
}

}  // namespace

// Registers both commands with their handlers for the CLI.
std::vector<CliCommand> CalibrationCommands() {
    return {{{"calibration"}, "", 0, calibrationCommand},
            {{"gas-calibration"}, "", 0, gasCalibrationCommand}};
}
