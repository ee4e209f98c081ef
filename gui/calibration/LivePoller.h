#pragma once

#include <QTimer>

#include <functional>

struct Session;

// What one live read came to.
enum class LiveTick {
    Skipped,  // another command was outstanding; nothing was sent
    Failed,   // no usable reply
    Read,     // the values were read and shown
};

// The live reading of a calibration window: a read every second, failures in a
// row counted up to the window's limit, and pauses while the window itself
// talks to the instrument.
class LivePoller {
  public:
    // `read` reads and shows the values once; `giveUp` is the window's own way
    // to stop at the failure limit (none: it reads on after the message).
    LivePoller(Session& session, int failureLimit, std::function<LiveTick()> read,
               std::function<void()> giveUp = {});

    // One read, as each timer tick does it.
    void tick();
    // Starts afresh, the failure count back to zero.
    void start();
    // Starts again after a pause, the failures so far still counting.
    void resume();
    void stop();
    bool active() const { return timer_.isActive(); }
    // Starts (connecting first when off-line) or stops; true when it runs.
    bool switchTo(bool on);

    // The outcome of a read that has `skipped` and optional `signals`.
    template <typename Reply>
    static LiveTick OutcomeOf(const Reply& reply) {
        if (reply.skipped) {
            return LiveTick::Skipped;
        }
        return reply.signals ? LiveTick::Read : LiveTick::Failed;
    }

    enum class Resume {
        IfRunning,  // only when it ran before the pause
        Always,     // even when it was off: windows that read as long as they are open
    };

    // Stops the reading while the window talks to the instrument; starts it
    // again when the scope ends, unless told to stay stopped.
    class Pause {
      public:
        explicit Pause(LivePoller& poller, Resume when = Resume::IfRunning);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
        void keepStopped() { resume_ = false; }

      private:
        LivePoller& poller_;
        bool resume_;
    };

  private:
    Session& session_;
    int failureLimit_;
    int failures_ = 0;
    std::function<LiveTick()> read_;
    std::function<void()> giveUp_;
    QTimer timer_;
};
