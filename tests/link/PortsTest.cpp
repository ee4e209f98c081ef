/*
 * Checks how serial ports are sorted, how a saved port setting is matched against the ports found,
 * and when startup scans for ports at all. CountPortScans replaces the session's port lister with
 * one that reports a single adapter and counts its calls, so a test can show whether a scan
 * happened.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "link/ComPorts.h"
#include "link/Ports.h"
#include "session/Startup.h"

TEST(Ports, UsbAdaptersComeFirstThenNaturalOrder) {
    const QStringList found = {"/dev/ttyS10",  "/dev/ttyS2",   "/dev/ttyACM0", "/dev/ttyUSB10",
                               "/dev/ttyAMA0", "/dev/ttyUSB2", "/dev/ttyS0"};
    // ttyACM and ttyUSB adapters come first, then the other ports; numbers compare as numbers, so
    // ttyUSB2 comes before ttyUSB10.
    EXPECT_EQ(SortPortPaths(found),
              (QStringList{"/dev/ttyACM0", "/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyAMA0",
                           "/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS10"}));
}

TEST(Ports, SavedPortThatNamesNoExistingPortIsTheFirstOneFound) {
    TestSession t;
    const QString tty = t.dir.path() + "/pts-like";
    WriteFile(tty, "");
    const QStringList ports = {"/dev/ttyUSB0", "/dev/ttyS0"};
    struct Case {
        QString saved;
        QString chosen;
    };
    const Case cases[] = {
        {"/dev/ttyS0", "/dev/ttyS0"},
        {"2", "/dev/ttyS0"},               // old files: the n-th port
        {"1", "/dev/ttyUSB0"},             // the old default
        {"7", "/dev/ttyUSB0"},             // beyond the list
        {"", "/dev/ttyUSB0"},              // no key
        {"/dev/ttyUSB9", "/dev/ttyUSB0"},  // an adapter that is gone
        {"sim:40", "/dev/ttyUSB0"},        // the simulator only when asked for
        {tty, tty},                        // a device the list does not show
    };
    for (const Case& c : cases) {
        // A bare number picks that one-based entry of the list, so "2" gives ttyS0. A number past
        // the end, an empty key, a vanished path or a simulator name fall back to the first port,
        // while an existing file is kept even though it is not listed.
        EXPECT_EQ(ChooseSavedPort(c.saved, ports), c.chosen) << c.saved.toStdString();
    }
    // With no ports found there is nothing to fall back to, so the result is empty.
    EXPECT_EQ(ChooseSavedPort("1", {}), QString());
}

namespace {

// Every scan of the serial ports finds one adapter and is counted.
void CountPortScans(TestSession& t, int& scans) {
    // Captures the counter by reference, so the counter must outlive every use of this lister.
    t->link.listPorts = [&scans] {
        ++scans;
        return QStringList{"/dev/ttyUSB0"};
    };
}

}  // namespace

TEST(Ports, PortsAreListedOnlyWhenNoPortIsGiven) {
    TestSession t;
    int scans = 0;
    CountPortScans(t, scans);
    StartupOptions options;
    options.dataDir = t->DataFolder;
    options.port = "sim:21";
    // A given port is used as it is, with no scan.
    PrepareStartup(*t, options);
    EXPECT_EQ(t->link.CommPort, "sim:21");
    EXPECT_EQ(scans, 0);

    options.port.clear();
    PrepareStartup(*t, options);
    EXPECT_EQ(t->link.CommPort, "/dev/ttyUSB0");
    EXPECT_EQ(scans, 1);
}

TEST(Ports, ARunThatNeedsNoInstrumentChoosesNoPort) {
    TestSession t;
    int scans = 0;
    CountPortScans(t, scans);
    StartupOptions options;
    options.dataDir = t->DataFolder;
    options.talksToInstrument = false;
    // The settings file names a port, yet a run that does not talk to the instrument ignores it,
    // as well as any port given in the options.
    WriteFile(t->DataFolder + "/PortableSettings.ini", "[Settings]\ncomm=/dev/ttyUSB0\n");
    for (const QString& port : {QString(), QStringLiteral("sim:21")}) {
        options.port = port;
        PrepareStartup(*t, options);
        EXPECT_TRUE(NoPortChosen(t->link.CommPort)) << t->link.CommPort.toStdString();
        EXPECT_EQ(ProbeTypeCode(*t), 0);
    }
    EXPECT_EQ(scans, 0);
    // No channel is opened either.
    EXPECT_FALSE(t->link.channel);
}
