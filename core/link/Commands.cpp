/*
 * Describes each instrument command as a Command value (code, three parameters, payload or value
 * byte, reply length, time-out) and hands it to Exchange. Send treats an unanswered command as a
 * lost instrument unless it was only refused for being busy. SendQuiet leaves silence to the
 * caller, and Retry and SendWithRetry repeat quiet sends. The verified writes combine
 * enable-write, write and read-back into passes whose failure the caller reports.
 */
#include "link/Commands.h"

#include <functional>

#include "app/Frontend.h"
#include "link/Conversions.h"
#include "link/Link.h"
#include "link/Transport.h"

namespace {

constexpr int kAttempts = 3;
constexpr int kPasses = 3;
constexpr int kBlockSize = 16;

// The passes shared by both verified writes: write, read back, compare.
bool writeVerified(Link& link, const Command& write, const Command& readBack,
                   const std::function<bool(const QByteArray&)>& matches, bool beepOnMismatch) {
    // Each pass costs at most 3 tries of enable-write plus write, and 3 tries of the read-back.
    for (int pass = 0; pass < kPasses; ++pass) {
        const bool written = Retry(kAttempts, [&] {
            // Both commands must be answered within the same attempt; if the write is silent, the
            // next attempt sends enable-write again first. Quiet sends keep a silent instrument
            // from taking the program off-line here.
            return !SendQuiet(link, cmd::EnableWrite()).isEmpty() &&
                   !SendQuiet(link, write).isEmpty();
        });
        if (!written) {
            return false;
        }
        // `back` is never empty past this check, so `matches` may read its first byte.
        const QByteArray back = SendWithRetry(link, readBack, kAttempts);
        if (back.isEmpty()) {
            return false;
        }
        if (matches(back)) {
            return true;
        }
        if (beepOnMismatch) {
            // Only the byte write beeps on a mismatch; the block write passes false.
            link.frontend.beep();
        }
    }
    // Three passes that never read back what was written: the write failed.
    return false;
}

}  // namespace

namespace cmd {

Command Restart() {
    // The default Command: code 0 with every parameter 0, waiting 2 seconds for a 1-byte reply.
    return {};
}

Command SelectMenuLanguage(quint8 language) {
    return {.code = 0, .p1 = 2, .p2 = language};
}

Command FlowCalibrationStep(quint8 mode, quint8 level) {
    return {.code = 0, .p1 = 1, .p2 = mode, .p3 = level};
}

Command ReadLive(int length) {
    return {.code = 2, .p1 = 1, .replyLength = length};
}

Command ReadMemory(quint8 area, quint8 blocks, quint16 address) {
    // Here the address goes low byte in p3 and high byte in the value byte. The reply length grows
    // with the count: 6 blocks expect 96 bytes.
    return {.code = 3,
            .p1 = area,
            .p2 = blocks,
            .p3 = LoByte(address),
            .value = HiByte(address),
            .replyLength = blocks * kBlockSize};
}

Command WriteByte(quint8 area, quint16 address, quint8 value) {
    // The write commands put the address low byte in p2 and high byte in p3. Address 0x0120 gives
    // p2 0x20 and p3 0x01.
    return {.code = 4, .p1 = area, .p2 = LoByte(address), .p3 = HiByte(address), .value = value};
}

Command WriteBlock16(quint8 area, quint16 address, const QByteArray& text) {
    return {.code = 5, .p1 = area, .p2 = LoByte(address), .p3 = HiByte(address), .payload = text};
}

Command PrintChunk(quint8 p1, quint8 p2, quint8 p3, const QByteArray& text) {
    return {.code = 6, .p1 = p1, .p2 = p2, .p3 = p3, .payload = text};
}

Command EnableWrite() {
    return {.code = 7};
}

Command PressKey(quint8 keyCode) {
    return {.code = 8, .p1 = keyCode};
}

Command Identify() {
    // Waits 1 second for the 5-byte identification reply.
    return {.code = 9, .replyLength = 5, .timeoutSeconds = 1};
}

}  // namespace cmd

QByteArray Send(Link& link, const Command& command) {
    QByteArray reply = Exchange(link, command);
    // A refusal while another command is outstanding also comes back empty. It is not a lost
    // instrument, so onLost is not told.
    if (reply.isEmpty() && !link.refusedWhileBusy) {
        link.lost(LinkLoss::NoAnswer);
    }
    return reply;
}

QByteArray SendQuiet(Link& link, const Command& command) {
    return Exchange(link, command);
}

bool Retry(int attempts, const std::function<bool()>& attempt) {
    for (int i = 0; i < attempts; ++i) {
        if (attempt()) {
            return true;
        }
    }
    return false;
}

QByteArray SendWithRetry(Link& link, const Command& command, int attempts) {
    QByteArray reply;
    Retry(attempts, [&] {
        // Keeps the last reply, so the result is the first answered one, or empty after `attempts`
        // silences.
        reply = SendQuiet(link, command);
        return !reply.isEmpty();
    });
    return reply;
}

QByteArray RestartAnalyzer(Link& link) {
    return Send(link, cmd::Restart());
}

QByteArray SelectMenuLanguage(Link& link, quint8 language) {
    return Send(link, cmd::SelectMenuLanguage(language));
}

QByteArray EnableWrite(Link& link) {
    return Send(link, cmd::EnableWrite());
}

QByteArray Identify(Link& link) {
    return Send(link, cmd::Identify());
}

QByteArray PressKey(Link& link, quint8 keyCode) {
    return Send(link, cmd::PressKey(keyCode));
}

QByteArray ReadMemory(Link& link, quint8 area, quint8 blocks, quint16 address) {
    return Send(link, cmd::ReadMemory(area, blocks, address));
}

QByteArray WriteByte(Link& link, quint8 area, quint16 address, quint8 value) {
    return Send(link, cmd::WriteByte(area, address, value));
}

QByteArray WriteBlock16(Link& link, quint8 area, quint16 address, QByteArray& text) {
    // Code 5 frames carry exactly 16 payload bytes, and BuildFrame refuses any other length. A
    // 20-byte text loses its last 4 bytes; a 10-byte one gains 6 blanks. The caller's text is
    // changed so it holds what was actually sent.
    text = text.left(kBlockSize).leftJustified(kBlockSize, ' ');
    return Send(link, cmd::WriteBlock16(area, address, text));
}

bool WriteVerifiedByte(Link& link, quint8 value, quint8 area, quint16 address) {
    return writeVerified(
        link, cmd::WriteByte(area, address, value), cmd::ReadMemory(area, 1, address),
        [&](const QByteArray& back) { return static_cast<quint8>(back.at(0)) == value; }, true);
}

bool WriteVerifiedBlock(Link& link, const QByteArray& text, quint8 area, quint16 address) {
    return writeVerified(
        link, cmd::WriteBlock16(area, address, text), cmd::ReadMemory(area, 1, address),
        [&](const QByteArray& back) { return back == text; }, false);
}
