/*
 * Moves the user-fuel slots between the session and the instrument's memory. ReadUserFuels reads
 * the slot area and then the config block, decoding the slots into s.UserFuels and keeping the
 * config block and its ModeFlags byte in s.Settings. WriteUserFuelsBlocks checks every slot,
 * encodes them, sends them block by block through writeBlocks, reads the area back to compare, and
 * only then writes ModeFlags. WriteUserFuels shows that outcome to the user. ClearUserFuels sends
 * an empty image along the same block path without any read-back.
 */
#include "records/UserFuels.h"

#include "link/Commands.h"
#include "link/Transport.h"
#include "records/FuelCodecs.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SettingsImage.h"

namespace {

constexpr int kBlockSize = 16;
// Integer division: any bytes past the last whole 16-byte block are never written, read back or
// compared.
constexpr int kBlocks = kUserFuelBytes / kBlockSize;
// Offset of ModeFlags inside the 16-byte config block; it picks the byte out of the read and is
// the address of the verified write.
constexpr quint16 kModeFlagsAddress = 4;

// Ten enable-and-write steps; the index of the block that was not accepted,
// -1 when all were.
int writeBlocks(Session& s, const QByteArray& image) {
    // Each block needs its own acknowledged EnableWrite first. An empty or non-ack reply at either
    // step returns that block's index and leaves the later blocks as they were.
    for (int b = 0; b < kBlocks; ++b) {
        const QByteArray enabled = EnableWrite(s.link);
        if (enabled.isEmpty() || quint8(enabled.at(0)) != AckByte) {
            return b;
        }
        // mid clamps, so an image shorter than kBlocks × 16 gives short or empty blocks at its
        // tail.
        QByteArray block = image.mid(b * kBlockSize, kBlockSize);
        const QByteArray reply =
            WriteBlock16(s.link, kUserFuelArea, quint16(kUserFuelAddress + kBlockSize * b), block);
        if (reply.isEmpty() || quint8(reply.at(0)) != AckByte) {
            return b;
        }
    }
    return -1;
}

// mid on a shorter array yields a shorter slice, and that slice counts as a difference.
int firstDifferentBlock(const QByteArray& written, const QByteArray& read) {
    for (int b = 0; b < kBlocks; ++b) {
        if (written.mid(b * kBlockSize, kBlockSize) != read.mid(b * kBlockSize, kBlockSize)) {
            return b;
        }
    }
    return -1;
}

}  // namespace

bool ReadUserFuels(Session& s) {
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    // ReadMemory takes a count of 16-byte blocks, so this asks for kBlocks blocks starting at
    // kUserFuelAddress.
    const QByteArray fuels = ReadMemory(s.link, kUserFuelArea, kBlocks, kUserFuelAddress);
    // On a short read s.UserFuels is left untouched, the config read is skipped and the status
    // keeps the reading text.
    if (fuels.size() < kUserFuelBytes) {
        return false;
    }
    // The slots are replaced before the config read, so a failed config read still leaves the new
    // slots in the session.
    s.UserFuels = DecodeUserFuels(fuels);
    const QByteArray config = ReadMemory(s.link, kAreaConfigBlock, 1, 0);
    if (config.size() < kBlockSize) {
        return false;
    }
    s.Settings.ConfigBlock = config.left(kBlockSize);
    // Only byte 4 becomes ModeFlags; the whole block is still kept as ConfigBlock.
    s.Settings.ModeFlags = quint8(config.at(kModeFlagsAddress));
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return true;
}

UserFuelWriteOutcome WriteUserFuelsBlocks(Session& s) {
    // Every slot is checked before anything is sent, so a bad value stops the write with the
    // instrument unchanged.
    for (int i = 0; i < kUserFuelSlots; ++i) {
        const QString field = FuelRecordProblem(s.UserFuels[i]);
        if (!field.isEmpty()) {
            return {false, -1,
                    QStringLiteral("#%1 %2: %3").arg(6 + i).arg(s.UserFuels[i].name, field)};
        }
    }
    const QByteArray image = EncodeUserFuels(s.UserFuels);
    if (const int failed = writeBlocks(s, image); failed >= 0) {
        return {false, failed, {}};
    }
    // An acknowledged block is not proof it was stored: compare what the
    // instrument now holds.
    const QByteArray read = ReadMemory(s.link, kUserFuelArea, kBlocks, kUserFuelAddress);
    // A read-back shorter than the image counts as a mismatch in block 0.
    if (const int differs = read.size() < kUserFuelBytes ? 0 : firstDifferentBlock(image, read);
        differs >= 0) {
        return {false, differs, {}};
    }
    // ModeFlags is written only after every block is confirmed. Its failure has no block index, so
    // the problem text names it.
    if (!WriteVerifiedByte(s.link, s.Settings.ModeFlags, kAreaConfigBlock, kModeFlagsAddress)) {
        return {false, -1, QStringLiteral("ModeFlags")};
    }
    // A default outcome means ok is true, failedBlock is -1 and problem is empty.
    return {};
}

bool WriteUserFuels(Session& s) {
    const UserFuelWriteOutcome outcome = WriteUserFuelsBlocks(s);
    if (!outcome.ok) {
        QString text = s.Texts["TxtMsg_043"];
        // A block failure wins over the problem text and is shown 1-based against kBlocks, so
        // failedBlock 2 shows as 3.
        if (outcome.failedBlock >= 0) {
            text += '\n' + s.Texts["TxtFuelApp_001"].arg(outcome.failedBlock + 1).arg(kBlocks);
        } else if (!outcome.problem.isEmpty()) {
            text += '\n' + s.Texts["TxtFuelApp_002"].arg(outcome.problem);
        }
        s.frontend.showMessage(text, s.TitleText, MessageIcon::Critical);
    }
    return outcome.ok;
}

bool ClearUserFuels(Session& s) {
    // When off-line it returns false without touching the busy flag or the status.
    if (!s.IsOnline) {
        return false;
    }
    s.frontend.setBusy(true);
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_042"]);
    // There is no read-back here: success only means every block was acknowledged.
    const bool ok = writeBlocks(s, EmptyUserFuelsImage()) < 0;
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    s.frontend.setBusy(false);
    return ok;
}
