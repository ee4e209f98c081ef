#pragma once

#include <memory>

#include "SimLine.h"
#include "link/ByteChannel.h"

class Simulator;

// The simulator inside this process, behind the ByteChannel interface. Replies
// arrive through the event loop like bytes from a port.
class SimChannel : public ByteChannel {
    Q_OBJECT
  public:
    explicit SimChannel(std::shared_ptr<Simulator> simulator, QObject* parent = nullptr);

    bool isOpen() const override { return open_; }
    void close() override { open_ = false; }
    qint64 bytesAvailable() const override { return received_.size(); }
    QByteArray readAll() override;
    void discardInput() override { received_.clear(); }
    bool write(const QByteArray& bytes) override;
    QString name() const override;
    bool mayStillAnswer() const override { return open_ && !line_.idle(); }

  private:
    void deliver(const QByteArray& bytes);

    SimLine line_;
    QByteArray received_;
    bool open_ = true;
};
