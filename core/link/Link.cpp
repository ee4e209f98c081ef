/*
 * Gives each Link its wall-clock LinkClock. Elapsed time is measured from the clock's creation,
 * and waiting hands the time to the frontend's event loop.
 */
#include "link/Link.h"

#include <QElapsedTimer>

#include "app/Frontend.h"
#include "link/ByteChannel.h"

namespace {

// Wall-clock time; waiting runs the program's events.
class RealClock : public LinkClock {
  public:
    explicit RealClock(Frontend& ui) : ui_(ui) { timer_.start(); }
    qint64 nowMs() const override { return timer_.elapsed(); }
    // Waiting pumps events instead of sleeping, so readyRead can wake the caller early.
    void wait(int ms) override { ui_.pumpEvents(ms); }

  private:
    Frontend& ui_;
    QElapsedTimer timer_;
};

}  // namespace

std::unique_ptr<LinkClock> MakeRealClock(Frontend& ui) {
    return std::make_unique<RealClock>(ui);
}

Link::Link(Frontend& ui, TextDictionary& dictionary)
    : frontend(ui), texts(dictionary), clock(MakeRealClock(ui)) {}

Link::~Link() = default;
