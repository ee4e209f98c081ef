/*
 * Exercises Exchange and the link around it with the simulator, a pseudo terminal and a line that
 * breaks. It covers how replies are collected against the expected length and the timeout, which
 * failures show a message or a status, and when the session goes off line. It also covers how
 * ports are opened and reopened. The fixed message strings below are compared literally.
 * readBlocks reads area 18 with a chosen expected length and timeout, so a test can expect fewer
 * bytes than the instrument sends or wait less than it takes.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include "PtyServer.h"
#include "link/ByteChannel.h"
#include "link/Commands.h"
#include "link/Ports.h"
#include "link/Transport.h"
#include "support/SimInstrument.h"

namespace {

// Title of the transport's own command error boxes.
const QString kRozkaz = QStringLiteral("Rozkaz");
const QString kReplyError = QStringLiteral("Bledna odpowiedz! Prosze sprawdzic rozkaz.");
const QString kLengthError =
    QStringLiteral("Zla dlugosc rozkazu! Prosze sprawdzic parametry wysylanego rozkazu.");
const QString kSendError =
    QStringLiteral("Blad podczas wysylania rozkazu! Prosze sprawdzic rozkaz.");

// timeout 0 keeps the command's own.
QByteArray readBlocks(Session& s, int blocks, int expected, int timeout, bool status) {
    // Area 18 at address 0; replyLength is overwritten after the command is built, so it can
    // differ from 16 bytes per block.
    Command read = cmd::ReadMemory(18, static_cast<quint8>(blocks), 0);
    read.replyLength = expected;
    if (timeout > 0) {
        read.timeoutSeconds = timeout;
    }
    // status decides whether Exchange updates the status panel, as the first test shows.
    return Exchange(s.link, read, status);
}

using Transport = SimInstrumentTest;

}  // namespace

TEST_F(Transport, CompleteReplyKeepsEveryWaitingByteAndReportsProgress) {
    sim->memory(18).write(0, QByteArray::fromHex("00112233445566778899aabbccddeeff"));
    // With status on, the panel moves through 047 and 050 to 043.
    const QByteArray exact = readBlocks(s(), 1, 16, 0, true);
    EXPECT_EQ(exact, sim->memory(18).read(0, 16));
    EXPECT_EQ(ui().statusHistory,
              QStringList({"2:<TxtMDIG_047>", "2:<TxtMDIG_050>", "2:<TxtMDIG_043>"}));

    // Two blocks answered while one was expected: the result holds both.
    ui().clear();
    // The reply is kept whole in RxBuffer and returned, even beyond the 16 bytes expected.
    const QByteArray longer = readBlocks(s(), 2, 16, 0, true);
    EXPECT_EQ(longer.size(), 32);
    EXPECT_EQ(s().link.RxBuffer, longer);
    // The overlong reply does not get the success status 043.
    EXPECT_FALSE(ui().statusHistory.contains("2:<TxtMDIG_043>"));
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_F(Transport, ReplyStillIncompleteAtTheTimeOutIsDiscarded) {
    // The simulator sends only 5 of the 16 bytes, so the one-second wait runs out.
    sim->faults().replyLimit = 5;
    EXPECT_TRUE(readBlocks(s(), 1, 16, 1, true).isEmpty());
    EXPECT_EQ(s().link.RxBuffer.size(), 5);  // the raw bytes stay readable
    // Status 051 marks the incomplete reply, with no message box and no loss of the link.
    EXPECT_EQ(ui().status[PanelStatus], "<TxtMDIG_051>");
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(s().IsOnline);  // the transport itself never goes off-line
}

TEST_F(Transport, LateReplyIsNoReplyAndDoesNotLeakIntoTheNextCommand) {
    // 1.3 s of delay against a 1 s timeout: nothing arrives in time.
    sim->faults().delayMs = 1300;
    EXPECT_TRUE(readBlocks(s(), 1, 16, 1, true).isEmpty());
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].text, kReplyError);
    EXPECT_EQ(ui().messages[0].title, kRozkaz);
    EXPECT_EQ(ui().messages[0].icon, MessageIcon::Critical);

    WaitTenths(s().link, 5);  // the late block arrives meanwhile
    sim->faults().delayMs = 0;
    sim->memory(18).write(0, QByteArray(16, 'x'));
    // This read has status off and no delay; getting exactly the 16 new bytes shows that the late
    // bytes were dropped before it.
    EXPECT_EQ(readBlocks(s(), 1, 16, 0, false), QByteArray(16, 'x'));
}

TEST_F(Transport, ACommandWaitsTwoSecondsUnlessItSaysOtherwise) {
    sim->faults().delayMs = 1500;
    // 1.5 s of delay fits within the default wait of two seconds.
    EXPECT_EQ(readBlocks(s(), 1, 16, 0, false).size(), 16);
}

TEST_F(Transport, SilentInstrumentTakesTheProgramOffLineThroughTheWrapper) {
    sim->faults().silentAfterFrames = 0;
    // With no answer at all, the Identify wrapper takes the session off line, sets status 048 and
    // shows only the link-failure text 086.
    EXPECT_TRUE(Identify(s().link).isEmpty());
    EXPECT_FALSE(s().IsOnline);
    EXPECT_EQ(ui().status[PanelStatus], "<TxtMDIG_048>");
    ASSERT_EQ(ui().messages.size(), 1);  // the link failure, no "Rozkaz" message
    EXPECT_EQ(ui().messages[0].text, "<TxtMsg_086>");
}

TEST_F(Transport, LinkFailureTitleDependsOnTheDeviceType) {
    const struct {
        quint8 type;
        const char* title;
    } cases[] = {{42, "<TxtMsg_086>"},
                 {5, "<TxtMsg_086>"},
                 {0, "<TxtMsg_091>"},
                 {40, "<TxtMsg_019>"},
                 {21, "<TxtMsg_019>"}};
    for (const auto& c : cases) {
        ui().clear();
        s().IsOnline = true;
        s().instrument.type = c.type;
        // Reports a lost link directly; only the message's title and icon are checked, along with
        // the off-line state.
        s().link.lost(LinkLoss::NoAnswer);
        EXPECT_FALSE(s().IsOnline);
        ASSERT_EQ(ui().messages.size(), 1);
        EXPECT_EQ(ui().messages[0].title, c.title) << int(c.type);
        EXPECT_EQ(ui().messages[0].icon, MessageIcon::Critical);
    }
}

TEST_F(Transport, StringPayloadMustFitItsFrameExactly) {
    const struct {
        quint8 code;
        int length;
        int frameLength;  // 0: refused
    } cases[] = {{5, 15, 0}, {5, 17, 0}, {5, 16, 20}, {6, 29, 0}, {6, 31, 0}, {6, 30, 34}};
    for (const auto& c : cases) {
        ui().clear();
        sim->clearCounters();
        const QByteArray reply =
            Exchange(s().link, {.code = c.code, .p1 = 18, .payload = QByteArray(c.length, 'p')});
        if (c.frameLength == 0) {
            EXPECT_TRUE(reply.isEmpty());
            // A wrong length is refused before anything is sent.
            EXPECT_EQ(sim->framesReceived(), 0);
            ASSERT_EQ(ui().messages.size(), 1);
            EXPECT_EQ(ui().messages[0].text, kLengthError);
            EXPECT_EQ(ui().messages[0].title, kRozkaz);
        } else {
            EXPECT_EQ(reply.size(), 1);
            ASSERT_EQ(sim->framesReceived(), 1);
            EXPECT_EQ(sim->frames()[0].size(), c.frameLength);
            // TxFrame holds the frame exactly as it was sent.
            EXPECT_EQ(s().link.TxFrame, sim->frames()[0]);
        }
    }
}

TEST_F(Transport, CommandDuringAnOutstandingOneIsRefusedQuietly) {
    sim->faults().delayMs = 200;
    sim->memory(18).write(0, QByteArray(16, 'a'));
    QByteArray nested = "untouched";
    // The timer fires 50 ms in, while the outer read is still waiting 200 ms for its reply, so the
    // nested read starts during it.
    QTimer::singleShot(50, [&] { nested = ReadMemory(s().link, 18, 1, 0); });

    const QByteArray outer = ReadMemory(s().link, 18, 1, 0);

    EXPECT_EQ(outer, QByteArray(16, 'a'));
    EXPECT_TRUE(nested.isEmpty());
    // Only the outer read reached the simulator; the nested one returned empty with no frame and
    // no message.
    EXPECT_EQ(sim->framesReceived(), 1);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(s().IsOnline);
    // The busy flag and the refused-while-busy flag are both cleared once the outer call returns.
    EXPECT_FALSE(s().link.refusedWhileBusy);
    EXPECT_FALSE(s().link.busy);
}

TEST_F(Transport, PortThatCannotBeOpenedGivesAnEmptyReplyQuietly) {
    s().link.CommPort = "/dev/no-such-analyzer-port";
    EXPECT_FALSE(OpenPort(s().link));
    EXPECT_EQ(s().link.lastPortFailure, PortFailure::NotFound);
    // A later Exchange on the port that failed to open returns empty without a message box.
    EXPECT_TRUE(Exchange(s().link, cmd::Identify(), true).isEmpty());
    EXPECT_TRUE(ui().messages.isEmpty());
}

TEST_F(Transport, NoPortChosenOffersTheSettingsAndFailsTheSend) {
    int dialogs = 0;
    s().link.showSettingsDialog = [&] { ++dialogs; };
    // "0" means no port is chosen, yet opening still reports success.
    s().link.CommPort = "0";
    EXPECT_TRUE(OpenPort(s().link));
    EXPECT_TRUE(Exchange(s().link, cmd::Identify()).isEmpty());
    // The settings dialog is offered twice over the open and the send, and the send fails with
    // kSendError.
    EXPECT_EQ(dialogs, 2);
    ASSERT_EQ(ui().messages.size(), 1);
    EXPECT_EQ(ui().messages[0].text, kSendError);
}

TEST_F(Transport, ReopenStartsAFreshChannelOnTheSameSimulator) {
    sim->memory(6).write(0, "kept");
    ASSERT_TRUE(OpenPort(s().link));
    const ByteChannel* first = s().link.channel.get();
    EXPECT_TRUE(OpenPort(s().link));
    // Without the force flag, OpenPort keeps the channel that is already open.
    EXPECT_EQ(s().link.channel.get(), first);
    EXPECT_TRUE(OpenPort(s().link, true));
    // After a forced reopen the same simulator answers, with its memory intact.
    EXPECT_EQ(ReadMemory(s().link, 6, 1, 0).left(4), "kept");
}

TEST_F(Transport, SerialDeviceOverAPseudoTerminal) {
    // PtyServer serves the simulator behind a pseudo terminal, so the link opens a device path
    // instead of the built-in simulator.
    PtyServer server(sim);
    ASSERT_TRUE(server.open()) << server.error().toStdString();
    s().link.CommPort = server.devicePath();
    sim->memory(18).write(16, QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10"));

    // Two blocks are read; the second one, from byte 16, must match what the simulator holds.
    EXPECT_EQ(ReadMemory(s().link, 18, 2, 0).mid(16), sim->memory(18).read(16, 16));
    EXPECT_EQ(WriteByte(s().link, 6, 0x1234, 0x5A), QByteArray(1, char(AckByte)));
    EXPECT_EQ(sim->memory(6).at(0x1234), 0x5A);
    EXPECT_EQ(Identify(s().link).size(), 5);
    EXPECT_TRUE(ui().messages.isEmpty());
}

namespace {

// Collects only messages of the portable.link category; it sits at file scope so the
// plain-function handler can reach it.
QStringList linkLog;
void captureLinkLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QLatin1String(context.category) == QLatin1String("portable.link")) {
        linkLog.append(message);
    }
}

}  // namespace

TEST_F(Transport, LinkLogHexDumpsFramesAndRepliesWhenEnabled) {
    linkLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLinkLog);
    // With the category's debug output off, this call logs nothing.
    Identify(s().link);  // off by default
    QLoggingCategory::setFilterRules("portable.link.debug=true");
    Identify(s().link);
    // The filter rules and the previous handler are restored, so later tests log as before.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    ASSERT_EQ(linkLog.size(), 2);
    // One tx line for the five-byte identify frame and one rx line for its five-byte reply, with
    // the bytes in upper-case hex.
    EXPECT_TRUE(linkLog[0].endsWith("tx 5 : 09 00 00 00 00")) << linkLog[0].toStdString();
    EXPECT_TRUE(linkLog[1].endsWith("rx 5 : 28 3C 20 00 01")) << linkLog[1].toStdString();
}

TEST(Ports, SettingNamesTheChannel) {
    using Kind = PortSpec::Kind;
    const struct {
        const char* setting;
        Kind kind;
        int type;
        const char* path;
    } cases[] = {
        {"", Kind::None, 40, ""},          {"0", Kind::None, 40, ""},
        {"sim", Kind::Simulator, 40, ""},  {"SIM:21", Kind::Simulator, 21, ""},
        {"sim:4", Kind::Simulator, 4, ""}, {"sim:300", Kind::Invalid, 0, ""},
        {"sim:x", Kind::Invalid, 0, ""},   {"/dev/ttyUSB0", Kind::Device, 40, "/dev/ttyUSB0"},
        {"99999", Kind::Invalid, 40, ""},
    };
    for (const auto& c : cases) {
        // An empty setting and "0" choose no port, and "sim" alone defaults to type 40. The prefix
        // ignores case. A type above 255, a non-number after "sim:" and the bare number 99999 are
        // invalid, and only a device keeps a path.
        const PortSpec parsed = ParsePortSetting(c.setting);
        EXPECT_EQ(parsed.kind, c.kind) << c.setting;
        if (c.kind == Kind::Simulator) {
            EXPECT_EQ(parsed.simulatorType, c.type) << c.setting;
        }
        EXPECT_EQ(parsed.devicePath, c.path) << c.setting;
    }
}

TEST_F(Transport, LineThatBreaksClosesThePortAndGoesOffline) {
    auto server = std::make_unique<PtyServer>(sim);
    ASSERT_TRUE(server->open()) << server->error().toStdString();
    s().link.CommPort = server->devicePath();
    // Keeps the terminal's number from going to another test's simulator
    // while this one tries the dead path again.
    const int reserved =
        ::open(QFile::encodeName(server->devicePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_EQ(Exchange(s().link, cmd::Identify()).size(), 5);
    int changes = 0;
    s().onConnectionChanged = [&changes] { ++changes; };

    server.reset();  // the adapter is pulled out
    QElapsedTimer waited;
    waited.start();
    // Waits up to five seconds, running the event loop, for the link to notice the dead line and
    // close the channel.
    while (s().link.channel->isOpen() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    // Left open, the dead port's read errors would spin the event loop.
    EXPECT_FALSE(s().link.channel->isOpen());
    EXPECT_FALSE(s().IsOnline);
    // The connection change is reported exactly once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ui().connectionPicture, "offline");
    EXPECT_EQ(ui().status[PanelStatus], "<TxtMDIG_048>");
    EXPECT_TRUE(ui().messages.isEmpty());
    // The next command tries the port again instead of using the dead one.
    EXPECT_TRUE(Exchange(s().link, cmd::Identify()).isEmpty());
    ::close(reserved);
}
