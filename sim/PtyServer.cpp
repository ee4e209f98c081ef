/*
 * Serves a simulator over a POSIX pseudo-terminal. open creates the master, opens the slave once
 * to set raw mode at 19200 baud and keep it open, makes the master non-blocking and adds read and
 * write notifiers. Bytes from the program pass through readable into SimLine, whose replies come
 * back through send. send queues them in unsent_, and writable writes as much as the master takes,
 * with the write notifier enabled only while bytes are left. hangUp closes both ends and emits
 * hungUp.
 */
#include "PtyServer.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Simulator.h"

// Members are initialised in declaration order, and simulator_ comes before line_, so it copies
// the pointer before line_ moves it.
PtyServer::PtyServer(std::shared_ptr<Simulator> simulator, QObject* parent)
    : QObject(parent),
      simulator_(simulator),
      line_(
          std::move(simulator), [this](const QByteArray& bytes) { send(bytes); }, this) {}

// The notifiers are deleted before their descriptor is closed.
PtyServer::~PtyServer() {
    delete readNotifier_;
    delete writeNotifier_;
    if (keepSlave_ >= 0) {
        ::close(keepSlave_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
}

bool PtyServer::open() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    devicePath_ = QString::fromLocal8Bit(::ptsname(master_));
    keepSlave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    termios raw{};
    // On failure the master stays open. The destructor closes it.
    if (keepSlave_ < 0 || ::tcgetattr(keepSlave_, &raw) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::cfmakeraw(&raw);
    ::cfsetspeed(&raw, B19200);
    ::tcsetattr(keepSlave_, TCSANOW, &raw);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    readNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Read);
    connect(readNotifier_, &QSocketNotifier::activated, this, &PtyServer::readable);
    writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write);
    // Starts disabled, since a master with room would signal write readiness continuously.
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &PtyServer::writable);
    return true;
}

void PtyServer::readable() {
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    // Errors, end of input and EAGAIN are all ignored here.
    if (n <= 0) {
        return;
    }
    const QByteArray bytes(buffer, static_cast<qsizetype>(n));
    if (hangUpAfter_ >= 0) {
        // Counted before answering, so the frame past the limit stays unanswered.
        if (simulator_->framesReceived() >= hangUpAfter_) {
            hangUp();
            return;
        }
    }
    line_.receive(bytes);
}

void PtyServer::hangUp() {
    delete readNotifier_;
    readNotifier_ = nullptr;
    delete writeNotifier_;
    writeNotifier_ = nullptr;
    // Both descriptors are reset to -1, so the destructor and writable leave the closed
    // descriptors alone.
    for (int* fd : {&keepSlave_, &master_}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
    Q_EMIT hungUp();
}

void PtyServer::send(const QByteArray& bytes) {
    unsent_.append(bytes);
    writable();
}

void PtyServer::writable() {
    // After a hang-up, master_ is -1, so queued bytes stay in unsent_ and are never written.
    while (master_ >= 0 && !unsent_.isEmpty()) {
        const ssize_t n = ::write(master_, unsent_.constData(), unsent_.size());
        if (n <= 0) {
            break;  // the terminal's buffer is full: continue when it drains
        }
        // A partial write removes only the written prefix, and the rest waits for the next pass.
        unsent_.remove(0, n);
    }
    if (writeNotifier_) {
        writeNotifier_->setEnabled(!unsent_.isEmpty());
    }
}
