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
    // After this many frames the terminal is closed as if the adapter were
    // pulled out: the next frame gets no answer and the line is gone.
    void hangUpAfter(int frames) { hangUpAfter_ = frames; }

  Q_SIGNALS:
    void hungUp();

  private:
    void hangUp();
    void readable();
    void writable();
    void send(const QByteArray& bytes);

    std::shared_ptr<Simulator> simulator_;
    SimLine line_;
    int hangUpAfter_ = -1;
    int master_ = -1;
    // Held open so the master never sees a hang-up between two clients.
    int keepSlave_ = -1;
    QString devicePath_;
    QString error_;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QByteArray unsent_;
};
