#pragma once

#include <QByteArray>
#include <QtGlobal>

struct Command;
struct Link;

// The accepting one-byte reply to writes and control commands.
constexpr quint8 AckByte = 229;
// The one-byte reply that refuses a 16-byte write.
constexpr quint8 RefusedByte = 162;
// Only the acknowledgement means written: noise on the line is no more an
// answer than silence is.
inline bool WriteAccepted(const QByteArray& reply) {
    return reply.size() == 1 && quint8(reply.at(0)) == AckByte;
}

// Opens the port named by CommPort when it is not open yet (or again, when
// reopen is set). No port chosen: offers the settings dialog and gives true
// without opening anything. A port that cannot be opened gives false, quietly.
bool OpenPort(Link& link, bool reopen = false);

// Sends one frame and collects its reply: every byte waiting once the expected
// length arrived, or empty on any failure. Silence is the caller's to judge.
// While a command is outstanding another one is refused at once (empty reply,
// no message). showStatus puts the steps of the exchange in the status bar.
QByteArray Exchange(Link& link, const Command& command, bool showStatus = false);

// Lets events in for n tenths of a second.
void WaitTenths(Link& link, int tenths);
