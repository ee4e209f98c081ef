#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "link/Link.h"

class ByteChannel;

// Serial devices of this machine as device paths: USB adapters (ttyUSB,
// ttyACM) first, then the others, each in natural order (ttyS2 before ttyS10).
QStringList ListSerialPorts();
QStringList SortPortPaths(QStringList paths);

// A port setting as the user wrote it: a device path, "sim", "sim:TYPE", or a
// plain number n (older settings files) for the n-th listed port.
struct PortSpec {
    enum class Kind { None, Device, Simulator, Invalid };
    Kind kind = Kind::None;
    QString devicePath;
    quint8 simulatorType = 40;
};
// True for "" and "0": no port chosen.
bool NoPortChosen(const QString& commPort);
// "" and "0" mean no port chosen; "sim:" with a bad type and a number beyond
// the list are invalid.
PortSpec ParsePortSetting(const QString& commPort);

// Opens the channel for a port setting, wrapped for logging (also into
// logFile when one is given). Null with the failure filled in when it cannot
// be opened.
std::unique_ptr<ByteChannel> OpenChannel(const QString& commPort, const SimulatorMaker& simulator,
                                         PortFailure& failure, QString& error,
                                         const QString& logFile = {});
