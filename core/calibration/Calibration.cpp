/*
 * Reads and writes the instrument's calibration memory over the session's link, using the codecs
 * and reporting progress and errors through the frontend. A write first reads the current base
 * area and builds blocks from the new values over those bytes. Each block is then written with
 * verification, and the write ends with restarts until the instrument acknowledges.
 * SendCalibration wraps this with an access check, a confirmation, range checks and a re-read. The
 * write functions store the new values in CalibrationData after the first read, so a later failure
 * leaves them there.
 */
#include "calibration/Calibration.h"

#include <algorithm>
#include <cmath>

#include "app/Frontend.h"
#include "calibration/CalibrationCodecs.h"
#include "calibration/CalibrationData.h"
#include "instrument/Capabilities.h"
#include "lang/Lang.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsAccess.h"
#include "settings/ValidateRange.h"

namespace {

// Stops at the first refused block and stores its name in out; later blocks stay unwritten.
bool writeBlocks(Session& s, const QList<CalibrationBlock>& blocks, CalibrationWriteOutcome& out) {
    for (const CalibrationBlock& b : blocks) {
        if (!WriteVerifiedBlock(s.link, b.bytes, kCalibrationArea, b.address)) {
            out = {false, b.name};
            return false;
        }
    }
    return true;
}

// Only these two kinds keep blocks at kExtraZeroAddress and kExtraRefAddress.
bool hasExtraBlocks(InstrumentKind kind) {
    return kind == InstrumentKind::QB70p || kind == InstrumentKind::PressureMeter;
}

CalibrationWriteOutcome finish(Session& s) {
    // A restart that is never acknowledged gives a failure with no block name, which
    // ShowCalibrationWriteFailed reports without naming a block.
    if (!RestartUntilAck(s)) {
        return {false, {}};
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return {};
}

}  // namespace

CalibrationContext CalibrationContextOf(const Session& s) {
    CalibrationContext c;
    c.kind = s.instrument.kind();
    c.PressureRangeHigh = s.Settings.PressureRangeHigh;
    // Each flag is a single bit of a settings byte, turned into a bool.
    c.HiResPressure = s.Settings.ResolutionFlags & 0x10;
    c.DiffPressureSensor = s.Settings.HardwareFlags & 0x20;
    c.CORangeIndex = s.Settings.CORangeIndex;
    return c;
}

bool ReadCalibration(Session& s) {
    // ReadSettings runs first, so the kind and the context reflect the instrument. FlowRefSig
    // survives the reset and is put back at the end for kinds without an extra reference block.
    ReadSettings(s);
    const int flow = s.CalibrationData.FlowRefSig;
    s.CalibrationData = CalibrationRecord{};
    s.CalibrationData.FlowRefSig = flow;
    const InstrumentKind kind = s.instrument.kind();
    if (kind == InstrumentKind::Unknown) {
        return false;
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    // The base image is four blocks read from address 0. An empty reply means the read failed.
    const QByteArray base = ReadMemory(s.link, kCalibrationArea, 4, 0);
    if (base.isEmpty()) {
        return false;
    }
    QByteArray extraZero;
    QByteArray extraRef;
    if (hasExtraBlocks(kind)) {
        extraZero = ReadMemory(s.link, kCalibrationArea, 1, kExtraZeroAddress);
        if (extraZero.isEmpty()) {
            return false;
        }
        extraRef = ReadMemory(s.link, kCalibrationArea, 1, kExtraRefAddress);
        if (extraRef.isEmpty()) {
            return false;
        }
    }
    s.CalibrationData = DecodeCalibration(kind, base, extraZero, extraRef);
    if (!hasExtraBlocks(kind)) {
        s.CalibrationData.FlowRefSig = flow;
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return true;
}

CalibrationWriteOutcome WriteCalibration(Session& s, const CalibrationRecord& values) {
    const InstrumentKind kind = s.instrument.kind();
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    const QByteArray base = ReadMemory(s.link, kCalibrationArea, 4, 0);
    if (base.isEmpty()) {
        return {false, {}};
    }
    s.CalibrationData = values;
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_042"]);
    CalibrationWriteOutcome out;
    // The base bytes supply the parts of the last block that the record does not hold.
    if (!writeBlocks(s, AnalyzerBaseBlocks(kind, values, base), out)) {
        return out;
    }
    // Only the QB70p writes both extra blocks here. Every other kind goes straight from the base
    // blocks to the restart.
    if (kind == InstrumentKind::QB70p) {
        const QByteArray zero = ReadMemory(s.link, kCalibrationArea, 1, kExtraZeroAddress);
        if (zero.isEmpty() || !writeBlocks(s, {ExtraZeroBlock(values, zero, 4)}, out)) {
            // A failed read returns no block name, while a refused write returns the name that
            // writeBlocks stored.
            return zero.isEmpty() ? CalibrationWriteOutcome{false, {}} : out;
        }
        const QByteArray ref = ReadMemory(s.link, kCalibrationArea, 1, kExtraRefAddress);
        if (ref.isEmpty() || !writeBlocks(s, {ExtraRefBlock(values, ref)}, out)) {
            return ref.isEmpty() ? CalibrationWriteOutcome{false, {}} : out;
        }
    }
    return finish(s);
}

CalibrationWriteOutcome WritePressureMeterCalibration(Session& s, const CalibrationRecord& values) {
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    const QByteArray base = ReadMemory(s.link, kCalibrationArea, 4, 0);
    if (base.isEmpty()) {
        return {false, {}};
    }
    s.CalibrationData = values;
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_042"]);
    const QList<CalibrationBlock> blocks = PressureMeterBaseBlocks(values, base);
    CalibrationWriteOutcome out;
    // Each block over what the instrument holds just before it is written.
    for (const CalibrationBlock& block : blocks) {
        CalibrationBlock b = block;
        // Only the blocks at 16 and 32 keep instrument bytes. They are rebuilt from the base image
        // with a fresh read of that block spliced in, and they sit at indices 1 and 2 of the list.
        // The zero block and the signal block at 38 consist wholly of values and need no read.
        if (b.address == 16 || b.address == 32) {
            const QByteArray read = ReadMemory(s.link, kCalibrationArea, 1, b.address);
            if (read.isEmpty()) {
                return {false, {}};
            }
            QByteArray image = base;
            image.replace(b.address, 16, read.left(16));
            const QList<CalibrationBlock> fresh = PressureMeterBaseBlocks(values, image);
            b = fresh.at(b.address == 16 ? 1 : 2);
        }
        if (!writeBlocks(s, {b}, out)) {
            return out;
        }
    }
    // The pressure meter writes the reference part of the extra area here; its extra zeroes go
    // through WriteAdcZeroes.
    const QByteArray ref = ReadMemory(s.link, kCalibrationArea, 1, kExtraRefAddress);
    if (ref.isEmpty()) {
        return {false, {}};
    }
    if (!writeBlocks(s, {ExtraRefBlock(values, ref)}, out)) {
        return out;
    }
    return finish(s);
}

ZeroWrite WriteAdcZeroes(Session& s) {
    const InstrumentKind kind = s.instrument.kind();
    const CalibrationRecord& d = s.CalibrationData;
    // The pressure meter rewrites three extra zeroes and the QB70p four. Both keep the rest of the
    // extra block as read.
    if (kind == InstrumentKind::PressureMeter) {
        const QByteArray extra = ReadMemory(s.link, kCalibrationArea, 1, kExtraZeroAddress);
        if (extra.isEmpty()) {
            return ZeroWrite::ReadFailed;
        }
        // For the pressure meter the extra block is read before any write, so a failed read leaves
        // block 0 unchanged.
        if (!WriteVerifiedBlock(s.link, ZeroBlock(d).bytes, kCalibrationArea, 0) ||
            !WriteVerifiedBlock(s.link, ExtraZeroBlock(d, extra, 3).bytes, kCalibrationArea,
                                kExtraZeroAddress)) {
            return ZeroWrite::Failed;
        }
        return ZeroWrite::Written;
    }
    if (!WriteVerifiedBlock(s.link, ZeroBlock(d).bytes, kCalibrationArea, 0)) {
        return ZeroWrite::Failed;
    }
    // The "QB70" holds other data where the plus keeps channels 8-11.
    if (kind != InstrumentKind::QB70p) {
        return ZeroWrite::Written;
    }
    const QByteArray extra = ReadMemory(s.link, kCalibrationArea, 1, kExtraZeroAddress);
    if (extra.isEmpty()) {
        return ZeroWrite::ReadFailed;
    }
    return WriteVerifiedBlock(s.link, ExtraZeroBlock(d, extra, 4).bytes, kCalibrationArea,
                              kExtraZeroAddress)
               ? ZeroWrite::Written
               : ZeroWrite::Failed;
}

ResHiWrite WriteResHi(Session& s, const ResHiCalculation& calc) {
    // ResHiRef fills the last two bytes of the block at 16, and the signal fills the first two of
    // the block at 48. Both blocks are read first so that their other bytes go back unchanged.
    const QByteArray read16 = ReadMemory(s.link, kCalibrationArea, 1, 16);
    if (read16.isEmpty()) {
        return ResHiWrite::ReadFailed;
    }
    const CalibrationBlock ref = ResHiRefBlock(calc.reference, read16);
    if (!WriteVerifiedBlock(s.link, ref.bytes, kCalibrationArea, ref.address)) {
        return ResHiWrite::WriteFailed;
    }
    const QByteArray read48 = ReadMemory(s.link, kCalibrationArea, 1, 48);
    if (read48.isEmpty()) {
        return ResHiWrite::ReadFailed;
    }
    // 32768 plus the stored offset would wrap to the "no value" code.
    const int signal = std::min(int(std::lround(calc.signal)), 32767);
    // putSigned adds 0x8000, so 32767 is stored as 65535. E.g. a signal of 40000.4 rounds to 40000
    // and is capped to 32767.
    const CalibrationBlock sig = ResHiSigBlock(signal, read48);
    if (!WriteVerifiedBlock(s.link, sig.bytes, kCalibrationArea, sig.address)) {
        return ResHiWrite::WriteFailed;
    }
    // The restart's result is not checked: once both blocks are written, the outcome is Done.
    RestartUntilAck(s);
    return ResHiWrite::Done;
}

bool RestartUntilAck(Session& s) {
    for (int i = 0; i < 3; ++i) {
        const QByteArray reply = RestartAnalyzer(s.link);
        // Only a one-byte reply equal to AckByte counts. Any other reply, including an empty one,
        // leads to another try, up to three in all.
        if (reply.size() == 1 && quint8(reply.at(0)) == AckByte) {
            return true;
        }
    }
    return false;
}

void ShowCalibrationWriteFailed(Session& s, const QString& failedBlock) {
    QString text = s.Texts["TxtMsg_011"];
    if (!failedBlock.isEmpty()) {
        // The refused block's name is added to the general text only when one is known.
        text += "\n" + s.Texts["TxtCalApp_001"].arg(failedBlock);
    }
    s.frontend.showMessage(text, s.Texts["TxtMsg_010"], MessageIcon::Critical);
}

LiveRead ReadLiveSignals(Session& s) {
    // While another command is outstanding nothing is sent, so this read never interleaves with
    // that command.
    if (s.link.busy) {
        return {std::nullopt, true};
    }
    const bool plus = Has(s.instrument, Capability::PlusFamily);
    // The plus family reads two blocks, 32 bytes; other kinds read one block of 16.
    const int blocks = plus ? 2 : 1;
    const QByteArray reply = SendQuiet(s.link, cmd::ReadMemory(kLiveSignalArea, quint8(blocks), 0));
    return {DecodeLiveSignals(reply, 16 * blocks), false};
}

SendResult SendCalibration(Session& s, const CalibrationForm& form,
                           const std::function<bool(const QString&)>& visible,
                           const std::function<std::optional<QString>()>& askCode,
                           QString* failed) {
    // Access comes first and the user's confirmation second; only then are the fields checked, so
    // nothing is validated or written before both are given.
    if (!SettingsWriteAllowed(s, true, askCode)) {
        return SendResult::NotAllowed;
    }
    // Only Yes continues. No and Cancel both decline, and No is the default answer.
    if (s.frontend.ask(s.Texts["TxtMsg_006"], s.Texts["TxtMsg_007"], MessageButtons::YesNoCancel,
                       MessageIcon::Exclamation, MessageAnswer::No) != MessageAnswer::Yes) {
        return SendResult::Declined;
    }
    const CalibrationContext c = CalibrationContextOf(s);
    for (const CalibrationRule& rule : CalibrationRules(c)) {
        // A field that is absent from the form or hidden is passed to CheckRange as not shown.
        const bool shown = form.contains(rule.field) && visible(rule.field);
        if (!CheckRange(form.value(rule.field), rule.min, rule.max, shown, s.Lang.strSepDecimental)
                 .ok()) {
            if (failed) {
                *failed = rule.field;
            }
            return SendResult::Invalid;
        }
    }
    const CalibrationRecord values = DataFromForm(form, s.CalibrationData, c);
    // The pressure meter's memory layout needs its own write; every other kind uses the analyzer
    // write.
    const CalibrationWriteOutcome out = c.kind == InstrumentKind::PressureMeter
                                            ? WritePressureMeterCalibration(s, values)
                                            : WriteCalibration(s, values);
    if (!out.ok) {
        ShowCalibrationWriteFailed(s, out.failedBlock);
        return SendResult::WriteFailed;
    }
    s.frontend.showMessage(s.Texts["TxtMsg_008"], s.Texts["TxtMsg_007"], MessageIcon::Information);
    // ReadCalibration clears CalibrationData before it can fail, so the written values are put
    // back.
    if (!ReadCalibration(s)) {
        s.CalibrationData = values;
        s.frontend.showMessage(s.Texts["TxtMsg_009"], s.Texts["TxtMsg_010"],
                               MessageIcon::Exclamation);
        return SendResult::WrittenNotReread;
    }
    return SendResult::Written;
}
