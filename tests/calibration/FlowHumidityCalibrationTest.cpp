/*
 * Checks the flow and humidity helpers: first the pure formulas and box parsers on their own, then
 * the pump, flow reference, flow zero and humidity writes against a simulated instrument. The
 * write tests read memory area 18 before writing. They then check the new words, the unchanged
 * neighbouring bytes, the session data and the messages shown. A wrong read-back on one address
 * makes a write report failure with a single message.
 */
#include <gtest/gtest.h>

#include "calibration/CalibratedInstrument.h"
#include "calibration/CalibrationData.h"
#include "calibration/FlowCalibration.h"
#include "calibration/HumidityCalibration.h"
#include "session/Session.h"

namespace {

TEST(FlowFormulas, FlowForTheTimeOfOneLitre) {
    struct Case {
        const char* seconds;
        std::optional<double> flow;
    } const cases[] = {
        {"40", 90.0},          {"38", 94.7},       {"36", 100.0},  {"0", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"7.5", 480.0}, {"-40", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Flow is 3600 over the seconds per litre, to one decimal: 40 s gives 90.0, 38 s gives
        // 94.74 shown as 94.7, 7.5 s gives 480.0; zero, negative, empty and non-numeric times give
        // no value.
        EXPECT_EQ(FlowForTime(c.seconds), c.flow);
    }
}

TEST(FlowFormulas, ProposedSignalAtOneHundredLitres) {
    // The signal is scaled by the square of 100 over the measured flow and made negative: 1200 ×
    // (100/90)² is 1481.5, giving -1481 for either sign of input; at flow 100 it stays as it is.
    EXPECT_EQ(ProposedFlowRefSig(-1200, 90.0), -1481);
    EXPECT_EQ(ProposedFlowRefSig(1200, 90.0), -1481);
    EXPECT_EQ(ProposedFlowRefSig(0, 90.0), 0);
    EXPECT_EQ(ProposedFlowRefSig(-400, 100.0), -400);
}

TEST(FlowFormulas, PumpLevelBox) {
    struct Case {
        const char* text;
        PumpLevelVerdict verdict;
        int level;
    } const cases[] = {
        {"", PumpLevelVerdict::Ok, 0},
        {"255", PumpLevelVerdict::Ok, 255},
        {" 17 ", PumpLevelVerdict::Ok, 17},
        {"300", PumpLevelVerdict::OutOfRange, 300},
        {"-1", PumpLevelVerdict::OutOfRange, -1},
        {"abc", PumpLevelVerdict::NotNumber, 0},
        {"12x", PumpLevelVerdict::NotNumber, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty box counts as level 0 and spaces around a number are ignored; numbers outside 0
        // to 255 are OutOfRange but still parsed, so their level is compared too.
        const PumpLevelInput in = ParsePumpLevel(c.text);
        EXPECT_EQ(in.verdict, c.verdict);
        if (c.verdict != PumpLevelVerdict::NotNumber) {
            EXPECT_EQ(in.level, c.level);
        }
    }
}

TEST(FlowSequence, PumpCommandsSetAndEndTheLevel) {
    CalibratedInstrument c(40);
    // Before any command the read level equals the simulator's configured pump level.
    EXPECT_EQ(ReadPumpLevel(c.s()), c.sim->config().pumpLevel);
    ASSERT_TRUE(SetPumpLevel(c.s(), 140));
    EXPECT_TRUE(c.sim->pumpControlled());
    EXPECT_EQ(ReadPumpLevel(c.s()), 140);
    ASSERT_TRUE(EndPumpControl(c.s(), 140));
    EXPECT_FALSE(c.sim->pumpControlled());
    // The last frame carries the level 140 as 0x8c in its fourth byte.
    EXPECT_EQ(c.sim->frames().back().left(4).toHex(), "0001008c");
}

TEST(FlowSequence, ReferenceAndZeroKeepTheirNeighbours) {
    CalibratedInstrument c(40);
    MemoryArea& m = c.sim->memory(18);
    const QByteArray before = m.read(1056, 48);
    EXPECT_EQ(WriteFlowReference(c.s(), -1481), FlowRefResult::Written);
    // -1481 + 32768 = 31287 = 0x7a37, stored low byte first at 1082.
    EXPECT_EQ(m.read(1082, 2).toHex(), "377a");
    EXPECT_EQ(m.read(1084, 14), before.mid(28, 14));
    EXPECT_EQ(c.s().CalibrationData.FlowRefSig, -1481);
    EXPECT_EQ(c.messageTexts(), QStringList{"<TxtMsg_008>"});

    c.s().CalibrationData.AdcZero[9] = 130;
    EXPECT_EQ(WriteFlowZero(c.s()), ZeroWrite::Written);
    // AdcZero[9] lies at 1056 + 2: 130 + 32768 = 0x8082 gives 8280, while the word at 1056 and the
    // bytes from 1062 on stay as they were.
    EXPECT_EQ(m.read(1058, 2).toHex(), "8280");
    EXPECT_EQ(m.read(1056, 2), before.left(2));
    EXPECT_EQ(m.read(1062, 10), before.mid(6, 10));
}

TEST(FlowSequence, AFailedReferenceWriteIsNoSuccess) {
    CalibratedInstrument c(40);
    c.sim->faults().wrongReadBack = SimFaults::Address{18, 1082};
    EXPECT_EQ(WriteFlowReference(c.s(), 500), FlowRefResult::Failed);
    EXPECT_EQ(c.messageTexts(), QStringList{"<TxtMsg_011>"});
}

TEST(HumidityChecks, SaveRefusesWhatCannotBeACalibration) {
    struct Case {
        const char *ref1, *ref2, *sig1, *sig2;
        bool ok;
    } const cases[] = {
        {"20", "60", "200", "600", true},     {"60", "60", "600", "600", true},
        {"70", "60", "200", "600", false},    {"20", "60", "900", "800", false},
        {"20", "100.1", "200", "600", false}, {"-1", "60", "200", "600", false},
        {"20", "60", "-32001", "600", false}, {"abc", "60", "200", "600", false},
        {"20", "60", "", "600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.ref1 << " " << c.ref2 << " " << c.sig1 << " " << c.sig2);
        const HumidityForm f = {
            {"Rh1Ref", c.ref1}, {"Rh2Ref", c.ref2}, {"Rh1RefSig", c.sig1}, {"Rh2RefSig", c.sig2}};
        // Accepted only when the references lie between 0 and 100, the first reference and the
        // first signal are not above the second ones, and every box is a number; equal pairs pass,
        // and a signal of -32001 is refused.
        EXPECT_EQ(CheckHumidityForm(f), c.ok);
    }
    // With these arguments SprawdzTextBox accepts the non-numeric text "abc".
    EXPECT_TRUE(SprawdzTextBox("abc", 0, 1, false));
}

TEST(HumiditySequence, StandardCalibrationBytes) {
    CalibratedInstrument c(21, "5.5.3");
    MemoryArea& m = c.sim->memory(18);
    const QByteArray before = m.read(48, 16);
    // The stored reference is shown in tenths, here 11.3.
    EXPECT_EQ(HumidityFormFromData(c.s().CalibrationData)["Rh1Ref"], "11.3");
    EXPECT_EQ(SaveHumidityCalibration(c.s(), StandardHumidityForm()), HumiditySaveResult::Written);
    // References are written plain and signals offset by 32768: c800 and 5802 are 200 and 600,
    // c880 and 5882 are 200 + 32768 and 600 + 32768.
    EXPECT_EQ(m.read(54, 8).toHex(), "c8005802c8805882");
    EXPECT_EQ(m.read(62, 2), before.mid(14, 2));
    // Bytes 48 to 53 before the written range and 62 to 63 after it are kept.
    EXPECT_EQ(m.read(48, 6), before.left(6));
    EXPECT_EQ(c.s().CalibrationData.Rh2RefSig, 600);
    EXPECT_EQ(c.messageTexts(), QStringList{"<TxtMsg_008>"});
}

TEST(HumiditySequence, AFailedWriteIsNoSuccess) {
    CalibratedInstrument c(21, "5.5.3");
    // Address 58 holds the first signal word of the standard write.
    c.sim->faults().wrongReadBack = SimFaults::Address{18, 58};
    EXPECT_EQ(SaveHumidityCalibration(c.s(), StandardHumidityForm()), HumiditySaveResult::Failed);
    EXPECT_EQ(c.messageTexts(), QStringList{"<TxtMsg_011>"});
}

}  // namespace
