/*
 * Moves the instrument's screen table between the session, the instrument and files. ReadScreens
 * fetches the whole block in one memory read. WriteScreens sends the same bytes back in 16-byte
 * pieces and stops at the first piece that is not accepted. The file loaders replace ScreenTable
 * only after the file has been read and parsed. FindUnsoundScreenLine checks a table against an
 * instrument kind without touching the session.
 */
#include "layouts/Screens.h"

#include "app/FileUtil.h"
#include "layouts/LayoutFiles.h"
#include "layouts/ScreenCodecs.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"

namespace {

constexpr int kBlock = 16;
// Number of 16-byte writes per table; a 96-byte block gives 6.
constexpr int kBlocks = kScreenBlockSize / kBlock;

}  // namespace

bool ReadScreens(Session& s) {
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    // Reads every block in one command, starting at address 0. Because it goes through Send,
    // silence is already reported as a lost link, so this only returns false.
    const QByteArray reply = ReadMemory(s.link, kScreenArea, kBlocks, 0);
    // A short or empty reply leaves ScreenTable as it was.
    if (reply.size() < kScreenBlockSize) {
        return false;
    }
    s.ScreenTable = DecodeScreenBlock(reply);
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return true;
}

bool WriteScreens(Session& s) {
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_042"]);
    // Encoded once, so every piece comes from the same snapshot of the table.
    const QByteArray block = EncodeScreenBlock(s.ScreenTable);
    for (int i = 0; i < kBlocks; ++i) {
        // Piece i starts at byte 16·i: the third piece (i = 2) covers bytes 32 to 47 and is
        // written at address 32.
        QByteArray part = block.mid(kBlock * i, kBlock);
        // WriteBlock16 cuts or pads `part` to 16 bytes in place, which is why it is not const.
        const QByteArray reply = WriteBlock16(s.link, kScreenArea, quint16(kBlock * i), part);
        // A refused block is as unwritten as an unanswered one.
        if (!WriteAccepted(reply)) {
            // The message counts pieces from 1 and gives the byte offset: for i = 2 it shows 3,
            // then kBlocks, then 32.
            s.frontend.showMessage(
                s.Texts["TxtMsg_011"] + "\n" +
                    s.Texts["TxtLay_001"].arg(i + 1).arg(kBlocks).arg(kBlock * i),
                s.Texts["TxtCal_001"], MessageIcon::Critical);
            return false;
        }
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return true;
}

bool SaveScreenFile(Session& s, const QString& path) {
    return SaveLayoutFile(s, path, EncodeScreenBlock(s.ScreenTable));
}

bool LoadScreenFile(Session& s, const QString& path) {
    const auto bytes = ReadLayoutFile(s, path, kScreenBlockSize);
    // Parsing runs only when the file was read; either failure leaves `table` empty.
    const auto table = bytes ? ParseScreenFile(*bytes) : std::nullopt;
    if (table) {
        s.ScreenTable = *table;
    }
    return table.has_value();
}

QString DefaultScreenFile(const Session& s) {
    switch (s.instrument.kind()) {
        case InstrumentKind::PressureMeter:
            return s.DataFolder + "/DefaultScreenBaroxa2.bin";
        case InstrumentKind::QB70p:
            return s.DataFolder + "/DefaultScreenQB70Plus.bin";
        case InstrumentKind::QB70:
            return s.DataFolder + "/DefaultScreenQB70.bin";
        default:
            // Other kinds have no default file. The empty path is what LoadDefaultScreens checks
            // for.
            return {};
    }
}

bool LoadDefaultScreens(Session& s) {
    const QString path = DefaultScreenFile(s);
    if (path.isEmpty()) {
        ShowLayoutError(s, s.Texts["TxtMsg_058"]);
        return false;
    }
    return LoadScreenFile(s, path);
}

QString ScreenFileSuggestedName(const Session& s) {
    return "ResScreens " + s.instrument.serialNumber;
}

std::optional<ScreenLinePlace> FindUnsoundScreenLine(InstrumentKind kind,
                                                     const ScreenTableType& table) {
    for (int screen = 0; screen < kScreenCount; ++screen) {
        for (int line = 0; line < kScreenLines; ++line) {
            if (!IsCanonicalScreenLine(kind, table[screen][line])) {
                return ScreenLinePlace{screen + 1, line + 1};
            }
        }
    }
    return std::nullopt;
}
