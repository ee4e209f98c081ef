#include "SimLine.h"

#include "Simulator.h"

namespace {

// Pacing granularity: a few milliseconds keeps the chunks small without a
// timer per byte.
constexpr qint64 kPaceStepMs = 4;

}  // namespace

SimLine::SimLine(std::shared_ptr<Simulator> simulator, Sink sink, QObject* parent)
    : QObject(parent), simulator_(std::move(simulator)), sink_(std::move(sink)) {
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SimLine::service);
}

void SimLine::receive(const QByteArray& bytes) {
    const qint64 now = clock_.elapsed();
    const QList<QByteArray> replies = simulator_->receive(bytes);
    const qint64 readyAt = now + (simulator_->faultsActive() ? simulator_->faults().delayMs : 0);
    for (const QByteArray& reply : replies) {
        queue_.push_back({reply, readyAt});
    }
    if (!queue_.empty() && !timer_.isActive()) {
        timer_.start(0);
    }
}

void SimLine::service() {
    while (!queue_.empty()) {
        Pending& head = queue_.front();
        const qint64 now = clock_.elapsed();
        if (now < head.readyAt) {
            timer_.start(static_cast<int>(head.readyAt - now));
            return;
        }
        const int rate = simulator_->config().bytesPerSecond;
        if (rate <= 0) {
            sink_(head.bytes);
        } else if (!pace(head, now, rate)) {
            return;
        }
        queue_.pop_front();
    }
}

bool SimLine::pace(Pending& head, qint64 now, int bytesPerSecond) {
    if (head.wireStart < 0) {
        head.wireStart = qMax(head.readyAt, wireFreeAt_);
    }
    const qint64 onWire = qMax<qint64>(0, now - head.wireStart);
    const int due =
        static_cast<int>(qMin<qint64>(head.bytes.size(), onWire * bytesPerSecond / 1000));
    if (due > head.sent) {
        sink_(head.bytes.mid(head.sent, due - head.sent));
        head.sent = due;
    }
    if (head.sent == head.bytes.size()) {
        wireFreeAt_ =
            head.wireStart + (head.bytes.size() * 1000LL + bytesPerSecond - 1) / bytesPerSecond;
        return true;
    }
    // Time at which the next byte is fully on the wire, no sooner than one step.
    const qint64 nextDue =
        head.wireStart + ((head.sent + 1) * 1000LL + bytesPerSecond - 1) / bytesPerSecond;
    timer_.start(static_cast<int>(qMax(kPaceStepMs, nextDue - now)));
    return false;
}
