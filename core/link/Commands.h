#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>

struct Link;

// One command frame and the reply it waits for.
struct Command {
    quint8 code = 0;
    quint8 p1 = 0;
    quint8 p2 = 0;
    quint8 p3 = 0;
    QByteArray payload{};  // commands 5 and 6 only
    quint8 value = 0;    // every other command
    int replyLength = 1;
    int timeoutSeconds = 2;
};

// The instrument's commands by name.
namespace cmd {
Command Restart();
// Makes a language the instrument's active one: a language number or slot.
Command SelectMenuLanguage(quint8 language);
// One step of the flow calibration: the mode and its level.
Command FlowCalibrationStep(quint8 mode, quint8 level);
// The live frame of `length` bytes.
Command ReadLive(int length);
// blocks × 16 bytes from the area, starting at the address.
Command ReadMemory(quint8 area, quint8 blocks, quint16 address);
Command WriteByte(quint8 area, quint16 address, quint8 value);
// The text must be 16 bytes; the reply is AckByte, or RefusedByte for
// protected or full memory.
Command WriteBlock16(quint8 area, quint16 address, const QByteArray& text);
// A piece of a printout for the instrument's printer: 30 bytes.
Command PrintChunk(quint8 p1, quint8 p2, quint8 p3, const QByteArray& text);
Command EnableWrite();
Command PressKey(quint8 keyCode);
Command Identify();
}  // namespace cmd

// Sends a command that must be answered: silence is reported as losing the
// instrument (which takes the program off-line), unless the command was only
// refused because another one was outstanding. The reply, empty on failure.
QByteArray Send(Link& link, const Command& command);
// Sends a command whose silence the caller judges itself.
QByteArray SendQuiet(Link& link, const Command& command);
// Runs an attempt until it succeeds, at most `attempts` times; true when one did.
bool Retry(int attempts, const std::function<bool()>& attempt);
// Sends quietly until answered, at most `attempts` times; empty when never answered.
QByteArray SendWithRetry(Link& link, const Command& command, int attempts);

// The named commands sent with Send.
QByteArray RestartAnalyzer(Link& link);
QByteArray EnableWrite(Link& link);
QByteArray Identify(Link& link);
QByteArray PressKey(Link& link, quint8 keyCode);
QByteArray SelectMenuLanguage(Link& link, quint8 language);
QByteArray ReadMemory(Link& link, quint8 area, quint8 blocks, quint16 address);
QByteArray WriteByte(Link& link, quint8 area, quint16 address, quint8 value);
// The text is cut or blank-padded to 16 bytes in place, then written.
QByteArray WriteBlock16(Link& link, quint8 area, quint16 address, QByteArray& text);

// Writes with enable-write, reads back and compares, up to three passes. False
// when a command stays unanswered three times or no pass reads back what was
// written. They report nothing themselves: the caller tells the user.
bool WriteVerifiedByte(Link& link, quint8 value, quint8 area, quint16 address);
bool WriteVerifiedBlock(Link& link, const QByteArray& text, quint8 area, quint16 address);
