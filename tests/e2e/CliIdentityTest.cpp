/*
 * End-to-end checks of identification, settings readout, the clock and the tool's behaviour
 * without a port. Each identity case starts its own simulator with a type, firmware and serial,
 * compares the start of the compact JSON identity and then the serial fields of the settings. A
 * stopped simulator and an absent port both have to end in exit 3 with a message, while reports,
 * which only reads the data folder, still works without a port.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/CliHarness.h"

TEST(CliIdentity, IdentifiesEachModelAndReadsItsSettings) {
    struct Case {
        const char* type;
        const char* firmware;
        const char* serial;
        const char* expectedIdentity;
    };
    // Before firmware 5.6.2 the serial number panel puts the prefix in front.
    const Case cases[] = {
        {"0", "0.15", "0512345678",
         R"({"type":0,"model":"QB70","family":"QB70","firmware":"0.15","serial":"0512345678","online":true})"},
        {"40", "5.9.7", "4000765432",
         R"({"type":40,"model":"QB70 plus","family":"QB70p","firmware":"5.9.7","serial":"4000765432","online":true})"},
        {"21", "6.0.1", "2100000777",
         R"({"type":21,"model":"Baroxa II","family":"QB70p","firmware":"6.0.1","serial":"2100000777","online":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SimulatorProcess sim;
        ASSERT_TRUE(sim.start({"--type", c.type, "--firmware", c.firmware, "--serial", c.serial}));
        QTemporaryDir data;

        const CliRun identity = RunCli(sim.pty(), data.path(), {"--json", "identify"});
        ASSERT_EQ(identity.exitCode, 0) << identity.err.toStdString();
        // Compared as a prefix of the trimmed output, so key order and compact formatting matter.
        EXPECT_TRUE(identity.out.trimmed().startsWith(c.expectedIdentity))
            << identity.out.toStdString();
        const QJsonObject id = QJsonDocument::fromJson(identity.out).object();
        EXPECT_TRUE(id["online"].toBool());

        const CliRun settings = RunCli(sim.pty(), data.path(), {"--json", "settings"});
        ASSERT_EQ(settings.exitCode, 0) << settings.err.toStdString();
        const QJsonObject fields = QJsonDocument::fromJson(settings.out).object();
        // Old firmware keeps the two leading digits apart as the prefix.
        const bool old = QString(c.firmware) == "0.15";
        // For firmware 0.15 the serial splits into prefix and number, e.g. 0512345678 gives prefix
        // 05 and number 12345678; the other cases report all ten digits as the number.
        EXPECT_EQ(fields["SerialNumber"].toString(), old ? QString(c.serial).mid(2) : c.serial);
        EXPECT_EQ(fields["SerialPrefix"].toString(), QString(c.serial).left(2));
        EXPECT_TRUE(fields.contains("Contrast"));
        EXPECT_TRUE(fields.contains("HardwareFlags"));
    }
}

TEST(CliIdentity, ClockIsShownAndSetAndASilentPortExitsThree) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40"}));
    QTemporaryDir data;
    const CliRun set = RunCli(sim.pty(), data.path(), {"--json", "clock", "--set"});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // After --set the reported clock must not differ from the computer's.
    EXPECT_FALSE(QJsonDocument::fromJson(set.out).object()["differs"].toBool()) << set.out.data();

    // After stop the path stays silent; SimulatorProcess keeps the terminal open, so another
    // test's simulator cannot take the same path meanwhile.
    sim.stop();
    const CliRun silent = RunCli(sim.pty(), data.path(), {"identify"});
    EXPECT_EQ(silent.exitCode, 3);
    EXPECT_FALSE(silent.err.trimmed().isEmpty());
}

TEST(CliWithoutPort, TheSimulatorIsUsedOnlyWhenAskedFor) {
    QTemporaryDir dataDir;
    // An earlier run may have saved the simulator as the port; it stays unused.
    for (const QByteArray& settings : {QByteArray(), QByteArray("[Settings]\r\ncomm=sim:40\r\n")}) {
        if (!settings.isEmpty()) {
            QFile file(dataDir.path() + "/PortableSettings.ini");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(settings);
        }
        const CliRun run = RunCli("", dataDir.path(), {"download"});
        EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(run.err.trimmed().isEmpty());
    }
    // Listing reports needs no instrument, so it succeeds without a port and prints an empty array
    // for the fresh database.
    const CliRun reports = RunCli("", dataDir.path(), {"--json", "reports"});
    EXPECT_EQ(reports.exitCode, 0) << reports.err.toStdString();
    EXPECT_EQ(reports.out.trimmed(), "[]");
}
