/*
 * Tests the Baroxa parameters, total-time and user windows against a simulated instrument running
 * firmware 6.0.1. Meter connects a SimInstrument of a given type, in service mode unless told
 * otherwise, and replaces some texts with "<key>" so messages compare as bare keys or as key plus
 * detail. Tests that fill a window from the Settings record call ReadSettings first. They then
 * edit controls, call Send or Defaults or click buttons, and check the Settings fields, the
 * simulator's memory area 18, its writes, and the settings file.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/UserInfo.h"
#include "session/Connection.h"
#include "settings/AnalyzerSettings.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsWriteLog.h"
#include "settings/frmParamBaroxa.h"
#include "settings/frmTotalTime.h"
#include "settings/frmUser.h"
#include "support/SimInstrument.h"

namespace {

struct Meter {
    SimInstrument in;
    // The type defaults to 21 and service mode to on, and the firmware is the same for every
    // meter.
    explicit Meter(quint8 type = 21, bool service = true) : in(type, "6.0.1") {
        QDir().mkpath(in.s().DataFolder);
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_TRUE(in.s().IsOnline);
        in.s().ServiceMode = service;
        in.s().TypedAccessCode = service ? "482716" : "";
        for (const char* key : {"TxtMsg_013", "TxtMsg_041", "TxtMsg_053", "TxtMsg_085",
                                "TxtSet_001", "TxtBar_001", "TxtBar_002"}) {
            // Unlike the settings tests, these texts have no placeholder, so a refusal reads
            // "<TxtMsg_013>" followed by a newline and the detail.
            in.s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        // Counters and messages are cleared so only what the test does afterwards is checked.
        in.sim->clearCounters();
        in.ui().messages.clear();
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& m : in.t.ui.messages) {
            texts << m.text;
        }
        return texts;
    }
};

}  // namespace

TEST(frmParamBaroxaWindow, FillsFromTheRecordAndSendsWithoutChangingIt) {
    Meter m;
    // The window fills from the Settings record, so the settings must be read before it is built.
    ASSERT_TRUE(ReadSettings(m.in.s()));
    frmParamBaroxa window(m.in.s());
    EXPECT_EQ(window.edit("txtSerial")->text(), "00123456");
    EXPECT_EQ(window.serialPrefix()->text(), "40");
    EXPECT_TRUE(window.edit("txtSerial")->isReadOnly());  // not in factory mode
    EXPECT_EQ(window.languages()->currentIndex(), 0);     // stored 1
    EXPECT_TRUE(window.calibration(2)->isChecked());
    EXPECT_TRUE(window.battery(0)->isChecked());
    EXPECT_FALSE(window.check("CheckHum")->isEnabled());
    // Bytes 384 to 1583 of area 18 are copied before Send; a Send with no edits must report
    // success and leave them exactly as they were.
    const QByteArray before = m.in.sim->memory(18).read(384, 1200);
    window.Send();
    EXPECT_EQ(m.messages(), QStringList{"<TxtMsg_041>"});
    EXPECT_EQ(m.in.sim->memory(18).read(384, 1200), before);
}

TEST(frmParamBaroxaWindow, SendWritesTheEditedFieldsAndOnlyInServiceMode) {
    Meter m;
    ASSERT_TRUE(ReadSettings(m.in.s()));
    frmParamBaroxa window(m.in.s());
    window.edit("TxtProtNo")->setText("321");
    window.check("ChkCalLock")->setChecked(false);
    window.battery(3)->setChecked(true);
    window.Send();
    EXPECT_EQ(m.in.s().Settings.ReportCounter, 321);
    EXPECT_EQ(m.in.s().Settings.BatteryType, 3);
    // Clearing ChkCalLock clears bit 0x04 of ModeFlags.
    EXPECT_EQ(m.in.s().Settings.ModeFlags & 0x04, 0);
    window.edit("TxtBackLight")->setText("4");
    // Messages and counters are cleared so the second Send is checked on its own.
    m.in.ui().messages.clear();
    m.in.sim->clearCounters();
    window.Send();
    // A backlight of 4 is outside 0 to 3, so Send refuses it and makes no byte write.
    EXPECT_EQ(m.messages(), QStringList{"<TxtMsg_013>\nBacklight: enter a number from 0 to 3."});
    EXPECT_TRUE(ByteWrites(*m.in.sim).isEmpty());
    Meter user(21, false);
    frmParamBaroxa locked(user.in.s());
    // A meter without service mode gets a disabled OK button.
    EXPECT_FALSE(locked.button("OKButton")->isEnabled());
}

TEST(frmParamBaroxaWindow, DefaultsWriteOnlyTheContrast) {
    Meter m;
    ASSERT_TRUE(ReadSettings(m.in.s()));
    frmParamBaroxa window(m.in.s());
    // The slider is moved away first so that writing 25 is a change, and the clear below drops
    // anything that move wrote.
    window.slider()->setValue(40);
    m.in.sim->clearCounters();
    window.Defaults();
    // Only the contrast goes to the instrument; the battery, delay, high-resolution and
    // calibration controls are reset in the window only.
    EXPECT_EQ(ByteWrites(*m.in.sim), QStringList{"21@1=25"});
    EXPECT_TRUE(window.battery(1)->isChecked());
    EXPECT_EQ(window.edit("TxtBlOffDelay")->text(), "15");
    EXPECT_TRUE(window.check("ChkHiResTemp")->isChecked());
    EXPECT_TRUE(window.calibration(2)->isChecked());
}

TEST(frmTotalTimeWindow, ShowsTheCountersAndClearsOnlyWhenConfirmed) {
    Meter m(40);
    frmTotalTime window(m.in.s());
    // The total and the ten session rows come from the simulator's counters; each row reads "NN.
    // minutes min" followed by + or -.
    EXPECT_EQ(window.total()->text(), "1234");
    ASSERT_EQ(window.sessions()->count(), 10);
    EXPECT_EQ(window.sessions()->item(2)->text(), "03.  90 min +");
    // The first click on Command1 is answered Cancel, so the rows stay; the second click, with no
    // answer queued, clears the first row to 0 min and leaves the total alone.
    m.in.ui().answers.enqueue(MessageAnswer::Cancel);
    window.button("Command1")->click();
    EXPECT_EQ(window.sessions()->item(0)->text(), "01.  301 min -");
    window.button("Command1")->click();
    EXPECT_EQ(window.sessions()->item(0)->text(), "01.  0 min -");
    EXPECT_EQ(window.total()->text(), "1234");
    // The simulator stops answering after two frames, so clearing the counter raises TxtBar_001.
    m.in.sim->faults().silentAfterFrames = 2;
    window.button("cmdClearCounter")->click();
    EXPECT_TRUE(m.messages().contains("<TxtBar_001>"));
    EXPECT_EQ(window.total()->text(), "0");  // the refresh got no answer
}

// On line, the short name is read from the instrument and the device group is enabled; OK stores
// the company data in the settings file and writes the short name to the instrument.
TEST(frmUserWindow, StoresCompanyDataAndWritesTheShortNameWhenOnLine) {
    Meter m(40);
    frmUser window(m.in.s());
    EXPECT_EQ(window.edit("txtShortName")->text(), "SERVICE");
    EXPECT_TRUE(window.group("fraDevice")->isEnabled());
    window.edit("txtCity")->setText(QString::fromUtf8("Kraków"));
    window.edit("txtShortName")->setText("ABCDEFGHIJKLMNOPQRST");
    window.button("cmdOK")->click();
    // A non-ASCII city must read back from the INI file unchanged.
    EXPECT_EQ(IniFile(m.in.s().SettingsFilePath()).read("UserInfo", "City", ""),
              QString::fromUtf8("Kraków"));
    // Of the 20 characters typed, only the first 14 are written to area 18 from offset 736.
    EXPECT_EQ(m.in.sim->memory(18).read(736, 14), QByteArray("ABCDEFGHIJKLMN"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

// Marking the session off line before the window is built shows dashes for the device data and
// disables its group.
TEST(frmUserWindow, OffLineShowsDashesAndStoresTheCompanyDataOnly) {
    Meter m(40);
    m.in.s().IsOnline = false;
    m.in.sim->clearCounters();
    frmUser window(m.in.s());
    EXPECT_EQ(window.edit("txtShortName")->text(), "---");
    EXPECT_FALSE(window.group("fraDevice")->isEnabled());
    window.edit("txtOrganization")->setText("Flue Service Ltd");
    window.button("cmdOK")->click();
    // The organization is compared trimmed, and no frame may reach the simulator.
    EXPECT_EQ(m.in.s().UserInfo.Organization.trimmed(), "Flue Service Ltd");
    EXPECT_EQ(m.in.sim->framesReceived(), 0);
}
