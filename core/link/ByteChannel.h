#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The byte pipe under the command transport: a serial port, the in-process
// simulator, or a wrapper around either. Bytes that arrive are announced with
// readyRead() from the event loop, so a waiting caller that pumps events wakes
// on them.
class ByteChannel : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~ByteChannel() override = default;

    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray readAll() = 0;
    // Drops everything received so far, including bytes not yet fetched from the driver.
    virtual void discardInput() = 0;
    // Queues the bytes for sending; false when the line refused them.
    virtual bool write(const QByteArray& bytes) = 0;
    // The port as the user named it, for status texts and logs.
    virtual QString name() const = 0;
    // False only when the channel knows no more bytes are on their way (the
    // simulator with nothing left to send); a real line can never know.
    virtual bool mayStillAnswer() const { return true; }

  Q_SIGNALS:
    void readyRead();
    // The line broke (adapter pulled, device gone); the channel has closed itself.
    void failed(const QString& reason);
};
