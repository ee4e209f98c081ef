#include "SimChannel.h"

#include "Simulator.h"

SimChannel::SimChannel(std::shared_ptr<Simulator> simulator, QObject* parent)
    : ByteChannel(parent),
      line_(
          std::move(simulator), [this](const QByteArray& bytes) { deliver(bytes); }, this) {}

QByteArray SimChannel::readAll() {
    QByteArray bytes;
    bytes.swap(received_);
    return bytes;
}

bool SimChannel::write(const QByteArray& bytes) {
    if (!open_) {
        return false;
    }
    const Simulator& simulator = line_.simulator();
    const int cut = simulator.faults().cableCutAfterFrames;
    if (cut >= 0 && simulator.framesReceived() >= cut) {
        // The bytes left the PC; the line broke under them, as a pulled
        // adapter announces itself from the event loop.
        open_ = false;
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT failed(QStringLiteral("cable pulled")); }, Qt::QueuedConnection);
        return true;
    }
    line_.receive(bytes);
    return true;
}

QString SimChannel::name() const {
    return QStringLiteral("sim:") + QString::number(line_.simulator().config().typeCode);
}

void SimChannel::deliver(const QByteArray& bytes) {
    if (!open_) {
        return;
    }
    received_.append(bytes);
    Q_EMIT readyRead();
}
