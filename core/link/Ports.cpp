#include "link/Ports.h"

#include <QSerialPortInfo>

#include <algorithm>

#include "link/LoggingChannel.h"
#include "link/SerialChannel.h"

QStringList ListSerialPorts() {
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.portName() < b.portName();
    });
    QStringList paths;
    for (const QSerialPortInfo& info : ports) {
        paths.append(info.systemLocation());
    }
    return paths;
}

bool NoPortChosen(const QString& commPort) {
    const QString text = commPort.trimmed();
    return text.isEmpty() || text == "0";
}

PortSpec ParsePortSetting(const QString& commPort) {
    const QString text = commPort.trimmed();
    PortSpec parsed;
    if (NoPortChosen(text)) {
        return parsed;
    }
    if (text.compare("sim", Qt::CaseInsensitive) == 0) {
        parsed.kind = PortSpec::Kind::Simulator;
        return parsed;
    }
    bool ok = false;
    if (text.startsWith("sim:", Qt::CaseInsensitive)) {
        const uint type = text.mid(4).toUInt(&ok);
        parsed.kind = ok && type <= 255 ? PortSpec::Kind::Simulator : PortSpec::Kind::Invalid;
        parsed.simulatorType = static_cast<quint8>(type);
        return parsed;
    }
    const int number = text.toInt(&ok);
    if (!ok) {
        parsed.kind = PortSpec::Kind::Device;
        parsed.devicePath = text;
        return parsed;
    }
    const QStringList ports = ListSerialPorts();
    if (number < 1 || number > ports.size()) {
        parsed.kind = PortSpec::Kind::Invalid;
        return parsed;
    }
    parsed.kind = PortSpec::Kind::Device;
    parsed.devicePath = ports.at(number - 1);
    return parsed;
}

namespace {

PortFailure classify(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return PortFailure::NotFound;
        case QSerialPort::PermissionError:
            // Qt reports a port held by another program (lock file, exclusive
            // mode) as a permission error.
            return PortFailure::InUse;
        case QSerialPort::OpenError:
            return PortFailure::InUse;
        default:
            return PortFailure::Other;
    }
}

std::unique_ptr<ByteChannel> openDevice(const QString& path, PortFailure& failure, QString& error) {
    auto serial = std::make_unique<SerialChannel>(path);
    if (!serial->open()) {
        failure = classify(serial->error());
        error = serial->errorString();
        return nullptr;
    }
    return serial;
}

}  // namespace

std::unique_ptr<ByteChannel> OpenChannel(const QString& commPort, const SimulatorMaker& simulator,
                                         PortFailure& failure, QString& error) {
    failure = PortFailure::None;
    error.clear();
    const PortSpec parsed = ParsePortSetting(commPort);
    std::unique_ptr<ByteChannel> channel;
    switch (parsed.kind) {
        case PortSpec::Kind::Device:
            channel = openDevice(parsed.devicePath, failure, error);
            break;
        case PortSpec::Kind::Simulator:
            if (simulator) {
                channel = simulator(parsed.simulatorType);
            }
            break;
        case PortSpec::Kind::None:
        case PortSpec::Kind::Invalid:
            break;
    }
    if (!channel) {
        if (failure == PortFailure::None) {
            failure = PortFailure::NotFound;
            error = QStringLiteral("No such port: ") + commPort;
        }
        return nullptr;
    }
    return std::make_unique<LoggingChannel>(std::move(channel));
}
