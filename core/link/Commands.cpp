#include "link/Commands.h"

#include <functional>

#include "link/Conversions.h"
#include "link/Transport.h"
#include "session/Session.h"

namespace {

constexpr int kAttempts = 3;
constexpr int kPasses = 3;
constexpr int kBlockSize = 16;

// A command that must answer: an empty reply takes the program off-line,
// unless it was only refused because another command was outstanding.
QByteArray sendReported(Session& s, quint8 code, quint8 p1, quint8 p2, quint8 p3,
                        const QByteArray& payload, quint8 value, int expected, int timeout) {
    QByteArray reply = SendCommand(s, code, p1, p2, p3, payload, value, expected, timeout, false);
    if (reply.isEmpty() && !s.link.refusedWhileBusy) {
        ReportLinkFailure(s, 1);
    }
    return reply;
}

QByteArray sendQuiet(Session& s, quint8 code, quint8 p1, quint8 p2, quint8 p3,
                     const QByteArray& payload, quint8 value, int expected) {
    return SendCommand(s, code, p1, p2, p3, payload, value, expected, 0, false);
}

bool answeredWithin(int attempts, const std::function<bool()>& attempt) {
    for (int i = 0; i < attempts; ++i) {
        if (attempt()) {
            return true;
        }
    }
    return false;
}

// The passes shared by both verified writes: write, read back, compare.
bool writeVerified(Session& s, quint8 area, quint16 address,
                   const std::function<QByteArray()>& write,
                   const std::function<bool(const QByteArray&)>& matches, bool beepOnMismatch) {
    for (int pass = 0; pass < kPasses; ++pass) {
        const bool written = answeredWithin(kAttempts, [&] {
            return !sendQuiet(s, 7, 0, 0, 0, {}, 0, 1).isEmpty() && !write().isEmpty();
        });
        if (!written) {
            return false;
        }
        QByteArray back;
        const bool read = answeredWithin(kAttempts, [&] {
            back = sendQuiet(s, 3, area, 1, LoByte(address), {}, HiByte(address), kBlockSize);
            return !back.isEmpty();
        });
        if (!read) {
            return false;
        }
        if (matches(back)) {
            return true;
        }
        if (beepOnMismatch) {
            s.frontend.beep();
        }
    }
    // Three passes that never read back what was written: the write failed.
    return false;
}

}  // namespace

QByteArray RestartAnalyzer(Session& s) {
    return sendReported(s, 0, 0, 0, 0, {}, 0, 1, 0);
}

QByteArray SelectMenuLanguage(Session& s, quint8 language) {
    return sendReported(s, 0, 2, language, 0, {}, 0, 1, 0);
}

QByteArray EnableWrite(Session& s) {
    return sendReported(s, 7, 0, 0, 0, {}, 0, 1, 0);
}

QByteArray Identify(Session& s) {
    return sendReported(s, 9, 0, 0, 0, {}, 0, 5, 1);
}

QByteArray PressKey(Session& s, quint8 keyCode) {
    return sendReported(s, 8, keyCode, 0, 0, {}, 0, 1, 0);
}

QByteArray ReadMemory(Session& s, quint8 area, quint8 blocks, quint16 address) {
    return sendReported(s, 3, area, blocks, LoByte(address), {}, HiByte(address),
                        blocks * kBlockSize, 0);
}

QByteArray WriteByte(Session& s, quint8 area, quint16 address, quint8 value) {
    return sendReported(s, 4, area, LoByte(address), HiByte(address), {}, value, 1, 0);
}

QByteArray WriteBlock16(Session& s, quint8 area, quint16 address, QByteArray& text) {
    text = text.left(kBlockSize).leftJustified(kBlockSize, ' ');
    return sendReported(s, 5, area, LoByte(address), HiByte(address), text, 0, 1, 2);
}

bool WriteVerifiedByte(Session& s, quint8 value, quint8 area, quint16 address) {
    return writeVerified(
        s, area, address,
        [&] { return sendQuiet(s, 4, area, LoByte(address), HiByte(address), {}, value, 1); },
        [&](const QByteArray& back) { return static_cast<quint8>(back.at(0)) == value; }, true);
}

bool WriteVerifiedBlock(Session& s, const QByteArray& text, quint8 area, quint16 address) {
    return writeVerified(
        s, area, address,
        [&] { return sendQuiet(s, 5, area, LoByte(address), HiByte(address), text, 0, 1); },
        [&](const QByteArray& back) { return back == text; }, false);
}
