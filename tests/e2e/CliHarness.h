#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

// analyzer-sim on a pseudo-terminal, and the command-line tool run against it.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class SimulatorProcess {
  public:
    // Starts analyzer-sim with the options; false when it gave no device path.
    bool start(const QStringList& options) {
        process_.start(BIN_DIR "/analyzer-sim", options);
        if (!process_.waitForStarted(5000)) {
            return false;
        }
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        pty_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
        // Held until the end of the test, so that after stop() the number of
        // this terminal is not handed to a simulator of a test running beside
        // this one while the tool is pointed at the old path.
        reserved_ = ::open(QFile::encodeName(pty_).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        return pty_.startsWith("/dev/");
    }
    void stop() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    ~SimulatorProcess() {
        stop();
        if (reserved_ >= 0) {
            ::close(reserved_);
        }
    }
    const QString& pty() const { return pty_; }

  private:
    QProcess process_;
    QString pty_;
    int reserved_ = -1;
};

// How the tool is started: its locale, and what the child does before it runs
// the tool (such as lowering a resource limit).
struct CliStart {
    QString locale = QStringLiteral("C.UTF-8");
    std::function<void()> childSetup;
};

#if defined(__SANITIZE_ADDRESS__)
#define CLI_HARNESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLI_HARNESS_SANITIZED 1
#endif
#endif

// Bounds the tool's address space, so a tool that reads an endless device
// fails at once instead of filling the machine's memory. A sanitized tool
// reserves terabytes for its shadow memory and runs unbounded.
inline CliStart BoundedMemory() {
    CliStart start;
#ifndef CLI_HARNESS_SANITIZED
    start.childSetup = [] {
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_AS, &limit);
    };
#endif
    return start;
}

// Runs the tool in a fixed locale, so numbers and dates print the same everywhere.
// An empty port leaves --port out.
inline CliRun RunCli(const QString& port, const QString& dataDir, const QStringList& words,
                     const CliStart& start = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", start.locale);
    process.setProcessEnvironment(environment);
    if (start.childSetup) {
        process.setChildProcessModifier(start.childSetup);
    }
    process.start(BIN_DIR "/portable-analyser-cli",
                  (port.isEmpty() ? QStringList{} : QStringList{"--port", port}) +
                      QStringList{"--data-dir", dataDir} + words);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}
