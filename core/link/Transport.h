#pragma once

#include <QByteArray>
#include <QtGlobal>

struct Session;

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
bool OpenPort(Session& s, bool reopen = false);

// Sends one frame and collects its reply: every byte waiting once the expected
// length arrived, or empty on any failure. timeout is in seconds, 0 meaning 2.
// payload is for commands 5 and 6, value for all others. While a command is
// outstanding another one is refused at once (empty reply, no message).
QByteArray SendCommand(Session& s, quint8 code, quint8 p1, quint8 p2, quint8 p3,
                       const QByteArray& payload, quint8 value, int expectedLength, int timeout,
                       bool showStatus);

// kind 1: tells the user the instrument does not answer and takes the program
// off-line. Other kinds do nothing.
void ReportLinkFailure(Session& s, int kind);

// Pumps events for n tenths of a second.
void WaitTenths(Session& s, int tenths);
