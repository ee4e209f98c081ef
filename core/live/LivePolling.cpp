#include "live/LivePolling.h"

#include <QStringList>

#include "link/Transport.h"
#include "live/DisplayDots.h"
#include "live/LiveFrame.h"
#include "session/Session.h"

namespace {

constexpr quint8 kDisplayArea = 5;

// Quiet commands: the polling decides itself when silence means off-line.
QByteArray send(Session& s, quint8 code, quint8 p1, quint8 p2, int expected) {
    return SendCommand(s, code, p1, p2, 0, {}, 0, expected, 0, false);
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
    const quint64 click = key.click();
    if (send(s, 8, key.code(), 0, 1).isEmpty()) {
        return false;  // stays pending for the next cycle
    }
    key.sent(click);
    return true;
}

struct KeyName {
    const char* name;
    quint8 code;
};
const KeyName kKeyNames[] = {{"left", 1}, {"ok", 128}, {"right", 64}, {"chart", 2},
                             {"up", 4},   {"down", 8}, {"print", 16}, {"menu", 32}};

}  // namespace

QByteArray ReadDisplayImage(Session& s) {
    return send(s, 3, kDisplayArea, kDisplayImageSize / 16, kDisplayImageSize);
}

KeypadTick RunKeypadTick(Session& s, KeypadState& state) {
    KeypadTick result = KeypadTick::Continue;
    for (;;) {
        if (send(s, 9, 0, 0, 5).isEmpty()) {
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
            return state.closeRequested ? KeypadTick::Close : result;
        }
    }
}

LivePoll LiveResultsPoller::poll(Session& s) {
    const QByteArray reply = ReadLiveFrame(s);
    if (reply.isEmpty() && s.link.refusedWhileBusy) {
        return LivePoll::Busy;
    }
    if (!reply.isEmpty()) {
        missed_.reset();
        frame_ = reply;
        return LivePoll::Received;
    }
    if (!missed_.fail()) {
        return LivePoll::Missed;
    }
    s.frontend.showMessage(s.Texts["TxtMsg_012"], s.TitleText, MessageIcon::Critical);
    goOffline(s);
    return LivePoll::Lost;
}

QByteArray ReadLiveFrame(Session& s) {
    const int length = LiveFrameFields(s.instrument) * kLiveFieldWidth;
    return SendCommand(s, 2, 1, 0, 0, {}, 0, length, 0, false);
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
