/*
 * Tests the parameters and gas-sensor settings windows against a simulated instrument, one fresh
 * fixture per case. Connected connects a SimInstrument, puts the session in or out of service
 * mode, installs the sensor table and replaces a few message texts so each message shows its key.
 * It then clears the simulator's counters and the message list, so each assertion sees only what
 * the window did. Each test builds a window on the fixture's session, looks controls up by name,
 * edits them, calls Send or Defaults, and checks the raised texts, the session's Settings and the
 * writes the simulator recorded.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "session/Connection.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SettingsWriteLog.h"
#include "settings/frmGasSensors.h"
#include "settings/frmParameters.h"
#include "support/SimInstrument.h"

namespace {

// A connected simulated instrument in service mode with the access code
// entered, the shipped sensor table and texts that show their keys.
struct Connected {
    // The simulated instrument; s() is the session every window in these tests is built on, and
    // sim is the simulator whose frames and writes are inspected.
    SimInstrument in;
    explicit Connected(quint8 type, const char* firmware, bool service = true)
        : in(type, firmware) {
        // The sensor table is written before connecting and before any window exists, so the
        // session and the windows only ever see the table under test.
        WriteFile(SensorTablePath(in.s()), ReadFile(SOURCE_DIR "/data/Sensors.tab"));
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_TRUE(in.s().IsOnline);
        in.s().ServiceMode = service;
        // Service mode and the typed access code go together; with service off both are cleared,
        // which gives a plain user session whose OK button is disabled.
        in.s().TypedAccessCode = service ? "482716" : "";
        for (const char* key :
             {"TxtMsg_013", "TxtMsg_041", "TxtMsg_053", "TxtSet_001", "TxtSet_002"}) {
            // A single arg call fills both placeholders in one pass, so "<%1>%2" becomes
            // "<TxtMsg_013>%1" and the inserted "%1" stays literal; a message whose own argument
            // is not filled therefore still ends in "%1".
            in.s().Texts.set(key, QStringLiteral("<%1>%2").arg(key, "%1"));
        }
        // Connecting and setting up cause traffic and possibly messages, and clearing both here
        // keeps them out of every later check.
        in.sim->clearCounters();
        in.ui().messages.clear();
    }
    // Returns the text of each message the UI was asked to show, in the order they were raised.
    QStringList messages() const {
        QStringList texts;
        for (const auto& m : in.t.ui.messages) {
            texts << m.text;
        }
        return texts;
    }
};

// Null counts as not shown; isHidden is used because these windows are never shown, so isVisible
// would be false for every control.
bool shown(QWidget* w) {
    return w && !w->isHidden();
}

}  // namespace

// Each case builds its own instrument of the given type and firmware and checks one named
// control's visibility and enabled state, so one case's layout cannot leak into the next.
TEST(frmParametersWindow, LayoutFollowsFamilyTypeAndFirmware) {
    struct Case {
        quint8 type;
        const char* firmware;
        const char* control;
        bool visible;
        bool enabled;
    };
    const Case cases[] = {
        {0, "0.15", "fraSupply", false, true},       {0, "0.15", "ComboAvrTime9", false, true},
        {0, "0.15", "CheckJestNOx", true, true},     {0, "0.15", "txtppm2mgSO2", true, false},
        {0, "0.15", "ChkOENORM", true, true},        {0, "0.15", "chkPressRangeHi", false, true},
        {4, "5.9.7", "fraCORange", true, false},     {4, "5.9.7", "ChkHiResTox4", false, true},
        {40, "5.9.7", "ComboAvrTime9", true, true},  {40, "5.9.7", "chkPress2", true, true},
        {40, "5.9.7", "fraSensors", true, true},     {40, "6.0.1", "fraCORange", false, true},
        {40, "6.0.1", "cmdBatterySave", true, true}, {40, "6.0.1", "chkNewDisplay", true, true},
    };
    for (const Case& c : cases) {
        // Failures are labelled with type, firmware and control so a failing row can be found in
        // the table.
        SCOPED_TRACE(std::to_string(c.type) + " " + c.firmware + " " + c.control);
        Connected k(c.type, c.firmware);
        frmParameters window(k.in.s());
        QWidget* w = window.control(c.control);
        // Stops this case on an unknown control name before the null pointer is used below.
        ASSERT_TRUE(w);
        EXPECT_EQ(shown(w), c.visible);
        EXPECT_EQ(w->isEnabled(), c.enabled);
    }
    Connected plus(40, "6.0.1");
    frmParameters window(plus.in.s());
    // Rows named after the fitted sensors, and the instrument's own language list.
    EXPECT_EQ(window.averagingLabel(4)->text(), "CO");
    EXPECT_EQ(window.averagingLabel(0)->text(), "SO2");
    // The averaging combo and the language list are filled from the connected instrument, not from
    // fixed lists in the window.
    EXPECT_EQ(window.averaging(9)->currentText(), "6");
    EXPECT_EQ(window.languages()->count(), 5);
    // The conversion factor is shown with three decimals.
    EXPECT_EQ(window.edit("txtppm2mgNOx")->text(), "3.220");
}

// Ticking ÖNORM also forces the fixed O2 reference on and locks that box, and Send must carry all
// three edits into the session's Settings.
TEST(frmParametersWindow, SendWritesWhatTheControlsHold) {
    Connected k(40, "5.3.9");  // ÖNORM is offered before 5.4.0
    frmParameters window(k.in.s());
    window.edit("TxtProtNo")->setText("321");
    window.check("ChkOENORM")->click();
    EXPECT_TRUE(window.check("ChkFixedO2ref")->isChecked());
    EXPECT_FALSE(window.check("ChkFixedO2ref")->isEnabled());
    window.Send();
    // Only the success text is raised, with its placeholder left unfilled.
    EXPECT_EQ(k.messages(), QStringList({"<TxtMsg_041>%1"}));
    EXPECT_EQ(k.in.s().Settings.ReportCounter, 321);
    EXPECT_TRUE(k.in.s().Settings.Onorm);
    EXPECT_TRUE(k.in.s().Settings.FixedO2Reference);
}

TEST(frmParametersWindow, SendIsRefusedWithoutServiceModeOrWithAMissingSelection) {
    {
        // Without service mode OK is disabled, and calling Send directly must still send nothing.
        Connected k(40, "5.9.7", false);
        frmParameters window(k.in.s());
        EXPECT_FALSE(window.control("OKButton")->isEnabled());
        // Counters are cleared again so that frames() reflects only what Send does.
        k.in.sim->clearCounters();
        window.Send();
        EXPECT_TRUE(k.in.sim->frames().empty());
    }
    Connected k(40, "5.9.7");
    frmParameters window(k.in.s());
    // Index -1 leaves no language selected, which Send must refuse before writing anything.
    window.languages()->setCurrentIndex(-1);
    k.in.sim->clearCounters();
    window.Send();
    // A refusal is TxtMsg_013 followed by a newline and a line naming the field and what is
    // wanted.
    EXPECT_EQ(k.messages(),
              QStringList({"<TxtMsg_013>%1\nMenu language: choose one of the options."}));
    EXPECT_TRUE(ByteWrites(*k.in.sim).isEmpty());
    window.languages()->setCurrentIndex(0);
    // With the language restored, an out-of-range value (the next test gives 50 to 100) still
    // blocks every byte write.
    window.edit("TxtNOinNOx")->setText("120");
    window.Send();
    EXPECT_TRUE(ByteWrites(*k.in.sim).isEmpty());
}

// Each bad value must produce TxtMsg_013 plus a detail built from TxtField_001, move the focus to
// the offending edit and write nothing; text that is not a number is reported just like a number
// out of range.
TEST(frmParametersWindow, AnInvalidValueNamesItsFieldAndRangeAndTakesTheFocus) {
    struct Case {
        const char* control;
        const char* text;
        const char* detail;
    };
    const Case cases[] = {{"TxtNOinNOx", "120", "NO in NOx [%]: 50 to 100"},
                          {"txtppm2mgCO", "abc", "CO: 0 to 10"}};
    for (const Case& c : cases) {
        Connected k(40, "5.9.7");
        // These texts are set before the window is built so its labels and the detail line use
        // them.
        k.in.s().Texts.set("TxtPar_053", "in");
        k.in.s().Texts.set("TxtField_001", "%1: %2 to %3");
        frmParameters window(k.in.s());
        window.edit(c.control)->setText(c.text);
        window.Send();
        EXPECT_EQ(k.messages(), QStringList(QString("<TxtMsg_013>%1\n") + c.detail));
        EXPECT_EQ(window.focusWidget(), window.edit(c.control)) << c.control;
        EXPECT_TRUE(ByteWrites(*k.in.sim).isEmpty());
    }
}

TEST(frmParametersWindow, AFailedWriteNamesTheSettingAndKeepsTheValues) {
    Connected k(40, "5.9.7");
    // The simulator reads back a different value for the write at {18, 712}, and the expected
    // message shows that this is where ReportCounter is written.
    k.in.sim->faults().wrongReadBack = SimFaults::Address{18, 712};
    frmParameters window(k.in.s());
    window.edit("TxtProtNo")->setText("55");
    window.Send();
    // The failure is reported with TxtSet_001 and the setting's name in place of the placeholder,
    // while the edit keeps what the user typed and the window stays usable.
    EXPECT_EQ(k.messages(), QStringList({"<TxtSet_001>ReportCounter"}));
    EXPECT_EQ(window.edit("TxtProtNo")->text(), "55");
    EXPECT_TRUE(window.isEnabled());
}

TEST(frmParametersWindow, ContrastWritesAtOnceAndRejectsText) {
    Connected k(40, "5.9.7");
    frmParameters window(k.in.s());
    // Moving the slider writes the contrast at once, with no Send, as one byte write ending in the
    // new value 40.
    window.slider()->setValue(40);
    EXPECT_EQ(ByteWrites(*k.in.sim), QStringList({"21@1=40"}));
    EXPECT_EQ(window.edit("TxtContrast")->text(), "40");
    QLineEdit* box = window.edit("TxtContrast");
    box->clear();
    // A letter is rejected, so the box keeps "40", whereas typed digits move the slider to 12.
    QTest::keyClicks(box, "x");
    EXPECT_EQ(box->text(), "40");
    box->clear();
    QTest::keyClicks(box, "12");
    EXPECT_EQ(window.slider()->value(), 12);
    // Defaults on a type-4 instrument write 25 and then 17.
    Connected compact(4, "5.9.7");
    frmParameters defaults(compact.in.s());
    defaults.Defaults();
    EXPECT_EQ(ByteWrites(*compact.in.sim), QStringList({"21@1=25", "21@1=17"}));
    // Defaults also reset the serial field to seven zeros.
    EXPECT_EQ(defaults.edit("txtSerial")->text(), "0000000");
}

// Each instrument is set up in its own scope so its fixture and window are destroyed before the
// next one is built.
TEST(frmGasSensorsWindow, LayoutFollowsFamilyTypeAndFirmware) {
    {
        Connected k(0, "0.15");
        frmGasSensors window(k.in.s());
        // On type 0 slots 1 and 3 are hidden and the CO group is shown; type 4 shows slot 3 with
        // its sensor type locked and the serial padded to five zeros, and hides the CO group.
        EXPECT_FALSE(shown(window.slot(3).frame));
        EXPECT_TRUE(shown(window.coGroup()));
        EXPECT_FALSE(shown(window.slot(1).frame));
    }
    {
        Connected k(4, "5.9.7");
        frmGasSensors window(k.in.s());
        EXPECT_TRUE(shown(window.slot(3).frame));
        EXPECT_FALSE(window.slot(3).cboTyp->isEnabled());
        EXPECT_EQ(window.slot(3).Text1->text(), "00000");
        EXPECT_FALSE(shown(window.coGroup()));
    }
    Connected k(40, "6.0.1");
    frmGasSensors window(k.in.s());
    // Slots are counted from 0 in code but from 1 in the frame title, which also names the fitted
    // gas.
    EXPECT_EQ(window.slot(1).frame->title(), "#2(CO)");
    EXPECT_EQ(window.slot(1).cboTyp->currentText(), "CO-H2 comp 4000ppm");
    EXPECT_EQ(window.slot(2).Text1->text(), "30587012");
    EXPECT_EQ(window.slot(1).txtYear->maximum(), 2024);
    // CO sensor 50..80 nA/ppm at 4000 ppm: 3906 ohm, shown as 3900.
    window.slot(1).ranges[1]->click();
    EXPECT_EQ(window.slot(1).Label21->text(), "3900");
    EXPECT_EQ(window.slot(1).Label24->text(), "1ppm");
}

// A production date of 2024-05 is refused: the one message starts with TxtSet_002 and the slot
// title "#3", and only a single write, to 18@581, is made.
TEST(frmGasSensorsWindow, ALaterProductionDateIsRefused) {
    Connected k(40, "6.0.1");
    frmGasSensors window(k.in.s());
    window.slot(2).txtYear->setValue(2024);
    window.slot(2).txtMonth->setValue(5);
    window.Send();
    ASSERT_EQ(k.messages().size(), 1);
    EXPECT_TRUE(k.messages()[0].startsWith("<TxtSet_002>#3")) << k.messages()[0].toStdString();
    EXPECT_EQ(WrittenAddresses(*k.in.sim), QStringList({"18@581"}));
    // The refused month stays in the spin box so the user can correct it.
    EXPECT_EQ(window.slot(2).txtMonth->value(), 5);
}

// Send writes the serial of slot 2 and the O2 range chosen in slot 0, then shows the read-back
// serial padded to eight digits, so "123" comes back as "00000123".
TEST(frmGasSensorsWindow, SendWritesAndReadsBack) {
    Connected k(40, "6.0.1");
    frmGasSensors window(k.in.s());
    window.slot(2).Text1->setText("123");
    window.slot(0).ranges[1]->click();
    window.Send();
    EXPECT_EQ(k.messages(), QStringList({"<TxtMsg_041>%1"}));
    EXPECT_EQ(k.in.s().Settings.SensorRecords[2].Serial, 123u);
    EXPECT_TRUE(k.in.s().Settings.O2Range25);
    EXPECT_EQ(window.slot(2).Text1->text(), "00000123");
}
