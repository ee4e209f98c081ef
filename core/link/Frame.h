#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <optional>

// Frame of one command: code, P1, P2, P3, then the payload. Commands 5 and 6
// carry a byte string, every other command a single value byte.
inline constexpr std::array<int, 16> kFrameLengths = {5, 5, 5, 5, 5, 20, 34, 5,
                                                      5, 5, 5, 5, 5, 5,  5,  5};
inline constexpr int kHeaderLength = 4;

// Length of the frame that starts with this command code; codes beyond the
// table travel as 5-byte frames.
int FrameLength(quint8 code);
// Payload length that commands 5 and 6 require; 0 for the value commands.
int PayloadLength(quint8 code);
// The frame, or nothing when a string payload does not have exactly the length
// its command needs.
std::optional<QByteArray> BuildFrame(quint8 code, quint8 p1, quint8 p2, quint8 p3,
                                     const QByteArray& payload, quint8 value);
