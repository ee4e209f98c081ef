#include "link/Transport.h"

#include <QElapsedTimer>
#include "app/Frontend.h"
#include "instrument/Capabilities.h"
#include "lang/TextDictionary.h"
#include "link/ByteChannel.h"
#include "link/Commands.h"
#include "link/Frame.h"
#include "link/Ports.h"

namespace {

const char* const kCommandTitle = "Rozkaz";
const char* const kLengthMessage =
    "Zla dlugosc rozkazu! Prosze sprawdzic parametry wysylanego rozkazu.";
const char* const kSendMessage = "Blad podczas wysylania rozkazu! Prosze sprawdzic rozkaz.";
const char* const kReplyMessage = "Bledna odpowiedz! Prosze sprawdzic rozkaz.";

void commandMessage(Link& link, const char* text) {
    link.frontend.showMessage(QString::fromLatin1(text), QString::fromLatin1(kCommandTitle),
                              MessageIcon::Critical);
}

void status(Link& link, bool show, const char* key) {
    if (show) {
        link.frontend.setStatus(PanelStatus, link.texts[QString::fromLatin1(key)]);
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
bool waitForReply(Link& link, ByteChannel& channel, qint64 expected, int timeoutSeconds) {
    const qint64 start = link.clock->nowMs();
    const qint64 limit = qint64(timeoutSeconds) * 1000;
    while (channel.bytesAvailable() < expected) {
        const qint64 elapsed = link.clock->nowMs() - start;
        link.TickCounter = static_cast<int>(elapsed / 1000);
        if (elapsed >= limit || !channel.isOpen()) {
            return false;
        }
        link.clock->wait(static_cast<int>(limit - elapsed));
    }
    link.TickCounter = static_cast<int>((link.clock->nowMs() - start) / 1000);
    return true;
}

}  // namespace

bool OpenPort(Link& link, bool reopen) {
    const QString port = link.CommPort.trimmed();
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
                     [&link](const QString&) { link.lost(LinkLoss::LineBroke); });
    link.openedPort = port;
    return true;
}

namespace {

QByteArray exchange(Link& link, const Command& c, bool showStatus) {
    const std::optional<QByteArray> frame =
        BuildFrame(c.code, c.p1, c.p2, c.p3, c.payload, c.value);
    if (!frame) {
        commandMessage(link, kLengthMessage);
        return {};
    }
    link.TxFrame = *frame;
    if (!OpenPort(link)) {
        return {};
    }
    BusyScope busy(link);
    ByteChannel* channel = link.channel.get();
    if (channel == nullptr || !channel->isOpen()) {
        commandMessage(link, kSendMessage);
        return {};
    }
    status(link, showStatus, "TxtMDIG_047");
    link.TickCounter = 0;
    channel->discardInput();
    link.RxBuffer.clear();
    if (!channel->write(link.TxFrame)) {
        commandMessage(link, kSendMessage);
        return {};
    }
    status(link, showStatus, "TxtMDIG_050");

    const int expectedLength = c.replyLength;
    const bool complete = waitForReply(link, *channel, expectedLength, c.timeoutSeconds);
    if (channel->bytesAvailable() == 0) {
        if (showStatus) {
            commandMessage(link, kReplyMessage);
        }
        return {};
    }
    link.RxBuffer = channel->readAll();
    if (!complete) {
        // Part of a reply is no reply: the caller must not decode a torn block.
        status(link, showStatus, "TxtMDIG_051");
        return {};
    }
    if (link.RxBuffer.size() == expectedLength) {
        status(link, showStatus, "TxtMDIG_043");
    }
    return link.RxBuffer;
}

}  // namespace

QByteArray Exchange(Link& link, const Command& command, bool showStatus) {
    // One frame on the wire at a time: a timer that fires during a long
    // transfer gets nothing and leaves the outstanding command alone.
    if (link.busy) {
        link.refusedWhileBusy = true;
        return {};
    }
    QByteArray reply = exchange(link, command, showStatus);
    // Set after the exchange: a refused call made while it waited must not stick.
    link.refusedWhileBusy = false;
    return reply;
}

void WaitTenths(Link& link, int tenths) {
    const qint64 start = link.clock->nowMs();
    const qint64 limit = qint64(tenths) * 100;
    for (qint64 elapsed = 0; elapsed < limit; elapsed = link.clock->nowMs() - start) {
        link.clock->wait(static_cast<int>(limit - elapsed));
    }
}
