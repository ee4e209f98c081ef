/*
 * Drives Connect, ShowIdentity, IdentityToJson and CountLiveFailure against a simulated
 * instrument. It checks the session, the reads made and what the recording frontend shows. Connect
 * opens the port, identifies the instrument and reads its settings. Unless ClockCheck::Skip is
 * given, Connect also compares the instrument clock last and may offer to set it. The failure
 * cases expect the session offline and a single message.
 */
#include <gtest/gtest.h>

#include "session/Connection.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SettingsJson.h"
#include "support/SimInstrument.h"

// Exactly two frames of code 9 reach the simulator, onConnectionChanged fires once and the busy
// depth returns to 0.
TEST(Connection, ConnectsIdentifiesAndReadsTheSettings) {
    SimInstrument in(40, "5.9.7");
    int changes = 0;
    in.s().onConnectionChanged = [&changes] { ++changes; };
    Connect(in.s());

    EXPECT_TRUE(in.s().IsOnline);
    EXPECT_EQ(in.s().instrument.family, "QB70p");
    EXPECT_EQ(in.s().instrument.firmware, "5.9.7");
    EXPECT_TRUE(in.s().instrument.flagNOxOrPress2);
    EXPECT_EQ(in.s().Settings.SerialNumber, "4000123456");
    EXPECT_EQ(in.sim->framesReceived(9), 2);
    EXPECT_EQ(in.reads().last(), "19@0");  // the clock, compared last
    EXPECT_TRUE(in.ui().questions.isEmpty());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(in.ui().busyDepth, 0);

    RecordingFrontend& ui = in.ui();
    // The port panel shows the simulated port at 19200 baud, no parity, 8 data bits and 1 stop
    // bit.
    EXPECT_EQ(ui.status[PanelPort], "COM: sim:40  @ 19200,N,8,1");
    EXPECT_EQ(ui.status[PanelModel], "QB70 plus,  vers. 5.9.7");
    EXPECT_EQ(ui.status[PanelSerial], "4000123456");
    EXPECT_EQ(ui.status[PanelStatus], "<TxtMDIG_043>");
    EXPECT_EQ(ui.connectionPicture, "online");
    EXPECT_EQ(ui.statusHistory.mid(0, 4),
              QStringList({"4:---", "5:---", "2:<TxtMDIG_049>", "2:<TxtMDIG_046>"}));
}

// The simulator clock runs an hour behind. With Ok the clock ends within 60 seconds of the
// computer's; with Cancel it stays an hour off. Exactly one question is asked either way.
TEST(Connection, OffersToSetAClockThatDiffers) {
    struct Case {
        MessageAnswer answer;
        bool set;
    } cases[] = {{MessageAnswer::Ok, true}, {MessageAnswer::Cancel, false}};
    for (const Case& c : cases) {
        SimInstrument in(40, "6.0.1");
        in.sim->setClock(QDateTime::currentDateTime().addSecs(-3600));
        in.ui().answers.enqueue(c.answer);
        Connect(in.s());
        ASSERT_EQ(in.ui().questions.size(), 1);
        EXPECT_EQ(in.ui().questions[0].text, "<TxtMsg_088>");
        EXPECT_EQ(in.ui().questions[0].title, "<TxtMsg_089>");
        const qint64 offset = qAbs(in.sim->clock().secsTo(QDateTime::currentDateTime()));
        EXPECT_EQ(offset < 60, c.set) << offset;
    }
}

// Skip makes no clock read at all, so even three days of drift bring no question.
TEST(Connection, IdentifyOnlyLeavesTheClockAlone) {
    SimInstrument in(40, "6.0.1");
    in.sim->setClock(QDateTime::currentDateTime().addDays(-3));
    Connect(in.s(), ClockCheck::Skip);
    EXPECT_TRUE(in.s().IsOnline);
    EXPECT_FALSE(in.reads().contains("19@0"));
    EXPECT_TRUE(in.ui().questions.isEmpty());
}

// A fresh TestSession has no port configured. Connect only opens the port settings dialog: no
// connection change is sent even though IsOnline was set, no message appears and the busy depth
// stays 0.
TEST(Connection, NoPortOpensThePortSettingsInstead) {
    TestSession t;
    int dialogs = 0, changes = 0;
    t->link.showSettingsDialog = [&dialogs] { ++dialogs; };
    t->onConnectionChanged = [&changes] { ++changes; };
    t->IsOnline = true;
    Connect(*t);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(t.ui.busyDepth, 0);
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

// Checks three ways a port fails to open. A missing path is named in TxtApp_001, and the
// 305-character path is cut to its first 60 characters plus ... in TxtApp_002. An existing file
// that is not a terminal gets TxtMsg_090 and a newline. Each case stays offline and notifies one
// change.
TEST(Connection, PortThatCannotOpenStaysOfflineAndSaysWhy) {
    const QString tooLong = "/dev/" + QString(300, 'x');
    struct Case {
        QString port;
        QString message;  // start of the message
    };
    SimInstrument probe(40, "6.0.1");
    const QString folder = probe.t.dir.path();
    WriteFile(folder + "/plain-file", "not a terminal");
    const Case cases[] = {
        {folder + "/no-such-tty", "<TxtApp_001 " + folder + "/no-such-tty>"},
        {tooLong, "<TxtApp_002 " + tooLong.left(60) + "...>"},
        {folder + "/plain-file", "<TxtMsg_090>\n"},  // the system's reason follows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port.left(70).toStdString());
        SimInstrument in(40, "6.0.1");
        in.s().Texts.set("TxtApp_001", "<TxtApp_001 %1>");
        in.s().Texts.set("TxtApp_002", "<TxtApp_002 %1>");
        in.s().link.CommPort = c.port;
        int changes = 0;
        in.s().onConnectionChanged = [&changes] { ++changes; };
        Connect(in.s());
        EXPECT_FALSE(in.s().IsOnline);
        EXPECT_EQ(in.ui().status[PanelStatus], "<TxtMDIG_045>");
        ASSERT_EQ(in.ui().messages.size(), 1);
        EXPECT_TRUE(in.ui().messages[0].text.startsWith(c.message))
            << in.ui().messages[0].text.toStdString();
        EXPECT_TRUE(in.ui().messages[0].title.startsWith("Port COM"));
        EXPECT_EQ(changes, 1);
    }
}

// With no answer to the first or the second frame, the session stays offline, no settings are read
// and the model panel stays ---.
TEST(Connection, UnansweredIdentificationStopsBeforeTheSettings) {
    // Silent from the first frame, and from the second (the repeated identify).
    for (int answered : {0, 1}) {
        SimInstrument in(40, "6.0.1");
        in.sim->faults().silentAfterFrames = answered;
        Connect(in.s());
        EXPECT_FALSE(in.s().IsOnline) << answered;
        EXPECT_TRUE(in.reads().isEmpty()) << answered;
        EXPECT_EQ(in.ui().messages.size(), 1) << answered;
        EXPECT_EQ(in.ui().status[PanelModel], "---");
    }
}

// For firmwares 5.6.1 and 0.15, the serial panel joins the prefix 40 and the number; for 5.6.2 it
// shows the number alone. Offline, the model panel is reset to --- and the serial panel is
// cleared.
TEST(Connection, SerialPanelByFirmware) {
    TestSession t;
    t->IsOnline = true;
    t->instrument.type = 0;
    t->instrument.serialPrefix = "40";
    t->instrument.serialNumber = "00123456";
    struct Case {
        const char* firmware;
        const char* panel;
    } cases[] = {{"5.6.1", "4000123456"}, {"0.15", "4000123456"}, {"5.6.2", "00123456"}};
    for (const Case& c : cases) {
        t->instrument.firmware = c.firmware;
        ShowIdentity(*t);
        EXPECT_EQ(t.ui.status[PanelSerial], c.panel) << c.firmware;
    }
    t->IsOnline = false;
    ShowIdentity(*t);
    EXPECT_EQ(t.ui.status[PanelModel], "---");
    EXPECT_EQ(t.ui.status[PanelSerial], "");
}

// The JSON is compact, with keys in a fixed order. Type 21 is named Baroxa II yet keeps family
// QB70p.
TEST(Connection, IdentityAsJson) {
    struct Case {
        quint8 type;
        const char* firmware;
        const char* json;
    } cases[] = {
        {0, "0.15",
         R"({"type":0,"model":"QB70","family":"QB70","firmware":"0.15","serial":"4000123456","online":true})"},
        {40, "5.9.7",
         R"({"type":40,"model":"QB70 plus","family":"QB70p","firmware":"5.9.7","serial":"4000123456","online":true})"},
        {21, "6.0.1",
         R"({"type":21,"model":"Baroxa II","family":"QB70p","firmware":"6.0.1","serial":"4000123456","online":true})"},
    };
    for (const Case& c : cases) {
        SimInstrument in(c.type, c.firmware);
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_EQ(IdentityToJson(in.s()), c.json);
    }
}

// The window stops before the message, once, at the limit; reads failing on
// after the limit (a window that keeps reading) bring no second message.
TEST(Connection, LiveFailuresGiveUpOnceAtTheLimit) {
    // With limit 3, the first two calls keep the session online and the third takes it offline.
    // All five calls beep.
    SimInstrument in(40, "6.0.1");
    Connect(in.s(), ClockCheck::Skip);
    in.s().Texts.set("TxtMsg_012", "<TxtMsg_012>");
    RecordingFrontend& ui = in.ui();
    ui.messages.clear();
    int failures = 0;
    int messagesWhenStopped = -1;
    for (int i = 0; i < 5; ++i) {
        CountLiveFailure(in.s(), failures, 3,
                         [&] { messagesWhenStopped = int(ui.messages.size()); });
        EXPECT_EQ(in.s().IsOnline, i < 2) << i;
    }
    EXPECT_EQ(ui.beeps, 5);
    EXPECT_EQ(messagesWhenStopped, 0);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, "<TxtMsg_012>");
}
