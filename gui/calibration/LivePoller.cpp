/*
 * Runs a window's live reading on a one-second QTimer. Each tick calls the window's read; a
 * success resets the failure count, and a failure goes to CountLiveFailure with the count, the
 * limit and the give-up action. switchTo connects first when off-line, and Pause stops the timer
 * for the length of a scope.
 */
#include "calibration/LivePoller.h"

#include "session/Connection.h"
#include "session/Session.h"

namespace {

constexpr int kIntervalMs = 1000;

}  // namespace

LivePoller::LivePoller(Session& session, int failureLimit, std::function<LiveTick()> read,
                       std::function<void()> giveUp)
    : session_(session),
      failureLimit_(failureLimit),
      read_(std::move(read)),
      giveUp_(std::move(giveUp)) {
    timer_.setInterval(kIntervalMs);
    // The timer is the connection's context, so the connection ends with the poller.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
}

void LivePoller::tick() {
    switch (read_()) {
        // A skipped read leaves the failure count as it is.
        case LiveTick::Skipped:
            return;
        case LiveTick::Read:
            failures_ = 0;
            return;
        case LiveTick::Failed:
            CountLiveFailure(session_, failures_, failureLimit_, giveUp_);
            return;
    }
}

void LivePoller::start() {
    failures_ = 0;
    timer_.start();
}

void LivePoller::resume() {
    timer_.start();
}

void LivePoller::stop() {
    timer_.stop();
}

bool LivePoller::switchTo(bool on) {
    // When connecting fails, the poller stays stopped and false is returned.
    if (on && !session_.IsOnline) {
        Connect(session_);
        on = session_.IsOnline;
    }
    if (on) {
        start();
    } else {
        stop();
    }
    return on;
}

LivePoller::Pause::Pause(LivePoller& poller, Resume when)
    : poller_(poller), resume_(when == Resume::Always || poller.active()) {
    poller_.stop();
}

LivePoller::Pause::~Pause() {
    if (resume_) {
        poller_.resume();
    }
}
