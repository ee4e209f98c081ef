/*
 * Parses the area and address typed into the inspector, reads kInspectorBytes from that area, and
 * saves a copy of them to the file the request names. It returns the bytes, and it sends the
 * window progress texts that always end in "---".
 */
#include "service/MemoryExplorer.h"

#include "app/ErrorReport.h"
#include "app/FileUtil.h"
#include "link/Commands.h"
#include "service/MemoryViews.h"
#include "session/Session.h"

namespace {

// 128 / 16 = 8 blocks per read.
constexpr quint8 kInspectorBlocks = kInspectorBytes / 16;
// Highest start address accepted; the area must lie within 0 to 255.
constexpr qint64 kLastAddress = 32767;

void info(const InspectorRequest& r, const QString& text) {
    if (r.info) {
        r.info(text);
    }
}

}  // namespace

std::optional<QByteArray> InspectMemory(Session& s, const InspectorRequest& r) {
    const auto area = ParseBasicNumber(r.areaText);
    const auto address = ParseBasicNumber(r.addressText);
    // Unparseable or out-of-range input is reported as an overflow, and nothing is read.
    if (!area || !address || *area < 0 || *area > 255 || *address < 0 || *address > kLastAddress) {
        ReportError(s, QStringLiteral("Read Memory"),
                    {6, QStringLiteral("frmRaportROM"), QStringLiteral("Overflow")});
        return std::nullopt;
    }
    info(r, QStringLiteral("Read memory"));
    const QByteArray reply = ReadMemory(s.link, static_cast<quint8>(*area), kInspectorBlocks,
                                        static_cast<quint16>(*address));
    // Going off-line during the read ends here with no message, only the closing "---".
    if (!s.IsOnline) {
        info(r, QStringLiteral("---"));
        return std::nullopt;
    }
    // A short reply is told to the user, and no partial bytes are returned.
    if (reply.size() < kInspectorBytes) {
        s.frontend.showMessage(s.Texts["TxtMsg_095"], QStringLiteral("Read Memory"),
                               MessageIcon::Information);
        info(r, QStringLiteral("---"));
        return std::nullopt;
    }
    const QByteArray bytes = reply.left(kInspectorBytes);
    info(r, QStringLiteral("Save to file 'ooo'"));
    // The copy is a convenience: the bytes on screen matter more than the file.
    const QString error = WriteFileAtomically(r.copyPath, bytes);
    if (!error.isEmpty()) {
        s.frontend.setStatus(PanelStatus, s.Texts["TxtMemApp_011"].arg(r.copyPath, error));
    }
    info(r, QStringLiteral("---"));
    return bytes;
}
