/*
 * Turns the instrument's working-time bytes into a total in minutes plus ten session counters and
 * formats them for display. ReadWorkingTime fetches the bytes and passes them to
 * DecodeWorkingTime. ClearWorkingTime writes zero to each address from ClearAddresses and counts
 * the acknowledged writes. ReportClearFailure shows that count when a clear stops early.
 */
#include "settings/WorkingTime.h"

#include <QRegularExpression>

#include <cmath>

#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"

namespace {

// Bytes past the end of a short reply read as zero, so decoding never indexes out of range.
quint8 byteAt(const QByteArray& bytes, int i) {
    return i < bytes.size() ? quint8(bytes.at(i)) : 0;
}

constexpr int kTotalBytes = 4;
constexpr int kSessionBytes = 2 * kSessionCount;

}  // namespace

WorkingTimeCounters DecodeWorkingTime(const QByteArray& bytes) {
    WorkingTimeCounters c;
    // Little-endian: byte 3 is shifted in first and ends up highest, so bytes 10 27 00 00 (hex)
    // give 0x2710 = 10000 minutes.
    for (int i = kTotalBytes - 1; i >= 0; --i) {
        c.totalMinutes = c.totalMinutes << 8 | byteAt(bytes, i);
    }
    for (int i = 0; i < kSessionCount; ++i) {
        const quint8 low = byteAt(bytes, 4 + 2 * i);
        const quint8 high = byteAt(bytes, 5 + 2 * i);
        // The low 7 bits of the high byte count 256 minutes each, and its top bit is the charging
        // flag. For example, low 0x2D and high 0x81 give 301 minutes, charging.
        c.sessions[i] = {256 * (high & 0x7F) + low, (high & 0x80) != 0};
    }
    return c;
}

QString TotalHoursText(quint32 totalMinutes) {
    const double hours = std::round(totalMinutes / 60.0 * 100.0) / 100.0;
    return QString::number(hours, 'f', 2).remove(QRegularExpression("\\.?0+$"));
}

QString SessionLine(int number, const SessionTime& session) {
    return QStringLiteral("%1.  %2 min %3")
        .arg(number, 2, 10, QChar('0'))
        .arg(session.minutes)
        .arg(session.charging ? '+' : '-');
}

QStringList SessionLines(const WorkingTimeCounters& counters) {
    QStringList lines;
    for (int i = 0; i < kSessionCount; ++i) {
        lines << SessionLine(i + 1, counters.sessions[i]);
    }
    return lines;
}

std::optional<WorkingTimeCounters> ReadWorkingTime(Session& session) {
    const QByteArray bytes = ReadMemory(session.link, kWorkingTimeArea, 2, kWorkingTimeAddress);
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    return DecodeWorkingTime(bytes);
}

QList<quint16> ClearAddresses(CounterClear which) {
    // Total covers addresses 12288 to 12291; Sessions covers the 20 bytes from 12292 to 12311.
    const int from = which == CounterClear::Total ? 0 : kTotalBytes;
    const int count = which == CounterClear::Total ? kTotalBytes : kSessionBytes;
    QList<quint16> addresses;
    for (int i = 0; i < count; ++i) {
        addresses << quint16(kWorkingTimeAddress + from + i);
    }
    return addresses;
}

ClearOutcome ClearWorkingTime(Session& session, CounterClear which) {
    const QList<quint16> addresses = ClearAddresses(which);
    ClearOutcome outcome{true, 0, int(addresses.size())};
    for (quint16 address : addresses) {
        const QByteArray reply = WriteByte(session.link, kWorkingTimeArea, address, 0);
        // A missing or wrong reply ends the clear with written at the count acknowledged so far,
        // e.g. 2 of 4 when the third write fails.
        if (reply.isEmpty() || quint8(reply.at(0)) != AckByte) {
            outcome.ok = false;
            return outcome;
        }
        ++outcome.written;
    }
    return outcome;
}

void ReportClearFailure(Session& session, const ClearOutcome& outcome) {
    session.frontend.showMessage(
        session.Texts["TxtBar_001"].arg(outcome.written).arg(outcome.total),
        session.Texts["TxtMsg_042"], MessageIcon::Critical);
}
