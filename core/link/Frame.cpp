/*
 * Turns a command's code, three parameters and payload or value byte into the bytes sent on the
 * wire. The frame's length comes from kFrameLengths by command code.
 */
#include "link/Frame.h"

int FrameLength(quint8 code) {
    // Codes 16 and above use entry 0, a 5-byte frame.
    return code < kFrameLengths.size() ? kFrameLengths[code] : kFrameLengths[0];
}

int PayloadLength(quint8 code) {
    const int length = FrameLength(code) - kHeaderLength;
    // A 5-byte frame leaves one byte, the value byte, reported as 0. Code 5 needs 16 payload bytes
    // and code 6 needs 30.
    return length > 1 ? length : 0;
}

std::optional<QByteArray> BuildFrame(quint8 code, quint8 p1, quint8 p2, quint8 p3,
                                     const QByteArray& payload, quint8 value) {
    QByteArray frame;
    frame.reserve(FrameLength(code));
    for (quint8 b : {code, p1, p2, p3}) {
        frame.append(static_cast<char>(b));
    }
    const int needed = PayloadLength(code);
    if (needed == 0) {
        // Value commands ignore any payload they were given.
        frame.append(static_cast<char>(value));
        return frame;
    }
    // A longer string would not fit the frame; refusing it keeps the wire in step.
    if (payload.size() != needed) {
        return std::nullopt;
    }
    frame.append(payload);
    return frame;
}
