#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "TestSupport.h"
#include "e2e/CliHarness.h"

namespace {

// A pseudo-terminal nobody answers on: whatever the tool writes to the device
// end can be read back from the other.
class SilentTerminal {
  public:
    SilentTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
            device_ = QString::fromLocal8Bit(::ptsname(master_));
        }
    }
    ~SilentTerminal() {
        if (master_ >= 0) {
            ::close(master_);
        }
    }
    SilentTerminal(const SilentTerminal&) = delete;
    SilentTerminal& operator=(const SilentTerminal&) = delete;

    const QString& device() const { return device_; }
    QByteArray received() {
        QByteArray bytes;
        char buffer[256];
        for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, n);
        }
        return bytes;
    }

  private:
    int master_ = -1;
    QString device_;
};

}  // namespace

TEST(CliStartup, DatabaseCommandsSendNothingToAnyPort) {
    SilentTerminal terminal;
    ASSERT_FALSE(terminal.device().isEmpty());
    QTemporaryDir data;
    WriteFile(data.path() + "/PortableSettings.ini",
              "[Settings]\ncomm=" + terminal.device().toLocal8Bit() + "\n");
    const QStringList commands[] = {
        {"reports"},           {"export"},       {"customers"}, {"fuels"}, {"backup"},
        {"check-report", "1"}, {"history", "1"},
    };
    for (const QStringList& words : commands) {
        SCOPED_TRACE(words.join(' ').toStdString());
        const CliRun saved = RunCli({}, data.path(), words);
        EXPECT_NE(saved.exitCode, 2) << saved.err.toStdString();
        EXPECT_EQ(terminal.received().toHex().toStdString(), "");
        RunCli(terminal.device(), data.path(), words);
        EXPECT_EQ(terminal.received().toHex().toStdString(), "") << "with --port";
    }
}

TEST(CliStartup, PlainCommandsLoadNoQtGuiAndPaintingIsHandedOver) {
    QTemporaryDir data;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_DEBUG", "libs");  // the dynamic loader names every library it loads
    process.setProcessEnvironment(environment);
    process.start(BIN_DIR "/portable-analyser-cli",
                  {"--data-dir", data.path(), "--port", "sim:40", "--json", "identify"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray loaded = process.readAllStandardError();
    EXPECT_TRUE(loaded.contains("libQt6Core")) << "the loader said nothing";
    EXPECT_FALSE(loaded.contains("libQt6Gui"));

    const QString pdf = data.path() + "/missing.pdf";
    const CliRun print = RunCli({}, data.path(), {"print-report", "999", "--pdf", pdf});
    // 4: no such report, told by the painting program (5 would be: not found)
    EXPECT_EQ(print.exitCode, 4) << print.err.toStdString();
}

TEST(CliStartup, AQB70WithTypeCodeZeroGetsItsDataFiles) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "0", "--firmware", "5.9.7"}));
    QTemporaryDir data;
    const CliRun run = RunCli(sim.pty(), data.path(), {"--json", "sensors"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* file : {"Sensors.tab", "qb70.db", "DefaultScreenQB70.bin"}) {
        EXPECT_TRUE(QFile::exists(data.path() + "/" + file)) << file;
    }
    const QJsonArray sensors = QJsonDocument::fromJson(run.out).array();
    ASSERT_FALSE(sensors.isEmpty()) << run.out.toStdString();
    EXPECT_FALSE(sensors[0].toObject()["TypeName"].toString().trimmed().isEmpty())
        << run.out.toStdString();
}

TEST(CliStartup, TheDatabaseUrlIsCheckedBeforeAnythingRuns) {
    QTemporaryDir data;
    const CliRun bad =
        RunCli({}, data.path(), {"--database", "mysql://anna:hunter2@db/x", "reports"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains(
        "; expected postgresql://[USER@][HOST][:PORT]/DBNAME[?host=SOCKET_DIR&port=N]"))
        << bad.err.toStdString();
    EXPECT_FALSE(QFile::exists(data.path() + "/qb70.db"));
    // A server that cannot be reached is named, without the password; never qb70.db instead.
    const CliRun server = RunCli(
        {}, data.path(), {"--database", "postgresql://anna:hunter2@db.invalid/company", "reports"});
    EXPECT_EQ(server.exitCode, 4);
    EXPECT_TRUE(server.err.contains("postgresql://anna@db.invalid/company"))
        << server.err.toStdString();
    EXPECT_EQ(server.out, "");
    for (const CliRun& run : {bad, server}) {
        EXPECT_FALSE(run.err.contains("hunter2")) << run.err.toStdString();
    }
    EXPECT_EQ(RunCli({}, data.path(), {"--database", "", "reports"}).exitCode, 0);
}
