#include "link/SerialChannel.h"

SerialChannel::SerialChannel(const QString& devicePath, QObject* parent)
    : ByteChannel(parent), path_(devicePath) {
    port_.setPortName(devicePath);
    // The instrument answers in bursts of at most a few kilobytes; an unbounded
    // read buffer keeps a long reply from stalling in the driver.
    port_.setReadBufferSize(0);
    connect(&port_, &QSerialPort::readyRead, this, &ByteChannel::readyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialChannel::onError);
}

void SerialChannel::onError(QSerialPort::SerialPortError error) {
    // A device that went away keeps the port's notifier firing with read
    // errors; left open, that spins the event loop for ever.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || !port_.isOpen()) {
        return;
    }
    const QString reason = port_.errorString();
    port_.close();
    Q_EMIT failed(reason);
}

bool SerialChannel::open() {
    if (!port_.open(QIODevice::ReadWrite)) {
        return false;
    }
    const bool configured =
        port_.setBaudRate(QSerialPort::Baud19200) && port_.setDataBits(QSerialPort::Data8) &&
        port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
        port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        port_.close();
        return false;
    }
    return true;
}

void SerialChannel::discardInput() {
    port_.readAll();
    port_.clear(QSerialPort::Input);
}

bool SerialChannel::write(const QByteArray& bytes) {
    port_.clearError();
    if (port_.write(bytes) != bytes.size()) {
        return false;
    }
    // Hand the frame to the driver now rather than on the next event-loop pass.
    port_.flush();
    return port_.error() == QSerialPort::NoError;
}
