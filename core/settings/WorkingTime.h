#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

struct Session;

// The instrument's working-time counters: area 6 from 0x3000, two blocks.
constexpr quint8 kWorkingTimeArea = 6;
constexpr quint16 kWorkingTimeAddress = 12288;
constexpr int kSessionCount = 10;

struct SessionTime {
    int minutes = 0;
    bool charging = false;  // the session ran on the charger
};

struct WorkingTimeCounters {
    quint32 totalMinutes = 0;
    std::array<SessionTime, kSessionCount> sessions{};
};

// Missing bytes count as zero.
WorkingTimeCounters DecodeWorkingTime(const QByteArray& bytes);
// Hours rounded to two decimals, without trailing zeros: "60", "1.5".
QString TotalHoursText(quint32 totalMinutes);
// "01.  301 min +" for session 1 of 301 minutes run while charging.
QString SessionLine(int number, const SessionTime& session);
QStringList SessionLines(const WorkingTimeCounters& counters);

// Reads the counters; nothing when the instrument did not answer (reported
// as a link failure).
std::optional<WorkingTimeCounters> ReadWorkingTime(Session& session);

enum class CounterClear { Total, Sessions };
struct ClearOutcome {
    bool ok = true;
    int written = 0;  // bytes cleared before the first that was not
    int total = 0;
};
// The addresses a clear sets to zero.
QList<quint16> ClearAddresses(CounterClear which);
// Zeroes the counter byte by byte with plain writes; stops at the first the
// instrument does not acknowledge.
ClearOutcome ClearWorkingTime(Session& session, CounterClear which);
// Tells the user that a clear stopped part-way.
void ReportClearFailure(Session& session, const ClearOutcome& outcome);
