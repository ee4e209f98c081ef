#include <gtest/gtest.h>

#include "records/ClearUserData.h"
#include "support/SimInstrument.h"

namespace {

struct ClearAll : SimInstrument {
    ClearAll() : SimInstrument(40, "6.0.1") {
        s().IsOnline = true;
        s().instrument.firmware = "6.0.1";
    }
};

}  // namespace

// All three parts are always tried, in order, and the ones that failed are named.
TEST(ClearInstrumentUserData, TriesEveryPartAndNamesTheOnesThatFailed) {
    {
        ClearAll in;
        EXPECT_EQ(ClearInstrumentUserData(in.s()), QStringList{});
        EXPECT_GE(in.sim->framesReceived(0), 1) << "the customers' clear restarts the instrument";
    }
    {
        ClearAll in;
        in.sim->markReadOnly(6, 0, 15);  // the first block of the report memory
        EXPECT_EQ(ClearInstrumentUserData(in.s()), QStringList{"TxtMsg_098"});
        EXPECT_GE(in.sim->framesReceived(0), 1) << "the customers were still cleared";
    }
    {
        ClearAll in;
        in.s().IsOnline = false;
        EXPECT_EQ(ClearInstrumentUserData(in.s()),
                  QStringList({"TxtMsg_097", "TxtMsg_098", "TxtMsg_099"}));
        EXPECT_EQ(in.sim->framesReceived(), 0);
    }
}
