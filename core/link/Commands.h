#pragma once

#include <QByteArray>
#include <QtGlobal>

struct Session;

// The instrument's commands. Each sends with the default time-out and without
// status texts, reports an unanswered command as a link failure (which takes
// the program off-line), and returns the reply, empty on failure.

QByteArray RestartAnalyzer(Session& s);
QByteArray EnableWrite(Session& s);
QByteArray Identify(Session& s);
QByteArray PressKey(Session& s, quint8 keyCode);
// Makes a language the instrument's active one: a language number or slot.
QByteArray SelectMenuLanguage(Session& s, quint8 language);
// blocks × 16 bytes from the area, starting at the address.
QByteArray ReadMemory(Session& s, quint8 area, quint8 blocks, quint16 address);
QByteArray WriteByte(Session& s, quint8 area, quint16 address, quint8 value);
// The text is cut or blank-padded to 16 bytes in place, then written. The reply
// is AckByte, or RefusedByte for protected or full memory.
QByteArray WriteBlock16(Session& s, quint8 area, quint16 address, QByteArray& text);

// Writes with enable-write, reads back and compares, up to three passes. False
// when a command stays unanswered three times or no pass reads back what was
// written. They report nothing themselves: the caller tells the user.
bool WriteVerifiedByte(Session& s, quint8 value, quint8 area, quint16 address);
bool WriteVerifiedBlock(Session& s, const QByteArray& text, quint8 area, quint16 address);
