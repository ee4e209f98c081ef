/*
 * Tests the live polling loop against a simulated instrument. It covers how PendingKey merges
 * keypad clicks, what RunKeypadTick reports, and how LiveResultsPoller tolerates missed frames.
 * The fixture identifies a type-40 instrument with firmware 6.0.1 and sets three texts to their
 * own key in angle brackets, so the message shown on lost contact can be matched to its key.
 * Faults are set through replyLimit: 0 silences every reply, 5 leaves only the identification
 * reply, and -1 lifts the limit.
 */
#include <gtest/gtest.h>

#include "instrument/Instrument.h"
#include "live/LiveFrame.h"
#include "live/LivePolling.h"
#include "support/SimInstrument.h"

namespace {

struct LiveInstrumentFixture : ::testing::Test {
    SimInstrument in{40, "6.0.1"};
    void SetUp() override {
        in.identify();
        for (const char* key : {"TxtKbrd_008", "TxtMDIG_031", "TxtMsg_012"}) {
            in.s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
    }
    // Replies cut to the 5 bytes of identification: display reads fail, the rest answers.
    void failDisplayReads(bool fail) { in.sim->faults().replyLimit = fail ? 5 : -1; }
};

}  // namespace

TEST(PendingKey, OnlyTheLastClickIsSentAndAClickDuringASendStaysPending) {
    PendingKey key;
    key.press(2);
    // A second press before sending replaces the first, so only 32 would go out.
    key.press(32);
    EXPECT_EQ(key.code(), 32);
    // click hands out a token for the code now on its way. sent with that token clears the key
    // only if nothing was pressed since.
    const quint64 sending = key.click();
    key.press(4);  // arrives while 32 is on its way
    // The press of 4 came after the click, so acknowledging the old token leaves 4 pending.
    key.sent(sending);
    ASSERT_TRUE(key.pending());
    EXPECT_EQ(key.code(), 4);
    key.sent(key.click());
    EXPECT_FALSE(key.pending());
}

TEST_F(LiveInstrumentFixture, KeypadTickSendsTheLastClickedKeyOnceAndReadsTheDisplay) {
    KeypadState state;
    state.key.press(2);
    state.key.press(32);
    // Two presses produce one key sent to the instrument, the last one, followed by a full
    // 1024-byte display read.
    EXPECT_EQ(RunKeypadTick(in.s(), state), KeypadTick::DisplayRead);
    EXPECT_EQ(in.sim->display().keyPresses(), 1);
    EXPECT_EQ(in.sim->display().lastKey(), 32);
    EXPECT_FALSE(state.key.pending());
    EXPECT_EQ(state.display.size(), 1024);

    state.closeRequested = true;
    // A close request is reported ahead of any key or display read.
    EXPECT_EQ(RunKeypadTick(in.s(), state), KeypadTick::Close);
}

TEST_F(LiveInstrumentFixture, AGoodDisplayReadResetsTheFailureCount) {
    KeypadState state;
    failDisplayReads(true);
    EXPECT_EQ(RunKeypadTick(in.s(), state), KeypadTick::Continue);
    failDisplayReads(false);
    // A good read in between resets the count, so the failure before it does not add up with the
    // next ones.
    EXPECT_EQ(RunKeypadTick(in.s(), state), KeypadTick::DisplayRead);
    failDisplayReads(true);
    EXPECT_EQ(RunKeypadTick(in.s(), state), KeypadTick::Continue);
    // Two failures in a row still leave the instrument online with no message shown.
    EXPECT_EQ(RunKeypadTick(in.s(), state), KeypadTick::Continue);
    EXPECT_TRUE(in.s().IsOnline);
    EXPECT_TRUE(in.ui().messages.isEmpty());
    // The third failure in a row gives up: the instrument goes offline and the TxtKbrd_008 message
    // is shown.
    EXPECT_EQ(RunKeypadTick(in.s(), state), KeypadTick::DisplayLost);
    EXPECT_FALSE(in.s().IsOnline);
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtKbrd_008>");
}

TEST_F(LiveInstrumentFixture, OneMissedFrameIsToleratedTheSecondInARowEndsPolling) {
    LiveResultsPoller poller;
    ASSERT_EQ(poller.poll(in.s()), LivePoll::Received);
    // A frame is 320 bytes, which is 40 fields of 8 bytes.
    EXPECT_EQ(poller.frame().size(), 320);
    in.sim->faults().replyLimit = 0;
    EXPECT_EQ(poller.poll(in.s()), LivePoll::Missed);
    in.sim->faults().replyLimit = -1;
    // A received frame resets the miss count.
    EXPECT_EQ(poller.poll(in.s()), LivePoll::Received);
    in.sim->faults().replyLimit = 0;
    EXPECT_EQ(poller.poll(in.s()), LivePoll::Missed);
    EXPECT_TRUE(in.s().IsOnline);
    // The second miss in a row ends polling, takes the instrument offline and shows TxtMsg_012.
    EXPECT_EQ(poller.poll(in.s()), LivePoll::Lost);
    EXPECT_FALSE(in.s().IsOnline);
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtMsg_012>");
}

TEST_F(LiveInstrumentFixture, IdentificationSilenceTakesTheKeypadOffline) {
    KeypadState state;
    in.sim->faults().replyLimit = 0;
    // When identification itself gets no reply, the result is InstrumentLost and, unlike a lost
    // display, no message is shown.
    EXPECT_EQ(RunKeypadTick(in.s(), state), KeypadTick::InstrumentLost);
    EXPECT_FALSE(in.s().IsOnline);
    EXPECT_TRUE(in.ui().messages.isEmpty());
}
