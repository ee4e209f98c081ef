/*
 * Drives the gas, flow and humidity calibration windows against a simulated instrument that is
 * connected, in service and factory mode, and has its calibration read. CalibratingInstrument sets
 * the texts the windows use to their keys in angle brackets, so messages are compared by key. It
 * also reads back the simulator's memory, pump commands and block writes. Tests clear messages and
 * counters just before the action they check, so the lists hold only that action's effects.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "app/MDIGlowne.h"
#include "calibration/Calibration.h"
#include "calibration/CalibrationData.h"
#include "calibration/frmFlowCal.h"
#include "calibration/frmGasCal.h"
#include "calibration/frmHumiCal.h"
#include "gui/DialogDriver.h"
#include "health/CalibrationHistory.h"
#include "session/Connection.h"
#include "support/SimInstrument.h"

namespace {

// A connected simulated instrument in service mode, its calibration read;
// the texts the windows show read "<key>".
struct CalibratingInstrument {
    SimInstrument in;
    // Type and firmware choose the simulated model: the tests use 40 with a third sensor, 4
    // without one, and 21 for humidity. Pump level 120 is the level the flow window holds on
    // opening.
    CalibratingInstrument(quint8 type, const char* firmware) : in(type, firmware) {
        in.s().ConnectionString = in.s().DataFolder + "/qb70.db";
        in.sim->config().pumpLevel = 120;
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_TRUE(in.s().IsOnline);
        in.s().ServiceMode = true;
        in.s().FactoryMode = true;
        for (const char* key :
             {"TxtMsg_004", "TxtMsg_008", "TxtMsg_011", "TxtMsg_012", "TxtMsg_013", "TxtMsg_026",
              "TxtMsg_028", "TxtMsg_029", "TxtGasApp_002", "TxtGasApp_003", "TxtGasApp_004",
              "TxtGasApp_005", "TxtGCal_004"}) {
            in.s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        EXPECT_TRUE(ReadCalibration(in.s()));
        clear();
    }
    Simulator& sim() { return *in.sim; }
    // Reads size bytes at address from the simulator memory where the calibration writes are
    // checked.
    QByteArray eeprom(int address, int size) { return sim().memory(18).read(address, size); }
    void clear() {
        in.ui().messages.clear();
        in.sim->clearCounters();
    }
    QStringList messages() const {
        QStringList list;
        for (const auto& m : in.t.ui.messages) {
            list << m.text;
        }
        return list;
    }
    // The pump commands sent (command 0, sub-function 1) as "mode:level".
    QStringList pumpCommands() const {
        QStringList list;
        for (const QByteArray& f : in.sim->frames()) {
            // Byte 2 is the mode and byte 3 the level. So 3:120 holds the pump at 120, and 0:90
            // hands it back at level 90.
            if (quint8(f.at(0)) == 0 && quint8(f.at(1)) == 1) {
                list << QStringLiteral("%1:%2").arg(quint8(f.at(2))).arg(quint8(f.at(3)));
            }
        }
        return list;
    }
    // Counts the frames with command 5. A count of 0 shows that an action wrote no block.
    int blockWrites() const { return in.sim->framesReceived(5); }
};

TEST(GasCalWindow, FillsCatchesAndSendsTheCaughtSignals) {
    CalibratingInstrument c(40, "6.0.1");
    frmGasCal w(c.in.s());
    EXPECT_EQ(w.box("txtRefCO")->text(), "1000");
    EXPECT_EQ(w.box("txtRefSO2")->text(), "800");
    EXPECT_EQ(w.box("txtDig_NO_CO")->text(), "12");
    EXPECT_EQ(w.box("txtDig_SO2_SO2")->text(), "1620");
    EXPECT_EQ(w.group(1)->title(), "<TxtGCal_004> " + c.in.s().Tox2Name);
    EXPECT_EQ(w.liveLabel(0)->text(), "Sig " + c.in.s().Tox1Name);
    EXPECT_TRUE(w.liveOn());
    EXPECT_FALSE(w.sendButton()->isEnabled());
    // Tick reads the live signals once. Catch button 1 copies the live CO and SO2 signals into the
    // NO column's cells. Stopping live reading then enables Send and disables catching.
    w.Tick();
    const QString live[] = {w.box("txtSigCO")->text(), w.box("txtSigNO")->text(),
                            w.box("txtSigSO2")->text()};
    w.catchButton(1)->click();
    EXPECT_EQ(w.box("txtDig_CO_NO")->text(), live[0]);
    EXPECT_EQ(w.box("txtDig_SO2_NO")->text(), live[2]);
    w.liveButton()->click();
    ASSERT_TRUE(w.sendButton()->isEnabled());
    EXPECT_FALSE(w.catchButton(0)->isEnabled());
    w.box("txtRefNO")->setText("450");
    c.clear();
    w.sendButton()->click();
    EXPECT_EQ(c.messages(), QStringList{"<TxtMsg_008>"});
    const QByteArray block = c.eeprom(1024, 32);
    EXPECT_EQ(block.mid(2, 2).toHex(), "c201");
    // Signals at offsets 12 and 16 are stored little-endian with 32768 added, so negative values
    // fit in 16 bits.
    EXPECT_EQ(quint8(block.at(12)) | quint8(block.at(13)) << 8, live[0].toInt() + 32768);
    EXPECT_EQ(quint8(block.at(16)) | quint8(block.at(17)) << 8, live[2].toInt() + 32768);
    EXPECT_EQ(block.mid(24).toHex(), "a1a2a3a4a5a6a7a8");
    // What the window read on opening and what it read back after the write.
    const QList<CalibrationSnapshot> kept =
        LoadCalibrationHistory(c.in.s(), c.in.s().instrument.serialNumber).snapshots;
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].refs[1], 500);
    EXPECT_EQ(kept[1].refs[1], 450);
}

TEST(GasCalWindow, WithoutAThirdSensorItsColumnIsOutOfPlay) {
    CalibratingInstrument c(4, "6.0.1");
    frmGasCal w(c.in.s());
    EXPECT_FALSE(w.group(2)->isEnabled());
    EXPECT_FALSE(w.box("txtRefSO2")->isEnabled());
    EXPECT_FALSE(w.box("txtSigSO2")->isEnabled());
    EXPECT_FALSE(w.catchButton(2)->isEnabled());
    w.liveButton()->click();
    EXPECT_FALSE(w.group(2)->isEnabled());
    w.box("txtRefSO2")->setText("5");  // outside 20..32000, but not taken into account
    c.clear();
    w.sendButton()->click();
    EXPECT_EQ(c.messages(), QStringList{"<TxtMsg_008>"});
}

TEST(GasCalWindow, CatchingAnAbsentSensorStoresZero) {
    CalibratingInstrument c(40, "6.0.1");
    frmGasCal w(c.in.s());
    w.Tick();
    // '---' means no reading. Catching it stores 0 in both the calibration cell and the signal
    // box.
    w.box("txtSigSO2")->setText("---");
    w.catchButton(2)->click();
    EXPECT_EQ(w.box("txtDig_SO2_SO2")->text(), "0");
    EXPECT_EQ(w.box("txtSigSO2")->text(), "0");
}

TEST(FlowCalWindow, OpeningHoldsThePumpAtItsLevel) {
    CalibratingInstrument c(40, "6.0.1");
    frmFlowCal w(c.in.s());
    EXPECT_EQ(w.Text1()->text(), "120");
    EXPECT_EQ(w.UpDown1()->value(), 120);
    EXPECT_EQ(w.PumpLevel(), 120);
    EXPECT_TRUE(c.sim().pumpControlled());
    // Opening sends the hold command twice and takes pump control. Text7 follows Text5, and a time
    // of 0 keeps the previous 94.7.
    EXPECT_EQ(c.pumpCommands(), (QStringList{"3:120", "3:120"}));
    EXPECT_EQ(w.Text4()->text(), "14250");
    EXPECT_EQ(w.Text7()->text(), "90");
    w.Text5()->setText("38");
    EXPECT_EQ(w.Text7()->text(), "94.7");
    w.Text5()->setText("0");
    EXPECT_EQ(w.Text7()->text(), "94.7");
    EXPECT_TRUE(w.liveOn());
}

TEST(FlowCalWindow, EveryLevelChangeIsSentAndBadLevelsAreRefused) {
    CalibratingInstrument c(40, "6.0.1");
    frmFlowCal w(c.in.s());
    struct Step {
        const char* typed;
        const char* shown;
        QStringList messages;
        QStringList sent;
    } const steps[] = {
        {"300", "120", {"<TxtGasApp_002>"}, {}},
        {"abc", "120", {"<TxtGasApp_003>"}, {}},
        {"77", "77", {}, {"3:77"}},
        {"", "0", {}, {"3:0"}},
    };
    // A level over the range, or one that is not a number, is refused with a message and the box
    // restored. Each accepted change, including the empty box read as 0, is sent at once. The spin
    // box then steps from 0 to 1.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        c.clear();
        w.Text1()->setText(s.typed);
        EXPECT_EQ(w.Text1()->text(), s.shown);
        EXPECT_EQ(c.messages(), s.messages);
        EXPECT_EQ(c.pumpCommands(), s.sent);
    }
    c.clear();
    w.UpDown1()->stepUp();
    EXPECT_EQ(w.Text1()->text(), "1");
    EXPECT_EQ(c.pumpCommands(), QStringList{"3:1"});
    EXPECT_EQ(c.sim().config().pumpLevel, 1);
}

TEST(FlowCalWindow, ThePumpIsHandedBackHoweverTheWindowCloses) {
    const std::pair<const char*, std::function<void(frmFlowCal&, MDIGlowne&)>> ways[] = {
        {"close button", [](frmFlowCal& w, MDIGlowne&) { w.Command1()->click(); }},
        {"title bar", [](frmFlowCal& w, MDIGlowne&) { w.close(); }},
        {"Esc", [](frmFlowCal& w, MDIGlowne&) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"main window", [](frmFlowCal&, MDIGlowne& main) { main.close(); }},
    };
    // Each way of closing gets a fresh instrument and main window. The menu opens the window
    // modally, so closing happens inside WhenDialogOpens. Exactly one hand-back at the last level,
    // 90, must follow, with no 029 message.
    for (const auto& [way, closeIt] : ways) {
        SCOPED_TRACE(way);
        CalibratingInstrument c(40, "6.0.1");
        MDIGlowne main(c.in.s());
        main.show();
        bool opened = false;
        WhenDialogOpens<frmFlowCal>([&](frmFlowCal* w) {
            opened = true;
            EXPECT_TRUE(c.sim().pumpControlled());
            w->Text1()->setText("90");
            c.clear();
            closeIt(*w, main);
            EXPECT_FALSE(w->isVisible());
        });
        main.menuAction("mnuFlowCal")->trigger();
        EXPECT_TRUE(opened);
        EXPECT_EQ(c.pumpCommands(), QStringList{"0:90"});
        EXPECT_FALSE(c.sim().pumpControlled());
        EXPECT_FALSE(c.messages().contains("<TxtMsg_029>")) << c.messages().join('|').toStdString();
    }
}

TEST(FlowCalWindow, AWindowDestroyedWithoutClosingStillHandsThePumpBack) {
    CalibratingInstrument c(40, "6.0.1");
    {
        frmFlowCal w(c.in.s());
        ASSERT_TRUE(c.sim().pumpControlled());
        c.clear();
    }
    EXPECT_EQ(c.pumpCommands(), QStringList{"0:120"});
    EXPECT_FALSE(c.sim().pumpControlled());
}

TEST(FlowCalWindow, AnUnansweredEndOfPumpControlIsReported) {
    CalibratingInstrument c(40, "6.0.1");
    frmFlowCal w(c.in.s());
    c.clear();
    // The simulator answers no frame from now on, so the hand-back goes unanswered and 029 is
    // shown.
    c.sim().faults().silentAfterFrames = 0;
    w.Command1()->click();
    EXPECT_EQ(c.messages(), QStringList{"<TxtMsg_029>"});
}

TEST(FlowCalWindow, ZeroAndBothCalibrationsWriteTheirBytes) {
    CalibratingInstrument c(40, "6.0.1");
    frmFlowCal w(c.in.s());
    const QByteArray extra = c.eeprom(1056, 16);
    // Zeroing stores AdcZero[9] plus the live value at 1058, with 32768 added. The bytes of the
    // block from 1062 on stay as read. A second click with the same live value writes no block.
    const int zero9 = c.in.s().CalibrationData.AdcZero[9];
    w.Text2()->setText("-20");
    w.Command2()->click();
    EXPECT_EQ(w.Text3()->text(), QString::number(zero9 - 20));
    const QByteArray stored = c.eeprom(1058, 2);
    EXPECT_EQ(quint8(stored.at(0)) | quint8(stored.at(1)) << 8, zero9 - 20 + 32768);
    EXPECT_EQ(c.eeprom(1062, 10), extra.mid(6));
    const int writes = c.blockWrites();
    w.Command2()->click();  // the same live value zeroes only once
    EXPECT_EQ(c.blockWrites(), writes);

    w.Text2()->setText("-1200");
    w.Command4()->click();  // the flow meter stores the live value as it is
    EXPECT_EQ(c.in.s().CalibrationData.FlowRefSig, -1200);
    EXPECT_EQ(w.Text4()->text(), "-1200");

    w.Text2()->setText("1200");
    w.Text5()->setText("40");
    c.clear();
    // The volume-meter calibration asks a question showing the computed PressXby100Sig, writes it
    // at 1082 and shows it in Text4.
    w.Command3()->click();
    ASSERT_FALSE(c.in.ui().questions.isEmpty());
    EXPECT_TRUE(c.in.ui().questions.last().text.contains("PressXby100Sig = -1481"));
    EXPECT_EQ(c.eeprom(1082, 2).toHex(), "377a");
    EXPECT_EQ(w.Text4()->text(), "-1481");
}

TEST(FlowCalWindow, InputThatIsNoNumberWritesNothing) {
    struct Case {
        const char* live;
        const char* time;
        int button;  // 2 zero, 3 volume meter, 4 flow meter
        const char* message;
    } const cases[] = {
        {"", "40", 2, "<TxtMsg_026>"},        {"abc", "40", 2, "<TxtGasApp_004>"},
        {"", "40", 4, "<TxtGasApp_004>"},     {"12x", "40", 4, "<TxtGasApp_004>"},
        {"-1200", "0", 3, "<TxtGasApp_005>"}, {"-1200", "s", 3, "<TxtGasApp_005>"},
        {"---", "40", 3, "<TxtGasApp_004>"},
    };
    // Each case gets a fresh instrument. An empty live value gives 026 for zeroing but GasApp_004
    // for the meters. A time that is 0 or not a number gives GasApp_005. No case writes a block.
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.live << " " << k.time << " " << k.button);
        CalibratingInstrument c(40, "6.0.1");
        frmFlowCal w(c.in.s());
        w.Text2()->setText(k.live);
        w.Text5()->setText(k.time);
        c.clear();
        (k.button == 2 ? w.Command2() : k.button == 3 ? w.Command3() : w.Command4())->click();
        EXPECT_EQ(c.messages(), QStringList{k.message});
        EXPECT_EQ(c.blockWrites(), 0);
    }
}

TEST(HumiCalWindow, SavesChecksAndWritesTheStandardCalibration) {
    CalibratingInstrument c(21, "5.5.3");
    frmHumiCal w(c.in.s());
    // The references and reference signals come from the calibration read at setup. Catch2 copies
    // the live signal, and catching '---' stores 0.
    EXPECT_EQ(w.txtHumRef1()->text(), "11.3");
    EXPECT_EQ(w.txtHumRefSig2()->text(), "12830");
    EXPECT_TRUE(w.liveOn());
    w.Tick();
    EXPECT_NE(w.txtSignal()->text(), "---");
    w.Catch2()->click();
    EXPECT_EQ(w.txtHumRefSig2()->text(), w.txtSignal()->text());
    w.txtSignal()->setText("---");
    w.Catch1()->click();
    EXPECT_EQ(w.txtHumRefSig1()->text(), "0");

    // With RH1 at 70, RH2 at 60 falls outside the range the message gives, which starts at 70.
    // Save focuses RH2, writes nothing and keeps live reading on. After RH1 is set to 25.5, Save
    // writes and shows 008.
    w.txtHumRef1()->setText("70");
    w.txtHumRef2()->setText("60");
    c.clear();
    w.Command2()->click();
    EXPECT_EQ(c.messages(),
              QStringList{"<TxtMsg_013>\nRH2 Reference: enter a number from 70 to 100."});
    EXPECT_EQ(w.focusWidget(), w.txtHumRef2());
    EXPECT_EQ(c.blockWrites(), 0);
    EXPECT_TRUE(w.liveOn());

    w.txtHumRef1()->setText("25.5");
    w.Command2()->click();
    EXPECT_EQ(c.messages().last(), "<TxtMsg_008>");
    EXPECT_EQ(c.eeprom(54, 2).toHex(), "ff00");

    c.clear();
    // Command3 writes the standard calibration, 8 bytes at 54, and refills the boxes from it.
    w.Command3()->click();
    EXPECT_EQ(c.messages(), QStringList{"<TxtMsg_008>"});
    EXPECT_EQ(c.eeprom(54, 8).toHex(), "c8005802c8805882");
    EXPECT_EQ(w.txtHumRef2()->text(), "60.0");
    EXPECT_EQ(w.txtHumRefSig1()->text(), "200");
}

TEST(HumiCalWindow, FourFailedReadsCloseTheWindowAndGoOffLine) {
    CalibratingInstrument c(21, "5.5.3");
    frmHumiCal w(c.in.s());
    w.show();
    c.sim().faults().silentAfterFrames = 0;
    // Three failed reads keep the window open. The fourth closes it, takes the session offline and
    // shows 012 once.
    for (int i = 0; i < 3; ++i) {
        w.Tick();
    }
    EXPECT_TRUE(w.isVisible());
    w.Tick();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(c.in.s().IsOnline);
    EXPECT_EQ(c.messages(), QStringList{"<TxtMsg_012>"});
}

}  // namespace
