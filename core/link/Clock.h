#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

struct Link;

// The instrument's clock as it compares it: time as the number hhmmss and the
// date as the text DDMMYY.
struct InstrumentClockValue {
    int timeNumber = 0;
    QString date;
};

// Parses the 16-character clock text "hh:mm:ssDD/MM/YY"; nothing when its
// time part is not a valid time.
std::optional<InstrumentClockValue> ParseClockText(const QByteArray& text);
// True when the dates differ or the hhmmss numbers are more than 100 apart.
// A clock text without a valid time always needs setting.
bool ClockNeedsSetting(const QByteArray& instrumentText, const QDateTime& pc);
// The 16 characters written to set the instrument's clock.
QByteArray ClockText(const QDateTime& pc);

// Reads the clock block; empty when the instrument did not answer.
QByteArray ReadInstrumentClock(Link& link);
// Writes the given time into the instrument's clock; true when it was accepted.
bool WriteInstrumentClock(Link& link, const QDateTime& pc);
// Offers to set the instrument's clock from the PC when the two differ.
void CheckClock(Link& link);
