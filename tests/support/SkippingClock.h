#pragma once

#include <QElapsedTimer>

#include "app/EventPump.h"
#include "link/ByteChannel.h"
#include "link/Link.h"

// The link's clock for tests of time-outs: while the channel has nothing more
// on its way, a wait passes at once instead of in real time, so a silent or
// half-answering instrument costs the test no seconds. A reply still coming
// (a delayed or paced one) is waited for in real time as usual.
class SkippingClock : public LinkClock {
  public:
    explicit SkippingClock(const Link& link) : link_(link) { real_.start(); }

    qint64 nowMs() const override { return real_.elapsed() + skipped_; }

    void wait(int ms) override {
        PumpEventsOnce(0);
        if (link_.channel && !link_.channel->mayStillAnswer()) {
            skipped_ += ms;
            return;
        }
        PumpEventsOnce(ms);
    }

    // Installs one on the link.
    static void Install(Link& link) { link.clock = std::make_unique<SkippingClock>(link); }

  private:
    const Link& link_;
    QElapsedTimer real_;
    qint64 skipped_ = 0;
};
