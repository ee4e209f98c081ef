/*
 * Tests the main settings dialog logic for the analyser, and the smaller subset used for a
 * pressure meter. BuildMainSettingsLayout decides which controls are shown or enabled for a model,
 * firmware and mode. FillMainSettingsForm turns stored settings into a form, ValidateMainSettings
 * reports the first bad control, and MainSettingsWriteSteps with RunWriteSteps send the form to a
 * simulated instrument. ConnectedInstrument ties these together for one model and firmware.
 * Further tests cover the defaults, the contrast box, the menu language lists read from instrument
 * memory, and the bindings between the form fields and their controls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "session/Connection.h"
#include "settings/AnalyzerSettings.h"
#include "settings/LanguageVersions.h"
#include "settings/MainSettings.h"
#include "settings/MainSettingsControls.h"
#include "settings/PressureMeterSettings.h"
#include "settings/SettingsWriteLog.h"
#include "support/SimInstrument.h"

namespace {

struct ConnectedInstrument {
    SimInstrument in;
    SettingsInstrument instrument;
    MainSettingsLayout layout;
    // Service mode is on by default. The slot names given to the layout become the averaging and
    // factor labels.
    ConnectedInstrument(quint8 type, const char* firmware, bool service = true)
        : in(type, firmware) {
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_TRUE(in.s().IsOnline);
        instrument = {in.s().instrument, service, false};
        layout = BuildMainSettingsLayout(instrument, {"O2", "CO", "NO", "SO2"});
        // Counters are cleared after Connect, so later checks see only the writes of one send.
        in.sim->clearCounters();
    }
    MainSettingsForm form() { return FillMainSettingsForm(in.s().Settings, instrument, 5); }
    WriteOutcome send(const MainSettingsForm& form) {
        return RunWriteSteps(in.s(),
                             MainSettingsWriteSteps(form, in.s().Settings, layout, instrument));
    }
};

}  // namespace

TEST(MainSettingsLayout, ControlsFollowModelAndFirmware) {
    struct Case {
        const char* family;
        int type;
        const char* firmware;
        bool service;
        const char* control;
        bool visible;
        bool enabled;
    };
    const Case cases[] = {
        {"QB70", 0, "0.15", true, "CheckJestNOx", true, true},
        {"QB70", 0, "0.15", true, "chkPress2", true, false},
        {"QB70", 0, "0.15", true, "txtppm2mgSO2", true, false},
        {"QB70", 0, "0.15", true, "ComboAvrTime8", false, true},
        {"QB70", 0, "0.15", true, "fraSupply", false, true},
        {"QB70", 0, "0.15", true, "TxtCOSensorLimit", false, true},
        {"QB70", 0, "0.15", true, "ChkOENORM", true, true},
        {"QB70", 0, "0.15", true, "chkPressRangeHi", false, true},
        {"QB70p", 4, "5.9.7", true, "CheckJestNOx", false, true},
        {"QB70p", 4, "5.9.7", true, "fraCORange", true, false},
        {"QB70p", 4, "5.8.0", true, "TxtCOSensorLimit", true, true},
        {"QB70p", 4, "5.9.2", true, "fraSensors", false, true},
        {"QB70p", 40, "5.9.3", true, "fraSensors", true, true},
        {"QB70p", 40, "5.9.7", true, "chkPress2", true, true},
        {"QB70p", 40, "5.9.7", true, "ComboAvrTime10", true, true},
        {"QB70p", 40, "5.9.7", true, "ChkRechargeable", false, true},
        {"QB70p", 40, "6.0.1", true, "fraCORange", false, true},
        {"QB70p", 40, "5.4.0", true, "ChkOENORM", false, true},
        {"QB70p", 40, "5.4.0", true, "chkPressRangeHi", true, true},
        {"QB70p", 40, "6.0.1", false, "chkNewDisplay", false, true},
        {"QB70p", 40, "6.0.1", false, "OKButton", true, false},
        {"QB70p", 40, "6.0.1", true, "txtSerial", true, false},  // factory mode too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.type) + " " + c.firmware + " " +
                     c.control);
        const MainSettingsLayout layout = BuildMainSettingsLayout(
            {{.type = quint8(c.type), .family = c.family, .firmware = c.firmware},
             c.service,
             false},
            {});
        EXPECT_EQ(layout.visible(c.control), c.visible);
        EXPECT_EQ(layout.enabled(c.control), c.enabled);
    }
}

TEST(MainSettingsLayout, AveragingRowsAndFactorLabels) {
    const std::array<QString, 4> names{"O2", "CO", "SO2", "H2S"};
    const auto labels = [&](const char* family, int type, const char* firmware) {
        return BuildMainSettingsLayout(
                   {{.type = quint8(type), .family = family, .firmware = firmware}}, names)
            .averagingLabels;
    };
    EXPECT_EQ(labels("QB70", 0, "0.15").mid(0, 8),
              QStringList({"Tamb", "Tint", "Tgas", "NOx", "CO", "O2", "Press", "Ubat"}));
    // Type 5 shows "NO" in row 3 where type 0 shows "NOx".
    EXPECT_EQ(labels("QB70p", 5, "5.9.7")[3], "NO");
    EXPECT_EQ(labels("QB70p", 40, "5.9.7"), QStringList({"XXX", "T c", "Tgas", "NO", "CO", "O2",
                                                         "Pdif", "Ubat", "Tamb", "Pflow", "Tint"}));
    // From 6.0.1 rows 0, 3 and 4 take the slot names given to the layout, here names[3], names[2]
    // and names[1].
    const QStringList named = labels("QB70p", 40, "6.0.1");
    EXPECT_EQ(named[0], "H2S");
    EXPECT_EQ(named[3], "SO2");
    EXPECT_EQ(named[4], "CO");
    // The last factor row is "CL2" on type 40 and "NOx" on type 6.
    EXPECT_EQ(BuildMainSettingsLayout({{.type = 40, .family = "QB70p", .firmware = "6.0.1"}}, names)
                  .lastFactorLabel,
              "CL2");
    EXPECT_EQ(BuildMainSettingsLayout({{.type = 6, .family = "QB70p", .firmware = "6.0.1"}}, names)
                  .lastFactorLabel,
              "NOx");
}

TEST(MainSettings, FillFollowsTheRecord) {
    ConnectedInstrument c(40, "6.0.1");
    AnalyzerSettings& s = c.in.s().Settings;
    s.AveragingTime[9] = 7;
    s.CORangeIndex = 2;
    // Range 4000 in slot 1 is what makes high resolution CO unavailable below.
    s.SlotRange[1] = {1, 4000};
    s.HiResCO = true;
    const MainSettingsForm f = c.form();
    EXPECT_EQ(f.averagingSeconds[3], 8);
    EXPECT_EQ(f.averagingSeconds[9], 6);  // whatever is stored
    // The NOx factor and NO in NOx are shown with fixed decimals: 3.220 and 95.0.
    EXPECT_EQ(f.ppmNOx, "3.220");
    EXPECT_EQ(f.noInNOx, "95.0");
    EXPECT_EQ(f.coSensorLimit, "200000");
    EXPECT_FALSE(f.coTest);
    EXPECT_FALSE(f.coTestEnabled);
    EXPECT_FALSE(f.hiResCO);  // a 4000 ppm CO sensor has no high resolution
    EXPECT_FALSE(f.hiResCOEnabled);
    EXPECT_EQ(f.printout[1], 2);
    EXPECT_EQ(f.calibration, 2);
    EXPECT_EQ(f.menuLanguage, 0);
}

TEST(MainSettings, ValidationOrderAndFocus) {
    struct Case {
        const char* what;
        std::function<void(MainSettingsForm&)> change;
        const char* control;
        bool focus;
    };
    const Case cases[] = {
        {"CO factor first", [](MainSettingsForm& f) { f.ppmCO = "11", f.ppmNOx = "x"; },
         "txtppm2mgCO", true},
        {"letters keep the focus", [](MainSettingsForm& f) { f.ppmNOx = "x"; }, "txtppm2mgNOx",
         false},
        {"backlight before the other factors",
         [](MainSettingsForm& f) { f.backlight = "4", f.ppmNO = "11"; }, "TxtBackLight", true},
        {"H2S", [](MainSettingsForm& f) { f.ppmH2S = "-1"; }, "txtppm2mgH2S", true},
        {"contrast", [](MainSettingsForm& f) { f.contrast = "64"; }, "TxtContrast", true},
        {"NO in NOx", [](MainSettingsForm& f) { f.noInNOx = "49.9"; }, "TxtNOinNOx", true},
        {"report number", [](MainSettingsForm& f) { f.reportNo = "10000"; }, "TxtProtNo", true},
        {"CO limit by range", [](MainSettingsForm& f) { f.coRange = 3, f.coSensorLimit = "10"; },
         "TxtCOSensorLimit", true},
        {"printout lists", [](MainSettingsForm& f) { f.printout[2] = -1; }, "Combo2_2", true},
        {"CO range", [](MainSettingsForm& f) { f.coRange = -1; }, "Option2_1", true},
        {"averaging rows", [](MainSettingsForm& f) { f.averagingSeconds[8] = -1; }, "ComboAvrTime8",
         true},
        {"menu language", [](MainSettingsForm& f) { f.menuLanguage = -1; }, "ComboVers", true},
    };
    ConnectedInstrument c(40, "5.9.7");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MainSettingsForm f = c.form();
        ASSERT_FALSE(ValidateMainSettings(f, c.layout, c.instrument));
        k.change(f);
        const auto failure = ValidateMainSettings(f, c.layout, c.instrument);
        // ASSERT stops the case here, so failure is never dereferenced when validation passes.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->control, k.control);
        EXPECT_EQ(failure->focus, k.focus);
    }
    MainSettingsForm f = c.form();
    f.coRange = 3;
    f.coSensorLimit = "9.999";
    EXPECT_FALSE(ValidateMainSettings(f, c.layout, c.instrument));
}

TEST(MainSettings, QB70LeavesThePlusFieldsUnchecked) {
    // Type 0 with plus firmware still skips the contrast, NO in NOx, report number and backlight
    // checks.
    ConnectedInstrument c(0, "5.9.7");
    MainSettingsForm f = c.form();
    f.contrast = "99";
    f.noInNOx = "0";
    f.reportNo = "x";
    f.backlight = "9";
    EXPECT_FALSE(ValidateMainSettings(f, c.layout, c.instrument));
}

TEST(MainSettings, SendWritesEachModelsFramesInOrder) {
    // Every model begins with the hardware flags, the config block bytes and the eight averaging
    // entries at 384.
    const QStringList head =
        QStringList{"20@0", "21@1", "21@12", "21@4", "21@7", "21@8", "21@10", "21@11"} +
        AddressRun(18, 384, 391);
    // Every model ends with NO in NOx, the menu language at 578, the CO range at 581, the CO
    // limit, the report counter and the bytes at 750, 782 and 788.
    const QStringList tail = AddressRun(18, 575, 576) + QStringList{"18@578", "18@581"} +
                             AddressRun(18, 582, 583) + AddressRun(18, 712, 713) +
                             QStringList{"18@750", "18@782", "18@788"};
    struct Case {
        quint8 type;
        const char* firmware;
        QStringList middle;
    };
    const QStringList plusFactors = AddressRun(18, 392, 393) + AddressRun(18, 1088, 1089) +
                                    AddressRun(18, 394, 395) + AddressRun(18, 1090, 1099);
    const Case cases[] = {
        {0, "0.15", AddressRun(18, 392, 395) + AddressRun(18, 406, 413)},
        {40, "5.9.7", AddressRun(18, 1104, 1106) + plusFactors + AddressRun(18, 404, 413)},
        {4, "5.9.4", plusFactors + AddressRun(18, 406, 413)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        ConnectedInstrument c(k.type, k.firmware);
        MainSettingsForm f = c.form();
        f.onorm = true;
        f.fixedO2ref = true;
        // ÖNORM and the fixed O2 reference are ticked so the ModeFlags byte has to change.
        EXPECT_TRUE(c.send(f).ok);
        EXPECT_EQ(WrittenAddresses(*c.in.sim), head + k.middle + tail);
        const QStringList writes = ByteWrites(*c.in.sim);
        // ModeFlags keeps the calibration lock and gains ÖNORM and the fixed reference.
        EXPECT_EQ(writes[3], "21@4=7");
        // The language is switched on the instrument right before it is stored.
        int language = -1;
        for (int i = 0; i < int(c.in.sim->frames().size()); ++i) {
            const QByteArray& frame = c.in.sim->frames()[i];
            // Only a frame starting with byte 0 counts as the language switch. If there are
            // several, the last one is kept.
            if (quint8(frame.at(0)) == 0) {
                language = i;
                EXPECT_EQ(frame.toHex(), "0002000000");
            }
        }
        // Two frames after the switch comes the write of 578, recognised by its low address byte
        // at position 2.
        EXPECT_EQ(quint8(c.in.sim->frames()[language + 2].at(2)), 578 & 0xFF);
    }
}

TEST(MainSettings, PlusRowsNineAndTenAndTheCl2FactorAreWritten) {
    ConnectedInstrument c(40, "5.9.7");
    MainSettingsForm f = c.form();
    f.ppmNOx = "3.5";
    ASSERT_TRUE(c.send(f).ok);
    const QString writes = ByteWrites(*c.in.sim).join(' ');
    // 1105 and 1106 hold averaging entries nine and ten, which only the plus model writes.
    EXPECT_TRUE(writes.contains("18@1105=3 18@1106=3"));
    // 3500 = 0x0DAC, to 394-395 and again to 1098-1099.
    EXPECT_TRUE(writes.contains("18@394=172 18@395=13"));
    EXPECT_TRUE(writes.contains("18@1098=172 18@1099=13"));
    // Serial of ten characters from 404.
    EXPECT_TRUE(writes.contains("18@404=52 18@405=48"));
}

TEST(MainSettings, AFailedWriteStopsAndNamesTheSetting) {
    ConnectedInstrument c(40, "5.9.7");
    // The fault hits the second byte of NO in NOx, 575 to 576, so the send stops there.
    c.in.sim->faults().wrongReadBack = SimFaults::Address{18, 576};
    MainSettingsForm f = c.form();
    f.noInNOx = "90.0";
    const WriteOutcome outcome = c.send(f);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failedSetting, "NOinNOx");
    EXPECT_EQ(WrittenAddresses(*c.in.sim).last(), "18@576");
    // The failure text is a template whose %1 becomes the name of the setting that failed.
    c.in.s().Texts.set("TxtSet_001", "not written: %1");
    ReportWriteFailure(c.in.s(), outcome);
    EXPECT_EQ(c.in.ui().messages.last().text, "not written: NOinNOx");
}

TEST(MainSettings, Defaults) {
    ConnectedInstrument compact(4, "5.9.7");
    MainSettingsForm f = compact.form();
    f.decimalSeparator = ",";
    // The compact model returns two values and also sets the contrast to 17, the second of them.
    EXPECT_EQ(DefaultMainSettings(f, compact.instrument), QList<int>({25, 17}));
    EXPECT_EQ(f.contrast, "17");
    EXPECT_EQ(f.serial, "0000000");
    // Defaults are formatted with the decimal separator set on the form.
    EXPECT_EQ(f.noInNOx, "95,0");
    EXPECT_EQ(f.ppmNOx, "3,220");
    EXPECT_EQ(f.calibration, 2);
    EXPECT_EQ(f.coSensorLimit, "4000");  // the CO sensor's range from firmware 5.4.0
    EXPECT_EQ(f.averagingSeconds[2], 2);
    EXPECT_EQ(f.averagingSeconds[6], 8);
    ConnectedInstrument old(0, "0.15");
    MainSettingsForm g = old.form();
    g.coRange = 3;
    // With CO range 3 the old model defaults the CO limit to "9.9", within the 9.999 accepted in
    // ValidationOrderAndFocus.
    EXPECT_EQ(DefaultMainSettings(g, old.instrument), QList<int>({25}));
    EXPECT_EQ(g.ppmNOx, "2.056");
    EXPECT_EQ(g.coSensorLimit, "9.9");
    EXPECT_EQ(g.printout[2], 3);
}

TEST(MainSettings, ContrastBoxAcceptsWholeNumbersOnly) {
    const struct {
        const char* text;
        std::optional<int> slider;
        std::optional<QString> restore;
    } cases[] = {{"", {}, {}},     {"30", 30, {}},    {"12.4", 12, {}},
                 {"64", {}, "25"}, {"abc", {}, "25"}, {"-1", {}, "25"}};
    for (const auto& c : cases) {
        const ContrastEdit edit = ContrastFromText(c.text, 25);
        EXPECT_EQ(edit.slider, c.slider) << c.text;
        EXPECT_EQ(edit.restore, c.restore) << c.text;
    }
}

TEST(MainSettings, LanguageListOfThePlusInstrument) {
    LanguageCodes codes{2, 0, 1, 2, 3, 255, 255, 0, 255, 255, 255};
    // A later repeat of a code becomes 255: here the second 2 at index 3 and the second 0 at index
    // 7, while the first of each stays.
    DropRepeatedLanguages(codes);
    EXPECT_EQ(codes, (LanguageCodes{2, 0, 1, 255, 3, 255, 255, 255, 255, 255, 255}));

    ConnectedInstrument c(40, "5.9.7");
    // The Chinese code in the slot at 14334 is read and appended as the sixth language.
    c.in.sim->memory(6).writeByte(14334, 34);  // a replaceable slot with Chinese
    const auto read = CzytajWersjeJezykowe(c.in.s());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (LanguageCodes{2, 0, 1, 7, 3, 34, 255, 255, 255, 255, 255}));
    // The reads happen in this fixed order, and the slot at 14334 comes last.
    EXPECT_EQ(c.in.reads().join(' '), "6@8192 13@0 14@0 15@0 22@0 6@14334");
    EXPECT_EQ(LanguageNames(c.in.s(), *read), QStringList({"F", "GB", "D", "HR", "I", "CN"}));
}

TEST(PressureMeterSettings, ChecksAndWritesItsOwnSubset) {
    ConnectedInstrument c(21, "6.0.1");
    // The pressure meter form is filled and checked by its own functions, not by the analyser
    // ones.
    MainSettingsForm f = FillPressureMeterForm(c.in.s().Settings, 5);
    f.serial = "0012345678";
    // A battery of -1 still passes the pressure meter checks.
    f.battery = -1;
    ASSERT_FALSE(ValidatePressureMeterSettings(f));
    ASSERT_TRUE(RunWriteSteps(c.in.s(), PressureMeterWriteSteps(f, c.in.s().Settings)).ok);
    const QStringList writes = ByteWrites(*c.in.sim);
    // The first write keeps only the hardware flag bits 0x90.
    EXPECT_EQ(writes.first(), "20@0=" + QString::number(c.in.s().Settings.HardwareFlags & 0x90));
    // Only the last eight serial characters are written, starting at 406: '1' is 49 and '2' is 50.
    EXPECT_TRUE(writes.join(' ').contains("18@406=49 18@407=50"));  // "12345678" from 406
    EXPECT_EQ(writes.last(), "18@1182=1");
    f.contrast = "64";
    EXPECT_EQ(ValidatePressureMeterSettings(f)->control, "TxtContrast");
}

TEST(PressureMeterSettings, SendingWithoutAChangeKeepsTheMenuLanguage) {
    const struct {
        int stored;
        int position;
        int written;
    } cases[] = {{1, 0, 1}, {3, 2, 3}, {0, 0, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        ConnectedInstrument c(21, "6.0.1");
        c.in.s().Settings.MenuLanguage = quint8(k.stored);
        const MainSettingsForm f = FillPressureMeterForm(c.in.s().Settings, 5);
        EXPECT_EQ(f.menuLanguage, k.position);
        ASSERT_TRUE(RunWriteSteps(c.in.s(), PressureMeterWriteSteps(f, c.in.s().Settings)).ok);
        EXPECT_TRUE(ByteWrites(*c.in.sim).contains(QStringLiteral("18@578=%1").arg(k.written)));
    }
}

TEST(PressureMeterSettings, LanguageListHoldsCodesUpToFiveOnly) {
    ConnectedInstrument c(21, "6.0.1");
    // Slots: 2 (F), then 0, 1, 7 (Polish is past 5), then 3.
    const auto entries = PressureMeterLanguageEntries(c.in.s());
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, QStringList({"F", "GB", "D", "I"}));
}

// Two boxes bound to one setting would show it twice and send only one of them.
TEST(MainSettingsControls, EachBoxHoldsASettingOfItsOwn) {
    // Each text control binds a member pointer into MainSettingsForm.
    const auto texts = MainSettingsTextControls();
    MainSettingsForm f;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Distinct values go to every bound member. If two controls shared a member, reading back
        // would show the later value for both.
        f.*texts[i].text = QString::number(i);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(f.*texts[i].text, QString::number(i)) << texts[i].control;
    }
    for (const FormCheckControl& ticked : MainSettingsCheckControls()) {
        MainSettingsForm form;
        // Ticking one box on a fresh form must leave exactly one flag set, so no two boxes share a
        // member.
        form.*ticked.on = true;
        int on = 0;
        for (const FormCheckControl& c : MainSettingsCheckControls()) {
            on += form.*c.on;
        }
        EXPECT_EQ(on, 1) << ticked.control;
    }
}

TEST(MainSettingsControls, AveragingEntriesAndSecondsMatchTheList) {
    const QStringList entries = AveragingEntries();
    for (int entry = 0; entry < entries.size(); ++entry) {
        // Each entry's seconds equal its text read as a number, and the two mappings undo each
        // other.
        EXPECT_EQ(AveragingSecondsOf(entry), entries[entry].trimmed().toInt());
        EXPECT_EQ(AveragingEntryOf(AveragingSecondsOf(entry)), entry);
    }
    // -1, meaning no selection, passes through both mappings unchanged.
    EXPECT_EQ(AveragingSecondsOf(-1), -1);
    EXPECT_EQ(AveragingEntryOf(-1), -1);
}
