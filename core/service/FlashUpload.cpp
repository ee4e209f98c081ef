/*
 * Sends image bytes to the instrument over the session link in 16-byte verified blocks, reporting
 * status and progress to the frontend. UploadEepromImage passes over failed blocks until a fourth
 * one fails. It restarts the analyzer unless it stopped, then lists the failed block numbers.
 * SendFlashImage stops at the first failed step. After the blocks, it writes the configuration
 * block and the option flag byte from their offsets in the image, then restarts with a retry. Both
 * pad the image with zero bytes to kEepromImageSize.
 */
#include "service/FlashUpload.h"

#include <QStringList>

#include "link/Commands.h"
#include "link/Transport.h"
#include "service/FlashImage.h"
#include "session/Session.h"

namespace {

// Block i covers image bytes 16*i to 16*i+15 and is written at address 16*i, so block 125 lands at
// address 2000.
constexpr int kBlock = 16;
// The EEPROM upload gives up once this many blocks failed before another does.
constexpr int kTolerableFailures = 3;

// The callback is optional; without one nothing is refreshed.
void applyMenus(Session& s) {
    if (s.onConnectionChanged) {
        s.onConnectionChanged();
    }
}

// The block is shown counting from 1, so block 0 of 128 reads as 1 of 128.
QString blockText(Session& s, int block, int count, quint8 area, int address) {
    return s.Texts["TxtMemApp_006"].arg(block + 1).arg(count).arg(area).arg(address);
}

// Restart with one more try; the flash upload needs to know it was heard.
bool restartTwice(Session& s) {
    return WriteAccepted(SendWithRetry(s.link, cmd::Restart(), 2));
}

void reportFlashFailure(Session& s, const QString& step) {
    s.frontend.setStatus(PanelStatus, "COM" + s.link.CommPort);
    s.frontend.showMessage(s.Texts["TxtMsg_011"] + "\n" + step, s.Texts["TxtMsg_024"],
                           MessageIcon::Critical);
}

}  // namespace

// Byte i of page p goes to address 4*p+i: page 3 fills addresses 12 to 15.
bool WriteEepromPage(Session& s, int page, const std::array<quint8, 4>& bytes) {
    for (int i = 0; i < 4; ++i) {
        if (!WriteVerifiedByte(s.link, bytes[i], kEepromArea, static_cast<quint16>(4 * page + i))) {
            return false;
        }
    }
    return true;
}

EepromUploadOutcome UploadEepromImage(Session& s, const QByteArray& image) {
    EepromUploadOutcome outcome;
    // A short image is padded with zero bytes; a longer one is read only as far as the last block
    // written.
    const QByteArray bytes = image.leftJustified(kEepromImageSize, '\0');
    for (int i = 0; i < kEepromUploadBlocks; ++i) {
        s.frontend.setStatus(PanelStatus, s.Texts["txtFlashEE_007"] + " " + QString::number(i));
        s.frontend.setProgress(i + 1, kEepromUploadBlocks);
        if (WriteVerifiedBlock(s.link, bytes.mid(kBlock * i, kBlock), kEepromArea,
                               static_cast<quint16>(kBlock * i))) {
            continue;
        }
        outcome.failedBlocks << i;
        // The first three failures are only recorded; the fourth makes the size 4, above 3, and
        // stops the loop, so later blocks are never tried.
        if (outcome.failedBlocks.size() > kTolerableFailures) {
            outcome.stopped = true;
            break;
        }
    }
    s.frontend.setProgress(0, 0);
    // A stopped upload leaves the analyzer without a restart.
    if (!outcome.stopped) {
        RestartAnalyzer(s.link);
    }
    outcome.ok = outcome.failedBlocks.isEmpty();
    if (outcome.ok) {
        s.frontend.showMessage(s.Texts["txtFlashEE_009"], s.Texts["txtFlashEE_010"],
                               MessageIcon::Information);
        return outcome;
    }
    // Blocks passed over are as unwritten as those after a stop: no success.
    applyMenus(s);
    // Failed blocks are listed counting from 0, as failedBlocks holds them, for example "5, 9".
    QStringList numbers;
    for (int block : outcome.failedBlocks) {
        numbers << QString::number(block);
    }
    s.frontend.showMessage(
        s.Texts["txtFlashEE_008"] + "\n" + s.Texts["TxtMemApp_010"].arg(numbers.join(", ")),
        s.Texts["txtFlashEE_010"], MessageIcon::Critical);
    return outcome;
}

bool ConfirmFlashUpload(Session& s) {
    // The default answer is No; No and Cancel both give false.
    return s.frontend.ask(s.Texts["TxtMsg_020"] + "\n" + s.Texts["TxtMsg_021"],
                          s.Texts["TxtMsg_022"], MessageButtons::YesNoCancel,
                          MessageIcon::Exclamation, MessageAnswer::No) == MessageAnswer::Yes;
}

bool SendFlashImage(Session& s, const QByteArray& image) {
    const QByteArray bytes = image.leftJustified(kEepromImageSize, '\0');
    for (int i = 0; i < kFlashUploadBlocks; ++i) {
        s.frontend.setStatus(PanelStatus,
                             QStringLiteral("%1 / %2").arg(i + 1).arg(kFlashUploadBlocks));
        s.frontend.setProgress(i + 1, kFlashUploadBlocks);
        // The first block that fails ends the upload before the configuration and option flag
        // steps; the progress bar is cleared before the message.
        if (!WriteVerifiedBlock(s.link, bytes.mid(kBlock * i, kBlock), kEepromArea,
                                static_cast<quint16>(kBlock * i))) {
            s.frontend.setProgress(0, 0);
            reportFlashFailure(s, blockText(s, i, kFlashUploadBlocks, kEepromArea, kBlock * i));
            return false;
        }
    }
    s.frontend.setProgress(0, 0);
    // The 16 bytes from image offset kConfigurationInImage go to address 0 of the configuration
    // area.
    if (!WriteVerifiedBlock(s.link, bytes.mid(kConfigurationInImage, kBlock), kConfigurationArea,
                            0)) {
        reportFlashFailure(s, s.Texts["TxtMemApp_007"]);
        return false;
    }
    if (!WriteVerifiedByte(s.link, quint8(bytes.at(kOptionFlagInImage)), kOptionFlagArea, 0)) {
        reportFlashFailure(s, s.Texts["TxtMemApp_008"]);
        return false;
    }
    // Only a restart that the instrument accepted counts; otherwise the upload is reported as
    // failed at this last step.
    if (!restartTwice(s)) {
        reportFlashFailure(s, s.Texts["TxtMemApp_009"]);
        return false;
    }
    applyMenus(s);
    s.frontend.showMessage(s.Texts["TxtMsg_023"], s.Texts["TxtMsg_024"], MessageIcon::Information);
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return true;
}
