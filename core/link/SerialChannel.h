#pragma once

#include <QSerialPort>

#include "link/ByteChannel.h"

// A serial device (real port, USB adapter or pseudo-terminal) at 19200,N,8,1.
class SerialChannel : public ByteChannel {
    Q_OBJECT
  public:
    explicit SerialChannel(const QString& devicePath, QObject* parent = nullptr);

    // False with errorString() set when the device is absent, busy or refuses the settings.
    bool open();
    QString errorString() const { return port_.errorString(); }
    QSerialPort::SerialPortError error() const { return port_.error(); }

    bool isOpen() const override { return port_.isOpen(); }
    void close() override { port_.close(); }
    qint64 bytesAvailable() const override { return port_.bytesAvailable(); }
    QByteArray readAll() override { return port_.readAll(); }
    void discardInput() override;
    bool write(const QByteArray& bytes) override;
    QString name() const override { return path_; }

  private:
    void onError(QSerialPort::SerialPortError error);

    QString path_;
    QSerialPort port_;
};
