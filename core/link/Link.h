#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class ByteChannel;

// Makes an in-process simulated instrument of the given type code for the
// ports "sim" and "sim:TYPE". Installed by whoever links the simulator.
using SimulatorMaker = std::function<std::unique_ptr<ByteChannel>(quint8 typeCode)>;

// Why the last OpenPort failed.
enum class PortFailure { None, NotFound, NameTooLong, NoPermission, InUse, Other };

// The state of the one serial link. Owned by the session.
struct Link {
    Link();
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    std::unique_ptr<ByteChannel> channel;
    QString openedPort;  // CommPort the channel was opened for

    QByteArray TxFrame;   // the last frame sent
    QByteArray RxBuffer;  // raw bytes of the last reply, kept after SendCommand returns
    // Whole seconds of the current wait. Other code may reset and count it
    // between its own calls, as a retry count.
    int TickCounter = 0;

    // A command is outstanding; another one is refused until it ends.
    bool busy = false;
    // The last SendCommand was refused because one was outstanding.
    bool refusedWhileBusy = false;

    PortFailure lastPortFailure = PortFailure::None;
    QString lastPortError;

    SimulatorMaker simulatorMaker;
    // File every frame and reply is written to, for diagnosing a field
    // problem; empty: none. Takes effect when the port is next opened.
    QString linkLogFile;
    // Lists the machine's serial ports; empty means the real list. Tests set it.
    std::function<QStringList()> listPorts;
    // Called when no port is chosen, so a window can offer the settings dialog.
    std::function<void()> showSettingsDialog;
};
