#include "link/Transport.h"

#include <QElapsedTimer>

#include "instrument/Capabilities.h"
#include "link/ByteChannel.h"
#include "link/Frame.h"
#include "link/Ports.h"
#include "session/Session.h"

namespace {

const char* const kCommandTitle = "Rozkaz";
const char* const kLengthMessage =
    "Zla dlugosc rozkazu! Prosze sprawdzic parametry wysylanego rozkazu.";
const char* const kSendMessage = "Blad podczas wysylania rozkazu! Prosze sprawdzic rozkaz.";
const char* const kReplyMessage = "Bledna odpowiedz! Prosze sprawdzic rozkaz.";

void commandMessage(Session& s, const char* text) {
    s.frontend.showMessage(QString::fromLatin1(text), QString::fromLatin1(kCommandTitle),
                           MessageIcon::Critical);
}

void status(Session& s, bool show, const char* key) {
    if (show) {
        s.frontend.setStatus(PanelStatus, s.Texts[QString::fromLatin1(key)]);
    }
}

// Marks the link busy for the length of one exchange.
class BusyScope {
  public:
    explicit BusyScope(Link& link) : link_(link) { link_.busy = true; }
    ~BusyScope() { link_.busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    Link& link_;
};

// Pumps events until the expected bytes are in or the time-out has passed.
// Returns true when the reply completed.
bool waitForReply(Session& s, ByteChannel& channel, qint64 expected, int timeoutSeconds) {
    Link& link = s.link;
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = qint64(timeoutSeconds) * 1000;
    while (channel.bytesAvailable() < expected) {
        const qint64 elapsed = clock.elapsed();
        link.TickCounter = static_cast<int>(elapsed / 1000);
        if (elapsed >= limit || !channel.isOpen()) {
            return false;
        }
        s.frontend.pumpEvents(static_cast<int>(limit - elapsed));
    }
    link.TickCounter = static_cast<int>(clock.elapsed() / 1000);
    return true;
}

// A line that broke while nobody was waiting on it still takes the program
// off-line; the next command that needs the instrument connects again.
void lineBroke(Session& s) {
    s.IsOnline = false;
    if (s.onConnectionChanged) {
        s.onConnectionChanged();
    }
    s.frontend.setConnectionPicture(QStringLiteral("offline"));
    s.frontend.setStatus(PanelStatus, s.Texts[QStringLiteral("TxtMDIG_048")]);
}

}  // namespace

bool OpenPort(Session& s, bool reopen) {
    Link& link = s.link;
    const QString port = s.CommPort.trimmed();
    if (NoPortChosen(port)) {
        // A port opened under an earlier setting is not the chosen one any more.
        if (!link.busy) {
            link.channel.reset();
            link.openedPort.clear();
        }
        if (link.showSettingsDialog) {
            link.showSettingsDialog();
        }
        return true;
    }
    const bool open = link.channel && link.channel->isOpen() && link.openedPort == port;
    if (open && !reopen) {
        return true;
    }
    // Closing the port under an outstanding command would pull the line from
    // under its wait.
    if (link.busy) {
        return false;
    }
    link.channel.reset();
    link.openedPort.clear();
    link.channel = OpenChannel(port, link.simulatorMaker, link.lastPortFailure, link.lastPortError,
                               link.linkLogFile);
    if (!link.channel) {
        return false;
    }
    QObject::connect(link.channel.get(), &ByteChannel::failed, link.channel.get(),
                     [&s](const QString&) { lineBroke(s); });
    link.openedPort = port;
    return true;
}

namespace {

QByteArray exchange(Session& s, quint8 code, quint8 p1, quint8 p2, quint8 p3,
                    const QByteArray& payload, quint8 value, int expectedLength, int timeout,
                    bool showStatus) {
    Link& link = s.link;
    if (timeout == 0) {
        timeout = 2;
    }
    const std::optional<QByteArray> frame = BuildFrame(code, p1, p2, p3, payload, value);
    if (!frame) {
        commandMessage(s, kLengthMessage);
        return {};
    }
    link.TxFrame = *frame;
    if (!OpenPort(s)) {
        return {};
    }
    BusyScope busy(link);
    ByteChannel* channel = link.channel.get();
    if (channel == nullptr || !channel->isOpen()) {
        commandMessage(s, kSendMessage);
        return {};
    }
    status(s, showStatus, "TxtMDIG_047");
    link.TickCounter = 0;
    channel->discardInput();
    link.RxBuffer.clear();
    if (!channel->write(link.TxFrame)) {
        commandMessage(s, kSendMessage);
        return {};
    }
    status(s, showStatus, "TxtMDIG_050");

    const bool complete = waitForReply(s, *channel, expectedLength, timeout);
    if (channel->bytesAvailable() == 0) {
        if (showStatus) {
            commandMessage(s, kReplyMessage);
        }
        return {};
    }
    link.RxBuffer = channel->readAll();
    if (!complete) {
        // Part of a reply is no reply: the caller must not decode a torn block.
        status(s, showStatus, "TxtMDIG_051");
        return {};
    }
    if (link.RxBuffer.size() == expectedLength) {
        status(s, showStatus, "TxtMDIG_043");
    }
    return link.RxBuffer;
}

}  // namespace

QByteArray SendCommand(Session& s, quint8 code, quint8 p1, quint8 p2, quint8 p3,
                       const QByteArray& payload, quint8 value, int expectedLength, int timeout,
                       bool showStatus) {
    // One frame on the wire at a time: a timer that fires during a long
    // transfer gets nothing and leaves the outstanding command alone.
    if (s.link.busy) {
        s.link.refusedWhileBusy = true;
        return {};
    }
    QByteArray reply =
        exchange(s, code, p1, p2, p3, payload, value, expectedLength, timeout, showStatus);
    // Set after the exchange: a refused call made while it waited must not stick.
    s.link.refusedWhileBusy = false;
    return reply;
}

void ReportLinkFailure(Session& s, int kind) {
    if (kind != 1) {
        return;
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_048"]);
    QString titleKey = QStringLiteral("TxtMsg_019");
    if (Has(s.instrument, Capability::RSeriesFailureTitle)) {
        titleKey = QStringLiteral("TxtMsg_086");
    } else if (Has(s.instrument, Capability::ClassicFailureTitle)) {
        titleKey = QStringLiteral("TxtMsg_091");
    }
    s.frontend.showMessage(s.Texts["TxtMsg_086"], s.Texts[titleKey], MessageIcon::Critical);
    s.IsOnline = false;
}

void WaitTenths(Session& s, int tenths) {
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = qint64(tenths) * 100;
    for (qint64 elapsed = clock.elapsed(); elapsed < limit; elapsed = clock.elapsed()) {
        s.frontend.pumpEvents(static_cast<int>(limit - elapsed));
    }
}
