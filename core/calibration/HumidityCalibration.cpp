/*
 * Turns the humidity window's four boxes into the 16-byte block at address 54 and back.
 * FindHumidityFault checks the text. HumidityFromForm converts it to stored units: references in
 * tenths of %rH, signals signed. HumidityBlock packs those over the bytes just read.
 * WriteHumidityCalibration reads, converts, writes with verification, updates the session and
 * restarts, in that order; SaveHumidityCalibration adds the messages and a fresh read.
 */
#include "calibration/HumidityCalibration.h"

#include <cmath>

#include "app/Frontend.h"
#include "calibration/Calibration.h"
#include "calibration/CalibrationData.h"
#include "lang/Lang.h"
#include "link/Commands.h"
#include "session/Session.h"
#include "settings/ValidateRange.h"

namespace {

void put16(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Parses with the window's decimal separator, scales, then rounds to the nearest whole unit before
// the range check: "45.27" with factor 10 gives 452.7, kept as 453. Text that is no number, or a
// result outside min..max, gives nothing.
std::optional<int> scaled(const QString& text, const QString& separator, double factor, int min,
                          int max) {
    const std::optional<double> n = ParseNumber(text, separator);
    if (!n) {
        return std::nullopt;
    }
    const double v = std::nearbyint(*n * factor);
    return v >= min && v <= max ? std::optional<int>(int(v)) : std::nullopt;
}

}  // namespace

HumidityForm HumidityFormFromData(const CalibrationRecord& d) {
    // References are stored in tenths: 453 shows as "45.3".
    return {{"Rh1Ref", QString::number(d.Rh1Ref / 10.0, 'f', 1)},
            {"Rh2Ref", QString::number(d.Rh2Ref / 10.0, 'f', 1)},
            {"Rh1RefSig", QString::number(d.Rh1RefSig)},
            {"Rh2RefSig", QString::number(d.Rh2RefSig)}};
}

HumidityForm StandardHumidityForm() {
    return {{"Rh1Ref", "20.0"}, {"Rh2Ref", "60.0"}, {"Rh1RefSig", "200"}, {"Rh2RefSig", "600"}};
}

bool SprawdzTextBox(const QString& text, double min, double max, bool visible,
                    const QString& separator) {
    if (!visible) {
        return true;
    }
    const std::optional<double> n = ParseNumber(text, separator);
    return n && *n >= min && *n <= max;
}

std::optional<HumidityFault> FindHumidityFault(const HumidityForm& f, const QString& sep) {
    const HumidityFault bounds[] = {{"Rh1Ref", 0, 100},
                                    {"Rh2Ref", 0, 100},
                                    {"Rh1RefSig", -32000, 32000},
                                    {"Rh2RefSig", -32000, 32000}};
    for (const HumidityFault& b : bounds) {
        if (!SprawdzTextBox(f.value(b.field), b.min, b.max, true, sep)) {
            return b;
        }
    }
    // These dereferences hold only because the loop above has already parsed all four boxes, so
    // the order checks must stay after it. Equal points pass; a second point below the first is
    // reported on the second box, with the first value as its lower bound.
    const double ref1 = *ParseNumber(f.value("Rh1Ref"), sep);
    if (ref1 > *ParseNumber(f.value("Rh2Ref"), sep)) {
        return HumidityFault{"Rh2Ref", ref1, 100};
    }
    const double sig1 = *ParseNumber(f.value("Rh1RefSig"), sep);
    if (sig1 > *ParseNumber(f.value("Rh2RefSig"), sep)) {
        return HumidityFault{"Rh2RefSig", sig1, 32000};
    }
    return std::nullopt;
}

bool CheckHumidityForm(const HumidityForm& f, const QString& sep) {
    return !FindHumidityFault(f, sep);
}

std::optional<HumidityValues> HumidityFromForm(const HumidityForm& f, const QString& sep) {
    // These bounds are the stored ranges, wider than the window's checks, so text that passed
    // those checks converts.
    const auto r1 = scaled(f.value("Rh1Ref"), sep, 10, 0, 65535);
    const auto r2 = scaled(f.value("Rh2Ref"), sep, 10, 0, 65535);
    const auto s1 = scaled(f.value("Rh1RefSig"), sep, 1, -32768, 32767);
    const auto s2 = scaled(f.value("Rh2RefSig"), sep, 1, -32768, 32767);
    if (!r1 || !r2 || !s1 || !s2) {
        return std::nullopt;
    }
    return HumidityValues{*r1, *r2, *s1, *s2};
}

CalibrationBlock HumidityBlock(const HumidityValues& v, const QByteArray& read) {
    QByteArray out;
    put16(out, v.Rh1Ref);
    put16(out, v.Rh2Ref);
    // Signals are stored offset by 0x8000: -200 becomes 32568 (0x7F38).
    put16(out, v.Rh1RefSig + 0x8000);
    put16(out, v.Rh2RefSig + 0x8000);
    // Pads a short read with zeros or cuts a long one to 16 bytes, then appends its bytes 8..15
    // after the eight new ones.
    out.append(read.leftJustified(16, '\0', true).mid(8));
    return {QStringLiteral("humidity"), kHumidityAddress, out};
}

bool WriteHumidityCalibration(Session& s, const HumidityForm& form) {
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    // An empty reply means the link failed, and then nothing is written.
    const QByteArray read = ReadMemory(s.link, kCalibrationArea, 1, kHumidityAddress);
    if (read.isEmpty()) {
        return false;
    }
    const std::optional<HumidityValues> v = HumidityFromForm(form, s.Lang.strSepDecimental);
    if (!v) {
        return false;
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_042"]);
    const CalibrationBlock b = HumidityBlock(*v, read);
    if (!WriteVerifiedBlock(s.link, b.bytes, kCalibrationArea, b.address)) {
        return false;
    }
    // Updated only after the verified write but before the restart, so a failed restart still
    // leaves the written values here.
    CalibrationRecord& d = s.CalibrationData;
    d.Rh1Ref = v->Rh1Ref;
    d.Rh2Ref = v->Rh2Ref;
    d.Rh1RefSig = v->Rh1RefSig;
    d.Rh2RefSig = v->Rh2RefSig;
    if (!RestartUntilAck(s)) {
        return false;
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return true;
}

HumiditySaveResult SaveHumidityCalibration(Session& s, const HumidityForm& form) {
    if (!WriteHumidityCalibration(s, form)) {
        ShowCalibrationWriteFailed(s);
        return HumiditySaveResult::Failed;
    }
    s.frontend.showMessage(s.Texts["TxtMsg_008"], s.Texts["TxtMsg_007"], MessageIcon::Information);
    // When the read fails, the session goes back to the values just written rather than what the
    // failed read left.
    const CalibrationRecord written = s.CalibrationData;
    if (!ReadCalibration(s)) {
        s.CalibrationData = written;
        s.frontend.showMessage(s.Texts["TxtMsg_009"], s.Texts["TxtMsg_010"],
                               MessageIcon::Exclamation);
        return HumiditySaveResult::WrittenNotReread;
    }
    return HumiditySaveResult::Written;
}
