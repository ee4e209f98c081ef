#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class Simulator;

// The instrument's end of the line: feeds received bytes to the simulator and
// hands its replies to the sink through the event loop, late when a delay is
// injected and paced when wire speed is emulated.
class SimLine : public QObject {
    Q_OBJECT
  public:
    using Sink = std::function<void(const QByteArray&)>;
    SimLine(std::shared_ptr<Simulator> simulator, Sink sink, QObject* parent = nullptr);

    void receive(const QByteArray& bytes);
    Simulator& simulator() { return *simulator_; }
    const Simulator& simulator() const { return *simulator_; }
    // Nothing received is still waiting to be answered.
    bool idle() const { return queue_.empty(); }

  private:
    struct Pending {
        QByteArray bytes;
        qint64 readyAt = 0;  // ms on clock_
        qint64 wireStart = -1;
        int sent = 0;
    };
    void service();
    // True when the head reply is through; otherwise arms the timer.
    bool pace(Pending& head, qint64 now, int bytesPerSecond);

    std::shared_ptr<Simulator> simulator_;
    Sink sink_;
    std::deque<Pending> queue_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 wireFreeAt_ = 0;
};
