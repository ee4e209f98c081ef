#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class ByteChannel;
class Frontend;
class TextDictionary;

// Makes an in-process simulated instrument of the given type code for the
// ports "sim" and "sim:TYPE". Installed by whoever links the simulator.
using SimulatorMaker = std::function<std::unique_ptr<ByteChannel>(quint8 typeCode)>;

// Why the last OpenPort failed.
enum class PortFailure { None, NotFound, NameTooLong, NoPermission, InUse, Other };

// How the link lost the instrument: a command that had to be answered was not,
// or the line itself broke (a pulled adapter) while nobody waited on it.
enum class LinkLoss { NoAnswer, LineBroke };

// Time as the link waits it out. The real one lets the program's events in
// while it waits; tests of time-outs install one that does not sleep.
class LinkClock {
  public:
    virtual ~LinkClock() = default;
    // Milliseconds since some fixed start; only differences mean anything.
    virtual qint64 nowMs() const = 0;
    // Lets events in for at most ms milliseconds.
    virtual void wait(int ms) = 0;
};

// Wall-clock time; a wait runs the program's events. Every link starts with one.
std::unique_ptr<LinkClock> MakeRealClock(Frontend& ui);

// The one serial link: the open channel, the state of the command exchange,
// and the little it needs of the program around it. Owned by the session.
struct Link {
    Link(Frontend& ui, TextDictionary& texts);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Where messages and status texts go, and the words they are made of.
    Frontend& frontend;
    TextDictionary& texts;

    // The chosen port: a device path, "sim" or "sim:TYPE".
    QString CommPort;
    // Told when the instrument is lost; the session goes off-line.
    std::function<void(LinkLoss)> onLost;
    // Time of every wait. Never null.
    std::unique_ptr<LinkClock> clock;

    std::unique_ptr<ByteChannel> channel;
    QString openedPort;  // CommPort the channel was opened for

    QByteArray TxFrame;   // the last frame sent
    QByteArray RxBuffer;  // raw bytes of the last reply, kept after the exchange
    // Whole seconds of the current wait. Other code may reset and count it
    // between its own calls, as a retry count.
    int TickCounter = 0;

    // A command is outstanding; another one is refused until it ends.
    bool busy = false;
    // The last command was refused because one was outstanding.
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

    void lost(LinkLoss how) {
        if (onLost) {
            onLost(how);
        }
    }
};
