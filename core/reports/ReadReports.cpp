/*
 * Downloads the instrument's report memory into s.ReportTable and can erase it. ReadReports checks
 * that the family has a known report layout and reads the report area in 512-byte parts. It then
 * reads the operator name from area 18 and, for the plus family, the settings; only after all
 * reads succeed does it decode each slot and rebuild the series averages. Plus instruments take 16
 * reads for 64 slots of 128 bytes, others 2 reads for 16 slots of 64 bytes, so the slots fill the
 * region exactly (16 × 512 = 64 × 128). clsReport::ClearUserData erases the area by writing 0xFF
 * blocks through eraseBlocks.
 */
#include "reports/ReadReports.h"

#include <QLoggingCategory>

#include "instrument/Capabilities.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "reports/ReportDecode.h"
#include "reports/ReportRecord.h"
#include "reports/SeriesAverages.h"
#include "session/Session.h"
#include "settings/ReadSettings.h"

Q_LOGGING_CATEGORY(lcReports, "portable.reports", QtWarningMsg)

namespace {

constexpr quint8 kReportArea = 6;
constexpr quint8 kEepromArea = 18;
constexpr quint16 kOperatorAddress = 736;
// 32 blocks of 16 bytes make up each 512-byte part.
constexpr int kReadBlocks = 32;
constexpr int kReadSize = 512;
// 512 blocks of 16 bytes cover 8192 bytes, the plus family's whole region.
constexpr int kEraseBlocks = 512;
constexpr int kBlock = 16;

struct Layout {
    bool plus;
    int reads;
    int slots;
    int slotSize;
};

Layout layoutFor(const Session& s) {
    const bool plus = Has(s.instrument, Capability::PlusFamily);
    return plus ? Layout{true, 16, 64, 128} : Layout{false, 2, 16, 64};
}

// "Odczyt" and one dot per read, starting again once it grows past 14 characters.
void showReadProgress(Session& s, QString& text, int done, int total) {
    // The text gains one dot per read; once it is longer than 14 characters it restarts at
    // "Odczyt." before the next dot is added.
    if (text.size() > 14) {
        text = QStringLiteral("Odczyt.");
    }
    text += '.';
    s.frontend.setStatus(PanelStatus, text);
    s.frontend.setProgress(done, total);
}

QByteArray readRegion(Session& s, const Layout& layout) {
    QString status = QStringLiteral("Odczyt");
    if (layout.plus) {
        s.frontend.setStatus(PanelStatus, status);
    }
    QByteArray region;
    for (int k = 0; k < layout.reads; ++k) {
        const QByteArray part =
            ReadMemory(s.link, kReportArea, kReadBlocks, static_cast<quint16>(kReadSize * k));
        if (part.size() < kReadSize) {
            break;  // already reported; the link is down, so further reads are pointless
        }
        // Only 512 bytes are kept, so extra bytes in a reply cannot shift later slots.
        region += part.left(kReadSize);
        if (layout.plus) {
            showReadProgress(s, status, k + 1, layout.reads);
        } else {
            s.frontend.setProgress(k + 1, layout.reads);
        }
    }
    // Progress is reset even after an early break.
    s.frontend.setProgress(0, 0);
    return region;
}

void decodeSlots(Session& s, const Layout& layout, const QByteArray& region) {
    // Grows the table to at least kReportSlots and never shrinks it. Slots from layout.slots up to
    // kReportSlots are reset, and entries beyond kReportSlots are left as they were.
    s.ReportTable.resize(std::max<size_t>(s.ReportTable.size(), kReportSlots));
    for (int slot = 0; slot < kReportSlots; ++slot) {
        ReportRecord& r = s.ReportTable[slot];
        if (slot >= layout.slots) {
            // A smaller instrument's download must not list an earlier one's reports.
            r = ReportRecord{};
            continue;
        }
        // Slot n's raw bytes start at n·slotSize; DecodeReport then works on that slot by index.
        r.Raw = region.mid(slot * layout.slotSize, layout.slotSize);
        DecodeReport(s, slot);
    }
}

// The layout of the report memory is known only by family: any other
// instrument's memory would decode as nonsense stored under "???".
bool knownReportLayout(Session& s) {
    if (Has(s.instrument, Capability::ReportLayout)) {
        return true;
    }
    qCWarning(lcReports) << "no report layout for type" << s.instrument.type;
    s.frontend.showMessage(s.Texts["TxtRapTyp_001"] + ' ' + QString::number(s.instrument.type),
                           s.TitleText, MessageIcon::Critical);
    return false;
}

}  // namespace

bool ReadReports(Session& s) {
    if (!knownReportLayout(s)) {
        return false;
    }
    const Layout layout = layoutFor(s);
    const QByteArray region = readRegion(s, layout);
    // A short region means a read failed, and nothing in the session has changed yet.
    if (region.size() < layout.reads * kReadSize) {
        qCWarning(lcReports) << "report memory incomplete:" << region.size() << "bytes";
        return false;
    }
    const QByteArray operatorBytes = ReadMemory(s.link, kEepromArea, 1, kOperatorAddress);
    if (operatorBytes.isEmpty()) {
        return false;
    }
    // Only the plus family re-reads settings, and before any slot is decoded.
    if (layout.plus && !ReadSettings(s)) {
        return false;
    }
    // The operator name and slots change only after every read has succeeded.
    s.OperatorName = OperatorNameFromBytes(operatorBytes);
    decodeSlots(s, layout, region);
    BuildSeriesAverages(s);
    if (layout.plus) {
        s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    }
    return true;
}

bool clsReport::ClearUserData() {
    Session& s = session_;
    bool erased = false;
    if (s.IsOnline) {
        s.frontend.setBusy(true);
        s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_042"]);
        erased = eraseBlocks();
        s.frontend.setProgress(0, 0);
        s.frontend.setBusy(false);
    }
    // The final status is set even when off-line.
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return erased;
}

// Every block of the largest report memory, whatever the model: a refused
// block is sent once more, a second refusal or a wrong reply ends the erase.
bool clsReport::eraseBlocks() {
    Session& s = session_;
    for (int i = 0; i < kEraseBlocks; ++i) {
        bool accepted = false;
        for (int attempt = 0; attempt < 2 && !accepted; ++attempt) {
            // Every byte of the block is written as 0xFF.
            QByteArray erased(kBlock, char(0xFF));
            const QByteArray reply =
                WriteBlock16(s.link, kReportArea, static_cast<quint16>(kBlock * i), erased);
            // Any reply that is not a single byte ends the attempts for this block, which counts
            // as refused.
            if (reply.size() != 1) {
                break;
            }
            accepted = WriteAccepted(reply);
        }
        if (!accepted) {
            s.frontend.showMessage(s.Texts["TxtMsg_081"], s.TitleText, MessageIcon::None);
            return false;
        }
        // Progress counts erased blocks out of 512.
        s.frontend.setProgress(i + 1, kEraseBlocks);
    }
    return true;
}
