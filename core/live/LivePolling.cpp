/*
 * Runs the keypad window's and the live results' polling over the session link. Each keypad tick
 * identifies the instrument, reads the display image and sends the waiting key; the results poller
 * reads one live frame per call and keeps the last one. Both count failures in a row with
 * FailureRun, pass over replies refused while the link is busy, and end in goOffline.
 */
#include "live/LivePolling.h"

#include <QStringList>

#include "link/Commands.h"
#include "link/Transport.h"
#include "live/DisplayDots.h"
#include "live/LiveFrame.h"
#include "session/Session.h"

namespace {

constexpr quint8 kDisplayArea = 5;

// Quiet commands: the polling decides itself when silence means off-line.
QByteArray send(Session& s, const Command& command) {
    return SendQuiet(s.link, command);
}

// The polling's own check of a silent instrument waits the usual two seconds.
Command patientIdentify() {
    Command c = cmd::Identify();
    c.timeoutSeconds = 2;
    return c;
}

void goOffline(Session& s) {
    s.IsOnline = false;
    if (s.onConnectionChanged) {
        s.onConnectionChanged();
    }
}

bool sendPendingKey(Session& s, PendingKey& key) {
    if (!key.pending()) {
        return false;
    }
    // Taken before the send, so a click that arrives meanwhile is not cleared by sent().
    const quint64 click = key.click();
    if (send(s, cmd::PressKey(key.code())).isEmpty()) {
        return false;  // stays pending for the next cycle
    }
    key.sent(click);
    return true;
}

struct KeyName {
    const char* name;
    quint8 code;
};
// Each code is a single bit, and this order is also the one KeyNameList shows.
const KeyName kKeyNames[] = {{"left", 1}, {"ok", 128}, {"right", 64}, {"chart", 2},
                             {"up", 4},   {"down", 8}, {"print", 16}, {"menu", 32}};

}  // namespace

QByteArray ReadDisplayImage(Session& s) {
    // The size argument is the image size divided by 16, which is 64 for the 1024-byte image.
    return send(s, cmd::ReadMemory(kDisplayArea, kDisplayImageSize / 16, 0));
}

KeypadTick RunKeypadTick(Session& s, KeypadState& state) {
    KeypadTick result = KeypadTick::Continue;
    for (;;) {
        if (send(s, patientIdentify()).isEmpty()) {
            // A refusal while the link is busy is no sign of a lost instrument, so the tick ends
            // with what it has.
            if (s.link.refusedWhileBusy) {
                return result;
            }
            s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_049"]);
            goOffline(s);
            return KeypadTick::InstrumentLost;
        }
        const QByteArray image = ReadDisplayImage(s);
        if (!image.isEmpty()) {
            state.failedReads.reset();
            state.display = image;
            result = KeypadTick::DisplayRead;
        } else if (!s.link.refusedWhileBusy && state.failedReads.fail()) {
            s.frontend.showMessage(s.Texts["TxtKbrd_008"], s.Texts["TxtMDIG_031"],
                                   MessageIcon::Critical);
            goOffline(s);
            return KeypadTick::DisplayLost;
        }
        sendPendingKey(s, state.key);
        if (!sendPendingKey(s, state.key)) {
            // The tick ends once no key went out: Close when closing was requested, else Continue
            // or DisplayRead from the reads above.
            return state.closeRequested ? KeypadTick::Close : result;
        }
    }
}

LivePoll LiveResultsPoller::poll(Session& s) {
    const QByteArray reply = ReadLiveFrame(s);
    // A busy refusal leaves frame_ and the miss count as they are.
    if (reply.isEmpty() && s.link.refusedWhileBusy) {
        return LivePoll::Busy;
    }
    if (!reply.isEmpty()) {
        missed_.reset();
        frame_ = reply;
        return LivePoll::Received;
    }
    // The first miss keeps the previous frame, and the second in a row ends the polling.
    if (!missed_.fail()) {
        return LivePoll::Missed;
    }
    s.frontend.showMessage(s.Texts["TxtMsg_012"], s.TitleText, MessageIcon::Critical);
    goOffline(s);
    return LivePoll::Lost;
}

QByteArray ReadLiveFrame(Session& s) {
    // 32 fields of 8 characters ask for 256 bytes, and 40 fields ask for 320.
    const int length = LiveFrameFields(s.instrument) * kLiveFieldWidth;
    return SendQuiet(s.link, cmd::ReadLive(length));
}

int KeyCodeForName(const QString& name) {
    for (const KeyName& key : kKeyNames) {
        if (name.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0) {
            return key.code;
        }
    }
    return -1;
}

QString KeyNameList() {
    QStringList names;
    for (const KeyName& key : kKeyNames) {
        names << QLatin1String(key.name);
    }
    return names.join('|');
}
