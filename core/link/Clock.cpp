/*
 * Compares the instrument's clock with the PC's and offers to set it. The instrument answers with
 * a 16-character text "hh:mm:ssDD/MM/YY". ParseClockText turns it into an hhmmss number and a
 * DDMMYY text, and ClockNeedsSetting compares those with the PC time. CheckClock reads the clock,
 * stays silent when the instrument does not answer or the clocks agree, and otherwise asks the
 * user before writing ClockText of the current time.
 */
#include "link/Clock.h"

#include <QTime>

#include "app/Frontend.h"
#include "lang/TextDictionary.h"
#include "link/Commands.h"
#include "link/Link.h"
#include "link/Transport.h"

namespace {

constexpr quint8 kClockArea = 19;
constexpr quint16 kClockAddress = 0;
constexpr int kClockTextLength = 16;
constexpr int kCloseEnough = 100;  // on the hhmmss numbers, not in seconds

int timeNumber(const QTime& time) {
    // 13:05:09 becomes 130509.
    return time.hour() * 10000 + time.minute() * 100 + time.second();
}

}  // namespace

std::optional<InstrumentClockValue> ParseClockText(const QByteArray& text) {
    if (text.size() < kClockTextLength) {
        return std::nullopt;
    }
    // The first 8 characters may carry blanks or single digits; "H:m:s" accepts both.
    const QTime time = QTime::fromString(QString::fromLatin1(text.left(8)).trimmed(), "H:m:s");
    if (!time.isValid()) {
        return std::nullopt;
    }
    // Takes characters 8–9, 11–12 and 14–15, skipping the slashes, so DD/MM/YY becomes DDMMYY.
    const QString date = QString::fromLatin1(text.mid(8, 2) + text.mid(11, 2) + text.mid(14, 2));
    return InstrumentClockValue{timeNumber(time), date};
}

bool ClockNeedsSetting(const QByteArray& instrumentText, const QDateTime& pc) {
    const auto instrument = ParseClockText(instrumentText);
    if (!instrument) {
        return true;
    }
    // The dates are compared as text, so any difference in day, month or year needs setting.
    if (instrument->date != pc.date().toString("ddMMyy")) {
        return true;
    }
    // 10:15:30 against 10:16:20 is 101530 against 101620, a difference of 90, which is close
    // enough.
    return qAbs(timeNumber(pc.time()) - instrument->timeNumber) > kCloseEnough;
}

QByteArray ClockText(const QDateTime& pc) {
    // 8 characters of time plus 8 of date give exactly one 16-byte block.
    return pc.toString("hh:mm:ssdd/MM/yy").toLatin1();
}

QByteArray ReadInstrumentClock(Link& link) {
    // Through Send, so silence also marks the link as lost. The reply is cut to the 16 clock
    // characters.
    return ReadMemory(link, kClockArea, 1, kClockAddress).left(kClockTextLength);
}

bool WriteInstrumentClock(Link& link, const QDateTime& pc) {
    QByteArray text = ClockText(pc);
    const QByteArray reply = WriteBlock16(link, kClockArea, kClockAddress, text);
    // Only a first reply byte equal to AckByte counts as accepted.
    return !reply.isEmpty() && quint8(reply.at(0)) == AckByte;
}

void CheckClock(Link& link) {
    const QByteArray text = ReadInstrumentClock(link);
    if (text.isEmpty()) {
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    if (!ClockNeedsSetting(text, now)) {
        return;
    }
    const MessageAnswer answer =
        link.frontend.ask(link.texts["TxtMsg_088"], link.texts["TxtMsg_089"],
                          MessageButtons::OkCancel, MessageIcon::None, MessageAnswer::Ok);
    if (answer == MessageAnswer::Ok) {
        // The time is taken again after the question, so the written time does not lag by however
        // long the dialog stayed open.
        WriteInstrumentClock(link, QDateTime::currentDateTime());
    }
}
