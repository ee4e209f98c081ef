/*
 * Checks each command wrapper against the simulated instrument: the exact frame it sends, the
 * reply length it waits for, and how block writes and verified writes handle padding, refusals and
 * wrong read-backs. Frames start with the command code, and addresses go low byte first, so 0x1234
 * appears as "3412". Each case clears the simulator counters first, so frame counts belong to that
 * case alone.
 */
#include <functional>

#include "link/Commands.h"
#include "link/Transport.h"
#include "support/SimInstrument.h"

namespace {

using Commands = SimInstrumentTest;

}  // namespace

// A read reply is 16 bytes per block: 2 blocks give 32 bytes, 64 give 1024 and the 255-block
// maximum gives 4080.
TEST_F(Commands, EveryWrapperSendsItsFrameAndWaitsForItsReplyLength) {
    const struct {
        const char* name;
        std::function<QByteArray(Session&)> call;
        const char* frame;
        int replyLength;
    } cases[] = {
        {"restart", [](Session& s) { return RestartAnalyzer(s.link); }, "0000000000", 1},
        {"enable write", [](Session& s) { return EnableWrite(s.link); }, "0700000000", 1},
        {"identify", [](Session& s) { return Identify(s.link); }, "0900000000", 5},
        {"key", [](Session& s) { return PressKey(s.link, 16); }, "0810000000", 1},
        {"read", [](Session& s) { return ReadMemory(s.link, 18, 2, 0x1234); }, "0312023412", 32},
        {"display", [](Session& s) { return ReadMemory(s.link, 5, 64, 0); }, "0305400000", 1024},
        {"read max", [](Session& s) { return ReadMemory(s.link, 6, 255, 0xF000); }, "0306ff00f0",
         4080},
        {"write byte", [](Session& s) { return WriteByte(s.link, 18, 0x0102, 0xAB); },
         "041202"
         "01ab",
         1},
        {"write block",
         [](Session& s) {
             // WriteBlock16 takes the text by reference, so it needs a named variable; the
             // expected frame shows "abc" padded with spaces to 16 bytes.
             QByteArray text = "abc";
             return WriteBlock16(s.link, 6, 0x3000, text);
         },
         "0506"
         "0030"
         "616263"
         "20202020202020202020202020",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim->clearCounters();
        const QByteArray reply = c.call(s());
        // Each wrapper call sends exactly one frame.
        ASSERT_EQ(sim->framesReceived(), 1);
        EXPECT_EQ(framesHex().first(), c.frame);
        EXPECT_EQ(reply.size(), c.replyLength);
    }
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_TRUE(s().IsOnline);
}

TEST_F(Commands, WriteBlock16HandsBackTheSixteenByteForm) {
    const struct {
        QByteArray text;
        QByteArray sent;
    } cases[] = {
        {"abcdefghijklmnopqrst", "abcdefghijklmnop"},
        {"abc", "abc             "},
        {"", QByteArray(16, ' ')},
    };
    for (const auto& c : cases) {
        // A copy, because WriteBlock16 rewrites its argument into the 16-byte form it sent.
        QByteArray text = c.text;
        EXPECT_EQ(WriteBlock16(s().link, 6, 0, text), QByteArray(1, char(AckByte)));
        // Longer texts are cut to 16 bytes, shorter ones are padded with spaces, and an empty one
        // becomes 16 spaces.
        EXPECT_EQ(text, c.sent);
        EXPECT_EQ(sim->memory(6).read(0, 16), c.sent);
    }
}

TEST_F(Commands, RefusedBlockWriteAnswers162) {
    sim->markReadOnly(6, 0x1000, 0x1FFF);
    QByteArray text = "x";
    // The 16 bytes from 0x0FF8 run to 0x1007 and overlap the read-only range, so the whole write
    // is refused.
    EXPECT_EQ(WriteBlock16(s().link, 6, 0x0FF8, text), QByteArray(1, char(RefusedByte)));
    sim->faults().refuseBlocks = 1;
    // refuseBlocks 1 refuses only the next block write; the one after it is acknowledged.
    EXPECT_EQ(WriteBlock16(s().link, 6, 0, text), QByteArray(1, char(RefusedByte)));
    EXPECT_EQ(WriteBlock16(s().link, 6, 0, text), QByteArray(1, char(AckByte)));
    // A refusal is still an answer, so the link stays on line.
    EXPECT_TRUE(s().IsOnline);
}

TEST_F(Commands, VerifiedWritesCompareTheReadBack) {
    const QByteArray block = "0123456789ABCDEF";
    const struct {
        const char* name;
        bool block;
        bool wrongReadBack;
        bool result;
        int beeps;
        int frames;
    } cases[] = {
        {"byte", false, false, true, 0, 3},
        {"byte read back wrong", false, true, false, 3, 9},
        {"block", true, false, true, 0, 3},
        {"block read back wrong", true, true, false, 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui().clear();
        sim->clearCounters();
        sim->faults().wrongReadBack.reset();
        if (c.wrongReadBack) {
            // 0x0105 lies inside the 16-byte block at 0x0100, so the read-back goes wrong for both
            // the byte and the block write.
            sim->faults().wrongReadBack = SimFaults::Address{18, 0x0105};
        }
        const bool ok = c.block ? WriteVerifiedBlock(s().link, block, 18, 0x0100)
                                : WriteVerifiedByte(s().link, 0x42, 18, 0x0105);
        EXPECT_EQ(ok, c.result);
        EXPECT_EQ(ui().beeps, c.beeps);
        // A success takes three frames (enable write, write, read back); a wrong read-back takes
        // nine, a third of them enable-write and a third read frames. Only the byte write beeps,
        // three times.
        EXPECT_EQ(sim->framesReceived(), c.frames);
        EXPECT_EQ(sim->framesReceived(7), c.frames / 3);
        EXPECT_EQ(sim->framesReceived(3), c.frames / 3);
        EXPECT_TRUE(ui().messages.isEmpty());
    }
    sim->clearCounters();
    sim->faults().wrongReadBack.reset();
    ASSERT_TRUE(WriteVerifiedByte(s().link, 0x42, 18, 0x0105));
    // The read-back asks area 18 for one block at 0x0105.
    EXPECT_EQ(framesHex(), QStringList({"0700000000", "0412050142", "0312010501"}));
}

TEST_F(Commands, VerifiedBlockWriteToProtectedMemoryFails) {
    sim->markReadOnly(18, 0, 15);
    // A refused write fails the verified call without taking the link off line.
    EXPECT_FALSE(WriteVerifiedBlock(s().link, QByteArray(16, 'z'), 18, 0));
    EXPECT_TRUE(s().IsOnline);
}
