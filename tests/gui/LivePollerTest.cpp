#include <gtest/gtest.h>

#include "TestSupport.h"
#include "calibration/LivePoller.h"

namespace {

using Resume = LivePoller::Resume;

TEST(LivePoller, APauseRestartsOnlyWhatItShould) {
    const struct {
        bool runningBefore;
        Resume when;
        bool keepStopped;
        bool runningAfter;
    } cases[] = {
        {false, Resume::IfRunning, false, false}, {true, Resume::IfRunning, false, true},
        {true, Resume::IfRunning, true, false},   {false, Resume::Always, false, true},
        {true, Resume::Always, true, false},
    };
    TestSession t;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.runningBefore << int(c.when) << c.keepStopped);
        LivePoller poller(*t, 3, [] { return LiveTick::Read; });
        if (c.runningBefore) {
            poller.start();
        }
        {
            LivePoller::Pause pause(poller, c.when);
            EXPECT_FALSE(poller.active());
            if (c.keepStopped) {
                pause.keepStopped();
            }
        }
        EXPECT_EQ(poller.active(), c.runningAfter);
    }
}

// Reads: F failed, R read, S skipped; P a pause, N a fresh start. Limit 3.
TEST(LivePoller, FailuresInARowReachTheLimitOnce) {
    const struct {
        const char* script;
        int giveUps;
    } cases[] = {
        {"FF", 0},    {"FFF", 1},  {"FFFFFF", 1}, {"FFRFF", 0},
        {"FSFSF", 1}, {"FFPF", 1}, {"FFNFF", 0},  {"FFFNFFF", 2},
    };
    TestSession t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        LiveTick next = LiveTick::Read;
        int giveUps = 0;
        LivePoller poller(
            *t, 3, [&] { return next; }, [&] { ++giveUps; });
        poller.start();
        for (const char step : std::string_view(c.script)) {
            if (step == 'P') {
                LivePoller::Pause pause(poller);
            } else if (step == 'N') {
                poller.start();
            } else {
                next = step == 'F'   ? LiveTick::Failed
                       : step == 'S' ? LiveTick::Skipped
                                     : LiveTick::Read;
                poller.tick();
            }
        }
        EXPECT_EQ(giveUps, c.giveUps);
    }
}

}  // namespace
