/*
 * Moves the chart settings of memory area 18 between the instrument and the session's ChartLimits
 * and ActiveCharts, and turns typed limit text into stored values. ReadCharts clears both tables
 * and refills them from the link. WriteCharts sends the switches before the limits, with each
 * single write preceded by its own EnableWrite, and stops at the first refusal. SendCharts runs
 * WriteCharts and then ReadCharts, so the session ends up holding what the instrument reports
 * back.
 */
#include "layouts/Charts.h"

#include "layouts/ChartCodecs.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"

namespace {

// ReadMemory counts in blocks of this size, as the size checks below show: 8 blocks give 128 bytes
// and 4 give 64. Each limit write also sends one such block.
constexpr int kBlock = 16;

bool taken(const QByteArray& reply) {
    return WriteAccepted(reply);
}

bool writeSwitch(Session& s, quint16 address, quint8 value) {
    return taken(EnableWrite(s.link)) && taken(WriteByte(s.link, kChartArea, address, value));
}

// Empty when every block went, else the name of the first that did not.
QString writeLimits(Session& s, const QByteArray& bytes, quint16 address) {
    // Callers pass 4·count bytes, 128 or 32, so this sends 8 or 2 blocks. Block i lands at address
    // + 16·i, so block 3 of the main limits goes to 584 + 48 = 632.
    for (int i = 0; i < bytes.size() / kBlock; ++i) {
        QByteArray part = bytes.mid(kBlock * i, kBlock);
        const auto at = quint16(address + kBlock * i);
        if (!taken(EnableWrite(s.link)) || !taken(WriteBlock16(s.link, kChartArea, at, part))) {
            return s.Texts["TxtPrt_007"].arg(at);
        }
    }
    return {};
}

// Returns an empty string when every part went through. EncodeChartLimits may clamp values in
// s.ChartLimits itself, so the session holds what was actually sent.
QString writeAll(Session& s, InstrumentKind kind) {
    for (int i = 0; i < 4; ++i) {
        const auto at = quint16(kChartSwitchesAddress + i);
        if (!writeSwitch(s, at, s.ActiveCharts[i])) {
            return s.Texts["TxtPrt_006"].arg(at);
        }
    }
    QString failed = writeLimits(s, EncodeChartLimits(s.ChartLimits, 0, 32), kChartLimitsAddress);
    if (!failed.isEmpty() || !HasMoreCharts(kind)) {
        return failed;
    }
    if (!writeSwitch(s, kChartMoreSwitchAddress, s.ActiveCharts[4])) {
        return s.Texts["TxtPrt_006"].arg(kChartMoreSwitchAddress);
    }
    return writeLimits(s, EncodeChartLimits(s.ChartLimits, 32, 8), kChartMoreLimitsAddress);
}

}  // namespace

bool ReadCharts(Session& s) {
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    s.ChartLimits = ChartLimitsType{};
    s.ActiveCharts = ActiveChartsType{};
    const QByteArray limits =
        ReadMemory(s.link, kChartArea, kChartLimitsSize / kBlock, kChartLimitsAddress);
    if (limits.size() < kChartLimitsSize) {
        return false;
    }
    DecodeChartLimits(limits, 0, 32, s.ChartLimits);
    // The whole 16-byte block is read, though only its first four bytes (752-755) are switch
    // bytes.
    const QByteArray switches = ReadMemory(s.link, kChartArea, 1, kChartSwitchesAddress);
    if (switches.size() < kBlock) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        s.ActiveCharts[i] = quint8(switches.at(i));
    }
    if (HasMoreCharts(s.instrument.kind())) {
        const QByteArray last = ReadMemory(s.link, kChartArea, 1, kChartMoreSwitchAddress);
        if (last.size() < kBlock) {
            return false;
        }
        s.ActiveCharts[4] = quint8(last.at(0));
        const QByteArray more = ReadMemory(s.link, kChartArea, 4, kChartMoreLimitsAddress);
        if (more.size() < 4 * kBlock) {
            return false;
        }
        DecodeChartLimits(more, 32, 8, s.ChartLimits);
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return true;
}

bool WriteCharts(Session& s) {
    const InstrumentKind kind = s.instrument.kind();
    // The result is ignored: any switch it turns on is already in s.ActiveCharts and is written
    // with the rest.
    EnsureOneChartOn(kind, s.ActiveCharts);
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_042"]);
    const QString failed = writeAll(s, kind);
    if (!failed.isEmpty()) {
        s.frontend.showMessage(s.Texts["TxtMsg_011"] + "\n" + s.Texts["TxtSet_001"].arg(failed),
                               s.Texts["TxtCal_001"], MessageIcon::Critical);
        return false;
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return true;
}

bool SendCharts(Session& s) {
    if (!WriteCharts(s)) {
        return false;
    }
    // The copies are taken after the write, so they include any switch added by EnsureOneChartOn
    // and any clamped limits.
    const ChartLimitsType sentLimits = s.ChartLimits;
    const ActiveChartsType sentSwitches = s.ActiveCharts;
    if (!ReadCharts(s)) {
        s.ChartLimits = sentLimits;
        s.ActiveCharts = sentSwitches;
        s.frontend.showMessage(s.Texts["TxtPrt_010"], s.Texts["TxtMsg_016"], MessageIcon::Critical);
        return false;
    }
    s.frontend.showMessage(s.Texts["TxtMsg_015"], s.Texts["TxtMsg_016"], MessageIcon::Information);
    return true;
}

bool StoreChartLimitTexts(Session& s, int quantity, const QString& minText,
                          const QString& maxText) {
    // Both texts are parsed before anything is stored, so one bad box leaves the quantity's stored
    // pair untouched.
    const QuantityCatalogue catalogue(s);
    const auto code = quint8(quantity);
    const int scale = catalogue.QuantityScale(code);
    const auto min = ParseChartValue(minText, scale);
    const auto max = ParseChartValue(maxText, scale);
    if (!min || !max) {
        // A parsed min means the max failed, so TxtPrt_009 names that box. Otherwise TxtPrt_008
        // names the min box, also when both failed.
        const QString box = s.Texts[min ? "TxtPrt_009" : "TxtPrt_008"].arg(
            catalogue.QuantityName(code) + " " + catalogue.QuantityUnit(code));
        s.frontend.showMessage(s.Texts["TxtMsg_013"] + "\n" + box, s.TitleText,
                               MessageIcon::Critical);
        return false;
    }
    s.ChartLimits[quantity] = {*min, *max};
    return true;
}
