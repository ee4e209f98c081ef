/*
 * Drives an in-process Simulator with whole byte frames through handleFrame or receive, and checks
 * reply sizes, identification bytes, memory areas, write protection, injected faults, the clock,
 * live values, the simulated display, printer output, memory preload files and paced delivery
 * through SimLine. Each test builds its own Simulator, so no state passes between tests. Frames
 * are built byte by byte by frame. The read helper sends command 3 with the address low byte
 * first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include "LiveValues.h"
#include "MemoryFile.h"
#include "SimLine.h"
#include "Simulator.h"
#include "TestSupport.h"
#include "app/EventPump.h"

namespace {

// Each int is cast to char, so only its low eight bits reach the frame.
QByteArray frame(std::initializer_list<int> bytes) {
    QByteArray f;
    for (int b : bytes) {
        f.append(static_cast<char>(b));
    }
    return f;
}

// The address is split low byte first: 0x1234 is sent as 0x34 then 0x12.
QByteArray read(Simulator& sim, int area, int blocks, int address) {
    return sim.handleFrame(frame({3, area, blocks, address & 0xFF, address >> 8}));
}

}  // namespace

// Each case pairs a type code and a frame with its expected reply size. Reads give 16 bytes per
// block, so 255 blocks answer with 4080. Commands 1 and 12 get an empty reply. Command 2 gives 320
// or 256 bytes depending only on the type code.
TEST(Simulator, AnswersEveryCommandWithItsReplyLength) {
    const struct {
        quint8 type;
        QByteArray frame;
        int length;
    } cases[] = {
        {40, frame({0, 0, 0, 0, 0}), 1},
        {40, frame({2, 1, 0, 0, 0}), 320},
        {0, frame({2, 1, 0, 0, 0}), 256},
        {21, frame({2, 1, 0, 0, 0}), 320},
        {40, frame({3, 6, 255, 0, 0}), 4080},
        {40, frame({4, 6, 0, 0, 1}), 1},
        {40, frame({5, 6, 0, 0}) + QByteArray(16, 'a'), 1},
        {40, frame({6, 3, 'a', 'b'}) + QByteArray(30, 'c'), 1},
        {40, frame({7, 0, 0, 0, 0}), 1},
        {40, frame({8, 32, 0, 0, 0}), 1},
        {40, frame({9, 0, 0, 0, 0}), 5},
        {40, frame({1, 0, 0, 0, 0}), 0},
        {40, frame({12, 0, 0, 0, 0}), 0},
    };
    // A fresh simulator per case keeps one case's effects out of the next.
    for (const auto& c : cases) {
        SimConfig config;
        config.typeCode = c.type;
        Simulator sim(config);
        // The frame's hex goes into the failure message so a failing case can be found in the
        // table.
        EXPECT_EQ(sim.handleFrame(c.frame).size(), c.length) << c.frame.toHex().toStdString();
    }
}

// "5.9.7" parses to code 59 and third 7, and "0.15" to 15 and 0. The other two-part texts, "5.9"
// and "1.5", are rejected. The identification reply carries type, code, hardware options, pump
// level and third part, in that order.
TEST(Simulator, IdentifiesItselfFromItsConfiguration) {
    const struct {
        const char* firmware;
        bool valid;
        int code;
        int third;
    } cases[] = {
        {"5.9.7", true, 59, 7}, {"6.0.1", true, 60, 1}, {"0.15", true, 15, 0},
        {"0.07", true, 7, 0},   {"5.9", false, 0, 0},   {"1.5", false, 0, 0},
        {"abc", false, 0, 0},   {"1.2.3", false, 0, 0},
    };
    for (const auto& c : cases) {
        SimConfig config;
        ASSERT_EQ(ParseFirmware(c.firmware, config.versionCode, config.versionThird), c.valid)
            << c.firmware;
        // A rejected firmware text leaves nothing to identify, so only the parse result is
        // checked.
        if (!c.valid) {
            continue;
        }
        config.typeCode = 42;
        config.hardwareOptions = 0x30;
        config.pumpLevel = 3;
        Simulator sim(config);
        EXPECT_EQ(sim.handleFrame(frame({9, 0, 0, 0, 0})), frame({42, c.code, 0x30, 3, c.third}));
    }
}

// Unwritten memory reads as 0xFF. The serial number is preloaded into area 18 at 404, padded with
// underscores to ten characters.
TEST(Simulator, MemoryStartsErasedWherePreloadLeavesIt) {
    SimConfig config;
    config.serialNumber = "12345";
    Simulator sim(config);
    EXPECT_EQ(read(sim, 30, 1, 0), QByteArray(16, '\xff'));
    EXPECT_EQ(read(sim, 18, 1, 404).left(10), "12345_____");
    // A block at 0xFFF8 reaches 8 bytes past the 16-bit address space, and the reply is still 16
    // bytes of 0xFF.
    EXPECT_EQ(read(sim, 6, 1, 0xFFF8), QByteArray(16, '\xff'));  // beyond the end
    // The last two addresses of the area end up as the last two bytes of the block read from
    // 0xFFF0.
    sim.memory(6).write(0xFFFE, "ab");
    EXPECT_EQ(read(sim, 6, 1, 0xFFF0).right(2), "ab");
}

TEST(Simulator, WritesStoreUnlessProtectedOrRefused) {
    Simulator sim;
    sim.markReadOnly(6, 0x100, 0x1FF);
    const QByteArray ack(1, char(229));
    const QByteArray refused(1, char(162));
    const QByteArray block(16, 'b');
    // The block 0xF8 to 0x107 overlaps the protected range 0x100 to 0x1FF, so the whole write is
    // refused.
    EXPECT_EQ(sim.handleFrame(frame({5, 6, 0xF8, 0x00}) + block), refused);  // overlaps
    EXPECT_EQ(sim.handleFrame(frame({5, 5, 0, 0}) + block), refused);        // the display
    // A single-byte write inside the protected range is acknowledged yet changes nothing.
    EXPECT_EQ(sim.handleFrame(frame({4, 6, 0x10, 0x01, 7})), ack);           // ignored
    EXPECT_EQ(sim.memory(6).at(0x110), 0xFF);
    // refuseBlocks set to 1 refuses exactly the next block write, and the retry is stored.
    sim.faults().refuseBlocks = 1;
    EXPECT_EQ(sim.handleFrame(frame({5, 6, 0, 0}) + block), refused);
    EXPECT_EQ(sim.handleFrame(frame({5, 6, 0, 0}) + block), ack);
    EXPECT_EQ(sim.memory(6).read(0, 16), block);
    // With wrongReadBack on area 6 address 3, the byte write is acknowledged but a read gives back
    // another value.
    sim.faults().wrongReadBack = SimFaults::Address{6, 3};
    EXPECT_EQ(sim.handleFrame(frame({4, 6, 3, 0, 0x0F})), ack);
    EXPECT_NE(read(sim, 6, 1, 0).at(3), 0x0F);
}

// Seven single bytes complete the first five-byte frame and leave two pending. The next piece
// completes the second frame and a whole third one, giving three replies.
TEST(Simulator, AssemblesFramesFromAnyPiecesAndCountsThem) {
    Simulator sim;
    const QByteArray twoFrames = frame({7, 0, 0, 0, 0, 9, 0, 0, 0, 0});
    QList<QByteArray> replies;
    for (char b : twoFrames.left(7)) {
        replies += sim.receive(QByteArray(1, b));
    }
    EXPECT_EQ(replies.size(), 1);
    replies += sim.receive(twoFrames.mid(7) + frame({8, 1, 0, 0, 0}));
    EXPECT_EQ(replies.size(), 3);
    EXPECT_EQ(sim.framesReceived(), 3);
    EXPECT_EQ(sim.framesReceived(9), 1);
    // Three frames are already counted, so this fourth gets no reply but is still counted.
    sim.faults().silentAfterFrames = 3;
    EXPECT_TRUE(sim.receive(frame({7, 0, 0, 0, 0})).isEmpty());
    EXPECT_EQ(sim.framesReceived(7), 2);
    // Faults are reset first so that only replyLimit acts, cutting the 16-byte read to 2 bytes.
    sim.faults() = {};
    sim.faults().replyLimit = 2;
    EXPECT_EQ(read(sim, 6, 1, 0).size(), 2);
}

// The clock block reads as time then day/month/two-digit year. The two-second tolerance allows for
// the clock running between the write and the check.
TEST(Simulator, ClockRunsAndCanBeSet) {
    Simulator sim;
    static const QRegularExpression shape("^\\d\\d:\\d\\d:\\d\\d\\d\\d/\\d\\d/\\d\\d$");
    EXPECT_TRUE(shape.match(QString::fromLatin1(read(sim, 19, 1, 0))).hasMatch());
    EXPECT_EQ(sim.handleFrame(frame({5, 19, 0, 0}) + "10:20:3001/02/24").at(0), char(229));
    const QDateTime set(QDate(2024, 2, 1), QTime(10, 20, 30));
    EXPECT_LE(qAbs(sim.clock().secsTo(set)), 2);
    EXPECT_EQ(read(sim, 19, 1, 0).left(10), "10:20:3001");
}

TEST(Simulator, LiveValuesDriftAndDisplayFollowsKeys) {
    EXPECT_NE(AdcSignals(0), AdcSignals(5));
    EXPECT_NE(SensorSignals(0), SensorSignals(5));
    EXPECT_NE(LiveFrame(40, 0), LiveFrame(40, 5));
    EXPECT_EQ(AdcSignals(0).size(), 32);
    // AdcSignals and SensorSignals change between arguments 0 and 5, and AdcSignals gives 32
    // bytes.
    EXPECT_EQ(LiveFrame(40, 0).mid(8 * 39, 7), "    ---");

    Simulator sim;
    // The display is read as 64 blocks. Only the part past the first 256 bytes is compared,
    // because the clock line changes by itself.
    const QByteArray before = read(sim, 5, 64, 0);
    EXPECT_EQ(sim.handleFrame(frame({8, 32, 0, 0, 0})).at(0), char(229));
    EXPECT_EQ(sim.display().screen(), SimDisplay::Screen::Menu);
    const QByteArray menu = read(sim, 5, 64, 0);
    EXPECT_NE(menu.mid(256), before.mid(256));  // below the clock line
    sim.handleFrame(frame({8, 8, 0, 0, 0}));
    EXPECT_EQ(sim.display().selectedItem(), 1);
    EXPECT_NE(read(sim, 5, 64, 0).mid(256), menu.mid(256));
    // Command 0 returns the display to the measurement screen.
    sim.handleFrame(frame({0, 0, 0, 0, 0}));  // restart
    EXPECT_EQ(sim.display().screen(), SimDisplay::Screen::Measurement);
}

// The second byte of each printer frame counts the valid data bytes that follow. With 4 that is
// "abcd", and with 1 only "e" is kept.
TEST(Simulator, PrinterDataKeepsTheValidBytes) {
    Simulator sim;
    sim.handleFrame(frame({6, 4, 'a', 'b'}) + "cd" + QByteArray(28, 'x'));
    sim.handleFrame(frame({6, 1, 'e', 'z'}) + QByteArray(30, 'x'));
    EXPECT_EQ(sim.printerOutput(), "abcde");
}

// Lines give area, address (decimal or 0x hex), then hex bytes or @file for raw contents. Lines
// starting with # and blank lines are skipped. An empty result means success.
TEST(Simulator, MemoryFileLoadsHexAndRawFiles) {
    TestSession t;
    WriteFile(t.dir.filePath("eeprom.bin"), "RAW!");
    WriteFile(t.dir.filePath("image.txt"), "# preload\n\n18 0x10 41 42 43\n6 100 @eeprom.bin\n");
    Simulator sim;
    EXPECT_EQ(LoadMemoryFile(sim, t.dir.filePath("image.txt")), QString());
    EXPECT_EQ(sim.memory(18).read(16, 3), "ABC");
    EXPECT_EQ(sim.memory(6).read(100, 4), "RAW!");

    WriteFile(t.dir.filePath("bad.txt"), "18 0 41\n256 0 41\n");
    EXPECT_TRUE(LoadMemoryFile(sim, t.dir.filePath("bad.txt")).contains(":2:"));
    EXPECT_FALSE(LoadMemoryFile(sim, t.dir.filePath("missing.txt")).isEmpty());
}

// At 1920 bytes per second the 128-byte reply needs about 67 ms. More than one piece shows it is
// paced rather than sent at once. The five-second guard ends the loop if the bytes never come.
TEST(SimLine, PacedReplyArrivesInPiecesAndWhole) {
    auto sim = std::make_shared<Simulator>();
    sim->config().bytesPerSecond = 1920;
    QList<QByteArray> pieces;
    SimLine line(sim, [&](const QByteArray& bytes) { pieces.append(bytes); });
    line.receive(frame({3, 6, 8, 0, 0}));  // 128 bytes, about 67 ms on the wire
    QElapsedTimer guard;
    guard.start();
    while (pieces.join().size() < 128 && guard.elapsed() < 5000) {
        PumpEventsOnce(50);
    }
    EXPECT_EQ(pieces.join(), sim->memory(6).read(0, 128));
    EXPECT_GT(pieces.size(), 1);
}
