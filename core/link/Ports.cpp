/*
 * Turns a user's port setting into an open ByteChannel wrapped in LoggingChannel. ParsePortSetting
 * sorts the text into no port, simulator, device path or a number that picks a position in the
 * sorted list from ListSerialPorts. OpenChannel then either checks a device path before
 * SerialChannel tries it and maps serial errors to PortFailure, or asks the supplied simulator
 * maker. Because a numbered setting depends on SortPortPaths, changing that order changes which
 * device a stored number opens.
 */
#include "link/Ports.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <unistd.h>
#include <algorithm>
#include <climits>
#include <limits>
#include <tuple>

#include "link/LoggingChannel.h"
#include "link/SerialChannel.h"

namespace {

// USB adapters first: that is where instruments are plugged in today.
int portGroup(const QString& name) {
    // Group 0 for ttyUSB and ttyACM names, group 1 for everything else.
    return name.startsWith("ttyUSB") || name.startsWith("ttyACM") ? 0 : 1;
}

// "ttyS10" as ("ttyS", 10), so ttyS2 comes before ttyS10.
std::pair<QString, qint64> splitNumber(const QString& name) {
    // Walks back over trailing digits: for "ttyS10" the loop stops at 4, giving ("ttyS", 10). A
    // name without trailing digits gets number 0, and a digit run too long for qint64 also
    // converts to 0.
    qsizetype digits = name.size();
    while (digits > 0 && name[digits - 1].isDigit()) {
        --digits;
    }
    return {name.left(digits), name.mid(digits).toLongLong()};
}

}  // namespace

// Only the last path segment is compared, by (group, stem, number, name). Given ttyS10, ttyUSB0
// and ttyS2, the result is ttyUSB0, ttyS2, ttyS10. The full name breaks ties such as ttyS1 against
// ttyS01, and the stable sort keeps equal names in input order.
QStringList SortPortPaths(QStringList paths) {
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        const QString nameA = a.section('/', -1);
        const QString nameB = b.section('/', -1);
        const auto [stemA, numberA] = splitNumber(nameA);
        const auto [stemB, numberB] = splitNumber(nameB);
        return std::tuple(portGroup(nameA), stemA, numberA, nameA) <
               std::tuple(portGroup(nameB), stemB, numberB, nameB);
    });
    return paths;
}

QStringList ListSerialPorts() {
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        paths.append(info.systemLocation());
    }
    return SortPortPaths(paths);
}

// Trimmed, so " 0 " also means no port.
bool NoPortChosen(const QString& commPort) {
    const QString text = commPort.trimmed();
    return text.isEmpty() || text == "0";
}

// The order of tests matters: "sim" and "sim:" are checked before the number test, and any text
// that is not a whole number is used as a device path exactly as written.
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
        // "sim:40" gives simulator type 40. "sim:300", "sim:" or "sim:x" fail the byte check and
        // give Invalid.
        const uint type = text.mid(4).toUInt(&ok);
        const bool fitsAByte = ok && type <= std::numeric_limits<quint8>::max();
        parsed.kind = fitsAByte ? PortSpec::Kind::Simulator : PortSpec::Kind::Invalid;
        parsed.simulatorType = static_cast<quint8>(type);
        return parsed;
    }
    const int number = text.toInt(&ok);
    if (!ok) {
        parsed.kind = PortSpec::Kind::Device;
        parsed.devicePath = text;
        return parsed;
    }
    // The list is enumerated at parse time, so with ports [ttyUSB0, ttyS0] the setting "2" opens
    // ttyS0. A number below 1 or beyond the list is Invalid.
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

// Device not found maps to NotFound, permission and open errors map to InUse, and any other error
// maps to Other.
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

bool nameTooLong(const QString& path) {
    // The limits are in bytes of the encoded name. PATH_MAX counts the terminating zero, hence >=,
    // while each path component is held to NAME_MAX.
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.size() >= PATH_MAX) {
        return true;
    }
    for (const QByteArray& part : bytes.split('/')) {
        if (part.size() > NAME_MAX) {
            return true;
        }
    }
    return false;
}

// What stops a device from opening, found before the port tries (and would
// report a name it cannot lock as a port in use).
PortFailure checkDevicePath(const QString& path) {
    // Length is tested first so an overlong name is reported as NameTooLong rather than as some
    // other failure.
    if (nameTooLong(path)) {
        return PortFailure::NameTooLong;
    }
    if (!QFileInfo::exists(path)) {
        return PortFailure::NotFound;
    }
    // Both read and write access are required because the port is opened ReadWrite.
    if (::access(QFile::encodeName(path).constData(), R_OK | W_OK) != 0) {
        return PortFailure::NoPermission;
    }
    return PortFailure::None;
}

// A failed pre-check leaves error untouched; only a failed open fills it from the port.
std::unique_ptr<ByteChannel> openDevice(const QString& path, PortFailure& failure, QString& error) {
    failure = checkDevicePath(path);
    if (failure != PortFailure::None) {
        return nullptr;
    }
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
                                         PortFailure& failure, QString& error,
                                         const QString& logFile) {
    // Both outputs are reset, so values from an earlier call never leak into this result.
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
    // No channel and no failure covers an empty or invalid setting, a missing simulator maker, and
    // a maker that returned null. All of these report NotFound with a "No such port" message,
    // while device failures keep their own.
    if (!channel) {
        if (failure == PortFailure::None) {
            failure = PortFailure::NotFound;
            error = QStringLiteral("No such port: ") + commPort;
        }
        return nullptr;
    }
    auto logged = std::make_unique<LoggingChannel>(std::move(channel));
    if (!logFile.isEmpty()) {
        // The result of setLogFile is ignored: the channel is still returned if the log file
        // cannot be opened.
        logged->setLogFile(logFile);
    }
    return logged;
}
