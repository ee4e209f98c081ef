/*
 * Supports flow calibration. It converts a stopwatch time into a flow and proposes a FlowRefSig
 * from the live PressX signal. It also parses the window's boxes and runs the instrument exchanges
 * that drive the pump, read area 27 and store the flow zero and reference. Each write first reads
 * the 16-byte block at its address, places the new values over it and writes it back verified, so
 * bytes the window does not own return as read. WriteFlowReference then restarts the instrument
 * and reads the whole calibration again.
 */
#include "calibration/FlowCalibration.h"

#include <cmath>

#include "app/Frontend.h"
#include "calibration/Calibration.h"
#include "calibration/CalibrationData.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"
#include "settings/ValidateRange.h"

namespace {

// Stops at the first reply that is exactly the single acknowledgement byte. Any other reply,
// including an empty one, counts as a failed try.
bool pumpCommand(Session& s, quint8 mode, quint8 level) {
    for (int i = 0; i < 3; ++i) {
        const QByteArray reply = SendQuiet(s.link, cmd::FlowCalibrationStep(mode, level));
        if (reply.size() == 1 && quint8(reply.at(0)) == AckByte) {
            return true;
        }
    }
    return false;
}

}  // namespace

// 36 seconds per litre gives 3600 / 36 = 100.0 l/h. 7 seconds gives 514.2857…, which rounds to
// 514.3.
std::optional<double> FlowForTime(const QString& seconds, const QString& separator) {
    const std::optional<double> t = ParseNumber(seconds, separator);
    if (!t || *t <= 0) {
        return std::nullopt;
    }
    return std::round(3600.0 / *t * 10) / 10;
}

// Scales the magnitude of live by (100 / flow)², rounds it and negates it. Example: live -400 at
// 200 l/h gives a ratio of 0.5, then 400 × 0.25 = 100, so the result is -100.
int ProposedFlowRefSig(int live, double flow) {
    const double ratio = 100.0 / flow;
    return -int(std::nearbyint(std::abs(live) * ratio * ratio));
}

// An out-of-range number comes back with its level next to the verdict. Text toInt cannot read,
// such as "3.5", is NotNumber.
PumpLevelInput ParsePumpLevel(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return {PumpLevelVerdict::Ok, 0};
    }
    bool ok = false;
    const int level = t.toInt(&ok);
    if (!ok) {
        return {PumpLevelVerdict::NotNumber, 0};
    }
    if (level < 0 || level > 255) {
        return {PumpLevelVerdict::OutOfRange, level};
    }
    return {PumpLevelVerdict::Ok, level};
}

// Accepts only the signed 16-bit range: "-32768" passes, "32768" does not.
std::optional<int> ParseLiveValue(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= -32768 && v <= 32767 ? std::optional<int>(v) : std::nullopt;
}

// The signal is stored with the 0x8000 offset, low byte first: -100 becomes 0x7F9C and is written
// as 0x9C 0x7F. Bytes 2..15 of the read follow; a short read is padded with zeros and a long one
// cut, so the block is always 16 bytes.
CalibrationBlock FlowRefBlock(int flowRefSig, const QByteArray& read) {
    const int stored = flowRefSig + 0x8000;
    QByteArray out;
    out.append(char(stored & 0xFF));
    out.append(char((stored >> 8) & 0xFF));
    out.append(read.leftJustified(16, '\0', true).mid(2));
    return {QStringLiteral("flow reference"), kFlowRefAddress, out};
}

// The level is the fourth byte of the identification reply. A reply of fewer than five bytes gives
// nothing.
std::optional<quint8> ReadPumpLevel(Session& s) {
    const QByteArray reply = SendQuiet(s.link, cmd::Identify());
    if (reply.size() < 5) {
        return std::nullopt;
    }
    return quint8(reply.at(3));
}

bool SetPumpLevel(Session& s, quint8 level) {
    return pumpCommand(s, 3, level);
}

bool EndPumpControl(Session& s, quint8 level) {
    return pumpCommand(s, 0, level);
}

// When the link is busy it returns with the second flag set and sends nothing. Otherwise only a
// 32-byte reply decodes.
LiveRead ReadAllLiveSignals(Session& s) {
    if (s.link.busy) {
        return {std::nullopt, true};
    }
    const QByteArray reply = SendQuiet(s.link, cmd::ReadMemory(kLiveSignalArea, 2, 0));
    return {DecodeLiveSignals(reply, 32), false};
}

// Reads the block at 1056 fresh rather than using the stored ExtraZero. A failed read writes
// nothing.
ZeroWrite WriteFlowZero(Session& s) {
    const QByteArray read = ReadMemory(s.link, kCalibrationArea, 1, kExtraZeroAddress);
    if (read.isEmpty()) {
        return ZeroWrite::ReadFailed;
    }
    const CalibrationBlock b = ExtraZeroBlock(s.CalibrationData, read, 3);
    return WriteVerifiedBlock(s.link, b.bytes, kCalibrationArea, b.address) ? ZeroWrite::Written
                                                                            : ZeroWrite::Failed;
}

// FlowRefSig is set in the session before the read, so it holds the new value even when the read
// or write fails. A failed write or restart shows the failure message, while a failed read returns
// without one.
FlowRefResult WriteFlowReference(Session& s, int value) {
    s.CalibrationData.FlowRefSig = value;
    const QByteArray read = ReadMemory(s.link, kCalibrationArea, 1, kFlowRefAddress);
    if (read.isEmpty()) {
        return FlowRefResult::ReadFailed;
    }
    const CalibrationBlock b = FlowRefBlock(value, read);
    if (!WriteVerifiedBlock(s.link, b.bytes, kCalibrationArea, b.address) || !RestartUntilAck(s)) {
        ShowCalibrationWriteFailed(s);
        return FlowRefResult::Failed;
    }
    s.frontend.showMessage(s.Texts["TxtMsg_008"], s.Texts["TxtMsg_007"], MessageIcon::Information);
    ReadCalibration(s);
    return FlowRefResult::Written;
}
