/*
 * Checks ReadSettings against simulated instruments. It covers the exact order of area@address
 * reads for the plus and plain models, a sample of decoded fields, and the sensor names derived
 * from them. It also checks that a reply missing part way through leaves every earlier setting
 * untouched, takes the session offline and shows one message.
 */
#include <gtest/gtest.h>

#include "settings/AnalyzerSettings.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsImage.h"
#include "support/SimInstrument.h"

// Compared with the plain model, the plus model reads three extra places (18@1104, 18@1182,
// 18@1088) between 18@384 and 18@404.
TEST(ReadSettings, QB70pReadsEveryFieldInOrder) {
    SimInstrument in(40, "5.9.7");
    in.identify();
    ASSERT_TRUE(ReadSettings(in.s()));
    EXPECT_EQ(in.reads().join(' '),
              "21@0 18@782 18@788 20@0 18@384 18@1104 18@1182 18@1088 18@404 18@575 18@712 "
              "18@750 18@758 18@1183");
    const AnalyzerSettings& a = in.s().Settings;
    EXPECT_EQ(a.PpmToMgFactor.NOx, 3220);
    EXPECT_EQ(a.PpmToMgFactor.SO2, 2860);
    EXPECT_EQ(a.AveragingTime[9], 3);
    EXPECT_EQ(a.COSensorLimit, 20000);
    EXPECT_EQ(a.SlotRange[1].Code, 1);
    EXPECT_EQ(a.SlotRange[1].Range, 4000);
    EXPECT_EQ(a.SensorRecords[1].TypeCode, 5);
    EXPECT_EQ(a.SensorRecords[1].Month, 11);
    EXPECT_EQ(a.SensorRecords[1].Year, 2022);
    EXPECT_EQ(in.s().instrument.serialNumber, "4000123456");
    EXPECT_EQ(in.s().instrument.serialPrefix, "40");
    EXPECT_EQ(in.s().Tox2Name, "NO");
    EXPECT_EQ(in.s().Tox3Name, "SO2");
    // The first status entry marks the reading step; after success the panel shows TxtMDIG_043,
    // which the failure test checks is never reached.
    EXPECT_EQ(in.ui().statusHistory.first(), "2:<TxtMDIG_041>");
    EXPECT_EQ(in.ui().status[PanelStatus], "<TxtMDIG_043>");
}

TEST(ReadSettings, QB70SkipsThePlusFields) {
    SimInstrument in(0, "0.15");
    in.identify();
    ASSERT_TRUE(ReadSettings(in.s()));
    EXPECT_EQ(in.reads().join(' '),
              "21@0 18@782 18@788 20@0 18@384 18@404 18@575 18@712 18@750 18@758 18@1183");
    const AnalyzerSettings& a = in.s().Settings;
    EXPECT_EQ(a.PpmToMgFactor.NOx, 2056);
    EXPECT_EQ(a.COSensorLimit, 20000);  // stored without the offset
    // Skipped plus fields leave the slot range at zero.
    EXPECT_EQ(a.SlotRange[1].Range, 0);
    // Firmware 0.15 yields an 8-character serial, but the prefix still comes from the first two
    // characters of the field.
    EXPECT_EQ(in.s().instrument.serialNumber, "00123456");
    EXPECT_EQ(in.s().instrument.serialPrefix, "40");
}

TEST(ReadSettings, ReplyMissingPartWayKeepsThePreviousSettings) {
    SimInstrument in(40, "5.9.7");
    in.identify();
    in.s().Settings.Contrast = 63;
    in.s().Settings.SerialNumber = "previous";
    in.s().instrument.serialNumber = "previous";
    in.sim->faults().silentAfterFrames = 9;  // the read of 575 goes unanswered
    EXPECT_FALSE(ReadSettings(in.s()));
    EXPECT_EQ(in.reads().last(), "18@575");
    // Nothing decoded before the failure is committed: Contrast and both serial fields keep the
    // values set before the call.
    EXPECT_EQ(in.s().Settings.Contrast, 63);
    EXPECT_EQ(in.s().Settings.SerialNumber, "previous");
    EXPECT_EQ(in.s().instrument.serialNumber, "previous");
    EXPECT_FALSE(in.s().IsOnline);
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtMsg_086>");
    EXPECT_FALSE(in.ui().statusHistory.contains("2:<TxtMDIG_043>"));
}
