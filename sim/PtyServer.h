#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

#include "SimLine.h"

class QSocketNotifier;
class Simulator;

// Serves the simulator on a pseudo-terminal: the program opens devicePath()
// like any serial port. Lives in the thread that created it.
class PtyServer : public QObject {
    Q_OBJECT
  public:
    explicit PtyServer(std::shared_ptr<Simulator> simulator, QObject* parent = nullptr);
    ~PtyServer() override;

    // Creates the pseudo-terminal in raw mode; false with error() set on failure.
    bool open();
    QString devicePath() const { return devicePath_; }
    QString error() const { return error_; }

  private:
    void readable();
    void writable();
    void send(const QByteArray& bytes);

    SimLine line_;
    int master_ = -1;
    // Held open so the master never sees a hang-up between two clients.
    int keepSlave_ = -1;
    QString devicePath_;
    QString error_;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QByteArray unsent_;
};
