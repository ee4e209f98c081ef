/*
 * Handles the gas calibration block of area 18: three gas references as unsigned words and nine
 * gas signals stored with a 0x8000 offset. It converts the block to and from the window's boxes,
 * reads the live sensor signals and sends the block. SendGasCalibration checks permission, asks
 * for confirmation and range-checks the references. WriteGasCalibration then reads the block
 * again, parses the form over it, writes it back verified and restarts the instrument, and the
 * block is finally read into `data`. GasRefUnitFor decides each reference's shown unit for both
 * directions.
 */
#include "calibration/GasCalibration.h"

#include <cmath>

#include "app/Frontend.h"
#include "calibration/Calibration.h"
#include "instrument/Capabilities.h"
#include "lang/Lang.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SettingsAccess.h"
#include "settings/ValidateRange.h"

namespace {

constexpr int kNoSensor = -32768;

// Reads the little-endian word at `at`, or 0 when the buffer does not hold both bytes.
int u16(const QByteArray& b, int at) {
    return at + 1 < b.size() ? quint8(b.at(at)) | quint8(b.at(at + 1)) << 8 : 0;
}

// Only the low 16 bits are written, low byte first. Higher bits are dropped, so callers keep
// values in 0..65535.
void put16(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// A whole number that fits the 16-bit word it is stored in.
std::optional<int> wholeNumber(const QString& text, const QString& separator, double factor,
                               int min, int max) {
    const std::optional<double> n = ParseNumber(text, separator);
    if (!n) {
        return std::nullopt;
    }
    const double stored = std::nearbyint(*n / factor);
    if (stored < min || stored > max) {
        return std::nullopt;
    }
    return int(stored);
}

}  // namespace

// References are words 0..2 and signals are words 3..11 less 0x8000. A word beyond a short read
// decodes as 0, so a short or empty buffer gives zeros instead of failing.
GasCalibrationRecord DecodeGasCalibration(const QByteArray& bytes) {
    GasCalibrationRecord d;
    d.Raw = bytes;
    d.GasRefCO = u16(bytes, 0);
    d.GasRefNO = u16(bytes, 2);
    d.GasRefTox = u16(bytes, 4);
    for (int i = 0; i < 9; ++i) {
        d.GasDig[i] = bytes.size() > 7 + 2 * i ? u16(bytes, 6 + 2 * i) - 0x8000 : 0;
    }
    return d;
}

// Re-encodes the first 24 bytes and appends the read block from byte 24 on, padded or cut to
// kGasCalibrationSize, so trailing bytes go back as read. The first 16 bytes form one block; the
// rest go 16 bytes further on.
QList<CalibrationBlock> GasCalibrationBlocks(const GasCalibrationRecord& d,
                                             const QByteArray& read) {
    QByteArray words;
    for (int ref : {d.GasRefCO, d.GasRefNO, d.GasRefTox}) {
        put16(words, ref);
    }
    for (int sig : d.GasDig) {
        put16(words, sig + 0x8000);
    }
    words.append(read.leftJustified(kGasCalibrationSize, '\0', true).mid(24));
    return {{QStringLiteral("gas references and signals"), kGasCalibrationAddress, words.left(16)},
            {QStringLiteral("gas signals"), quint16(kGasCalibrationAddress + 16), words.mid(16)}};
}

// With slot ranges the unit follows the slot's range code. Otherwise every slot but 1 is in
// tenths, and slot 1 follows the CO range index. An unknown code or index marks the reference as
// kept: it gets no box and is parsed with factor 1. Codes 2 and 3 give ×10 with one decimal, CO
// indexes 2 and 3 with none.
GasRefUnit GasRefUnitFor(int slot, const Instrument& instrument, int slotRangeCode,
                         int coRangeIndex) {
    if (Has(instrument, Capability::SlotRanges)) {
        switch (slotRangeCode) {
            case 0:
                return {0.1, 1, false};
            case 1:
                return {1, 0, false};
            case 2:
            case 3:
                return {10, 1, false};
            default:
                return {1, 0, true};
        }
    }
    if (slot != 1) {
        return {0.1, 1, false};
    }
    switch (coRangeIndex) {
        case 0:
            return {0.1, 1, false};
        case 1:
        case 4:
            return {1, 0, false};
        case 2:
        case 3:
            return {10, 0, false};
        default:
            return {1, 0, true};
    }
}

GasRefUnit GasRefUnitFor(const Session& s, int slot) {
    return GasRefUnitFor(slot, s.instrument, s.Settings.SlotRange[slot].Code,
                         s.Settings.CORangeIndex);
}

// Slots are 1-based: 1, 2 and 3 map to the CO, NO and Tox keys.
QString GasRefKey(int slot) {
    static const char* const kKeys[] = {"GasRefCO", "GasRefNO", "GasRefTox"};
    return QString::fromLatin1(kKeys[slot - 1]);
}

QString GasDigKey(int index) {
    return QStringLiteral("GasDig%1").arg(index);
}

// Each reference shows as stored × factor with the unit's decimals, so 1500 at factor 0.1 shows
// "150.0". A kept reference gets no box.
GasCalibrationForm GasFormFromData(const GasCalibrationRecord& d,
                                   const std::array<GasRefUnit, 3>& units) {
    GasCalibrationForm f;
    const int refs[] = {d.GasRefCO, d.GasRefNO, d.GasRefTox};
    for (int slot = 1; slot <= 3; ++slot) {
        const GasRefUnit& u = units[slot - 1];
        if (!u.kept) {
            f[GasRefKey(slot)] = QString::number(refs[slot - 1] * u.factor, 'f', u.decimals);
        }
    }
    for (int i = 0; i < 9; ++i) {
        f[GasDigKey(i)] = QString::number(d.GasDig[i]);
    }
    return f;
}

// All or nothing: one reference outside 0..65535 or one signal outside -32768..32767, or a box
// that does not parse, rejects the whole form.
std::optional<GasCalibrationRecord> GasDataFromForm(const GasCalibrationForm& form,
                                                    const GasCalibrationRecord& d,
                                                    const std::array<GasRefUnit, 3>& units,
                                                    const QString& separator) {
    GasCalibrationRecord out = d;
    int* refs[] = {&out.GasRefCO, &out.GasRefNO, &out.GasRefTox};
    for (int slot = 1; slot <= 3; ++slot) {
        const GasRefUnit& u = units[slot - 1];
        const auto stored =
            wholeNumber(form.value(GasRefKey(slot)), separator, u.kept ? 1 : u.factor, 0, 65535);
        if (!stored) {
            return std::nullopt;
        }
        *refs[slot - 1] = *stored;
    }
    for (int i = 0; i < 9; ++i) {
        const auto sig = wholeNumber(form.value(GasDigKey(i)), separator, 1, -32768, 32767);
        if (!sig) {
            return std::nullopt;
        }
        out.GasDig[i] = *sig;
    }
    return out;
}

// Needs exactly 32 bytes. A raw word of 0, which decodes to -32768, means there is no sensor in
// that slot.
std::optional<SensorSignals> DecodeSensorSignals(const QByteArray& reply) {
    if (reply.size() != 32) {
        return std::nullopt;
    }
    SensorSignals out;
    for (int i = 0; i < 3; ++i) {
        const int v = u16(reply, 2 * i) - 0x8000;
        out[i] = v == kNoSensor ? std::nullopt : std::optional<int>(v);
    }
    return out;
}

// A failed read returns nothing and leaves the reading status showing.
std::optional<GasCalibrationRecord> ReadGasCalibration(Session& s) {
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    const QByteArray bytes = ReadMemory(s.link, kCalibrationArea, 2, kGasCalibrationAddress);
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return DecodeGasCalibration(bytes);
}

// When the link is busy it returns with the second flag set and sends nothing.
SensorRead ReadSensorSignals(Session& s) {
    if (s.link.busy) {
        return {std::nullopt, true};
    }
    const QByteArray reply = SendQuiet(s.link, cmd::ReadMemory(kSensorSignalArea, 2, 0));
    return {DecodeSensorSignals(reply), false};
}

// Reading again just before writing takes bytes outside the form from the instrument, not an older
// copy. `written` is set once the form parses, before any write, so the caller gets the values
// even on failure. `failedBlock` stays empty when the restart fails.
GasWriteOutcome WriteGasCalibration(Session& s, const GasCalibrationForm& form) {
    GasWriteOutcome out;
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    const QByteArray read = ReadMemory(s.link, kCalibrationArea, 2, kGasCalibrationAddress);
    if (read.isEmpty()) {
        return out;
    }
    const std::array<GasRefUnit, 3> units = {GasRefUnitFor(s, 1), GasRefUnitFor(s, 2),
                                             GasRefUnitFor(s, 3)};
    const auto values =
        GasDataFromForm(form, DecodeGasCalibration(read), units, s.Lang.strSepDecimental);
    if (!values) {
        s.frontend.showMessage(s.Texts["TxtMsg_013"], s.Texts["TxtMsg_010"], MessageIcon::Critical);
        return out;
    }
    out.written = values;
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_042"]);
    // Stops at the first block that does not verify, so the remaining block is not written.
    for (const CalibrationBlock& b : GasCalibrationBlocks(*values, read)) {
        if (!WriteVerifiedBlock(s.link, b.bytes, kCalibrationArea, b.address)) {
            out.failedBlock = b.name;
            return out;
        }
    }
    if (!RestartUntilAck(s)) {
        return out;
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    out.ok = true;
    return out;
}

// Any answer other than Yes, including Cancel, declines. Each reference must lie in 20..32000 in
// shown units, and the Tox reference is passed as not enabled unless toxEnabled. `data` gets the
// parsed values even when the write fails.
GasSendResult SendGasCalibration(Session& s, const GasCalibrationForm& form, bool toxEnabled,
                                 const std::function<std::optional<QString>()>& askCode,
                                 GasCalibrationRecord& data) {
    if (!SettingsWriteAllowed(s, true, askCode)) {
        return GasSendResult::NotAllowed;
    }
    if (s.frontend.ask(s.Texts["TxtMsg_006"], s.Texts["TxtMsg_007"], MessageButtons::YesNoCancel,
                       MessageIcon::Exclamation, MessageAnswer::No) != MessageAnswer::Yes) {
        return GasSendResult::Declined;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        const bool enabled = slot < 3 || toxEnabled;
        if (!CheckRange(form.value(GasRefKey(slot)), 20, 32000, enabled, s.Lang.strSepDecimental)
                 .ok()) {
            s.frontend.showMessage(s.Texts["TxtMsg_013"], s.Texts["TxtMsg_010"],
                                   MessageIcon::Critical);
            return GasSendResult::Invalid;
        }
    }
    const GasWriteOutcome out = WriteGasCalibration(s, form);
    if (out.written) {
        data = *out.written;
    }
    if (!out.ok) {
        ShowCalibrationWriteFailed(s, out.failedBlock);
        return GasSendResult::WriteFailed;
    }
    s.frontend.showMessage(s.Texts["TxtMsg_008"], s.Texts["TxtMsg_007"], MessageIcon::Information);
    // If the re-read fails, the write still counts as done, and `data` keeps the values that were
    // sent.
    const std::optional<GasCalibrationRecord> reread = ReadGasCalibration(s);
    if (!reread) {
        s.frontend.showMessage(s.Texts["TxtMsg_009"], s.Texts["TxtMsg_010"],
                               MessageIcon::Exclamation);
        return GasSendResult::WrittenNotReread;
    }
    data = *reread;
    return GasSendResult::Written;
}
