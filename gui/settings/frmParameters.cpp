#include "settings/frmParameters.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "controls/InvalidField.h"
#include "controls/NamedWidgets.h"
#include "controls/RadioButtons.h"
#include "controls/frmPassword.h"
#include "instrument/Capabilities.h"
#include "instrument/Instrument.h"
#include "lang/Lang.h"
#include "session/Connection.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/GasSensors.h"
#include "settings/LanguageVersions.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsAccess.h"
#include "settings/SettingsCodecs.h"

namespace {

struct CheckItem {
    const char* name;
    const char* group;
    const char* caption;
    const char* captionKey;
    const char* tooltipKey;
};

const CheckItem kChecks[] = {
    {"ChkCalLock", "calibration", "Lock CO/NO/Press calibration", "TxtPar_067", "TxtPar_068"},
    {"ChkFastPrinter", "printout", "Fast printer", "TxtPar_009", "Txt_132"},
    {"ChkRechargeable", "bits", "Rechargeable batteries", "TxtPar_015", "TxtPar_027"},
    {"chkPress2", "bits", "Różnicowy czujnik ciśnienia", "TxtPar_064", ""},
    {"CheckJestNOx", "bits", "NOx", "", "TxtPar_026"},
    {"CheckUSDate", "bits", "US date", "TxtPar_019", "TxtPar_020"},
    {"CheckHum", "bits", "%RH sensor", "TxtPar_021", ""},
    {"CheckO2_25", "bits", "25% O2 range", "TxtPar_012", "TxtPar_013"},
    {"CheckManualZero", "bits", "Toxic zeroing with O2 calibr.", "TxtPar_017", "TxtPar_018"},
    {"ChkO2ZeroByCOCal", "bits", "O2 zeroing with CO calibration", "TxtPar_007", "TxtPar_008"},
    {"ChkCOTest", "bits", "CO test", "TxtPar_014", "TxtPar_016"},
    {"ChkOENORM", "bits", "ÖNORM", "TxtPar_057", "TxtPar_058"},
    {"ChkFixedO2ref", "bits", "Fixed O2 ref", "TxtPar_055", "TxtPar_056"},
    {"chkPressRangeHi", "bits", "PressRangeHi [100hPa]", "TxtPar_077", ""},
    {"chkNewDisplay", "bits", "New Display", "TxtPar_078", ""},
    {"CheckPumpOff", "pump", "Pump Off", "TxtPar_024", "TxtPar_025"},
    {"CheckPumpHigh", "pump", "Pump Hi (+25%)", "TxtPar_022", "TxtPar_023"},
    {"ChkPumpStop", "pump", "Stop pump when \"Hold\"", "TxtPar_049", "TxtPar_050"},
};

// High-resolution boxes in bit order, with their tooltips.
const std::pair<const char*, const char*> kHiRes[] = {{"ChkHiResTemp", "TxtPar_048"},
                                                      {"ChkHiResCO", "TxtPar_044"},
                                                      {"ChkHiResNox", "TxtPar_047"},
                                                      {"ChkHiResO2", "TxtPar_045"},
                                                      {"ChkHiResPress", "TxtPar_043"},
                                                      {"ChkHiResHum", "TxtPar_046"},
                                                      {"ChkHiResTox4", ""}};

struct EditItem {
    const char* name;
    const char* label;
    const char* tooltipKey;
};
const EditItem kNumbers[] = {
    {"txtSerial", "Serial No", "TxtPar_034"},
    {"TxtProtNo", "Report #", "TxtPar_032"},
    {"TxtBackLight", "Backlight", "TxtPar_036"},
    {"TxtBlOffDelay", "BackLighting (1..60s)", "TxtPar_061"},
    {"TxtNOinNOx", "NO in NOx [%]", "TxtPar_033"},
    {"TxtCOSensorLimit", "CO sensor limit [ppm]", "TxtPar_059"},
};
const char* const kFactors[] = {"txtppm2mgCO",  "txtppm2mgNO",  "txtppm2mgNO2",
                                "txtppm2mgSO2", "txtppm2mgH2S", "txtppm2mgNOx"};
const char* const kCORanges[] = {"2000ppm [0.1/1ppm]", "20000ppm [1ppm]", "99000ppm [10ppm]",
                                 "9.900% [0.001%]", "4000ppm [1ppm]"};
const char* const kBatteryKeys[] = {"TxtPar_071", "TxtPar_072", "TxtPar_073", "TxtPar_074"};

}  // namespace

frmParameters::frmParameters(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("frmParameters");
    askAccessCode = [this] { return frmPassword::AskAccessCode(session_, this); };
    instrument_ = {session_.instrument, session_.ServiceMode, session_.FactoryMode};
    buildControls();
    const SlotSensorTable slots = LoadSlotSensorData(session_);
    std::array<QString, 4> names;
    for (int i = 0; i < 4; ++i) {
        names[i] = SlotDisplayName(slots[i].listName);
    }
    layout_ = BuildMainSettingsLayout(instrument_, names);
    applyLayout();
    ComboVers_->addItems(MenuLanguageEntries(session_).value_or(QStringList()));
    applyTexts();
    fill();
}

QWidget* frmParameters::control(const QString& name) const {
    return findChild<QWidget*>(name);
}

QGroupBox* frmParameters::newGroup(const QString& name, const QString& caption) {
    return MakeNamed(groups_, name, caption, this);
}

QCheckBox* frmParameters::newCheck(const QString& name, const QString& caption, QWidget* parent) {
    return MakeNamed(checks_, name, caption, parent);
}

QLineEdit* frmParameters::newEdit(const QString& name, QWidget* parent) {
    return MakeNamed(edits_, name, parent);
}

QGroupBox* frmParameters::buildFactors() {
    QGroupBox* group = newGroup("fraFactors", "ppm to mg factor");
    auto* form = new QFormLayout(group);
    for (const char* name : kFactors) {
        auto* label = new QLabel(QString(name).mid(9), group);
        form->addRow(label, newEdit(name, group));
        if (QString(name) == QLatin1String("txtppm2mgNOx")) {
            lastFactorLabel_ = label;
        }
    }
    auto* button = new QPushButton("Default", group);
    button->setObjectName("cmdDefault1");
    buttons_.insert("cmdDefault1", button);
    connect(button, &QPushButton::clicked, this, &frmParameters::FactorDefaults);
    form->addRow(button);
    return group;
}

QGroupBox* frmParameters::buildAveraging() {
    QGroupBox* group = newGroup("fraAveraging", "Averaging && Resolution");
    auto* grid = new QGridLayout(group);
    for (int row = 0; row < 11; ++row) {
        avrLabels_[row] = new QLabel(group);
        ComboAvrTime_[row] = new QComboBox(group);
        ComboAvrTime_[row]->setObjectName(AveragingControl(row));
        ComboAvrTime_[row]->addItems(AveragingEntries());
        grid->addWidget(avrLabels_[row], row, 0);
        grid->addWidget(ComboAvrTime_[row], row, 1);
        auto* sec = new QLabel("sec.", group);
        sec->setObjectName(QStringLiteral("lblSec%1").arg(row));
        grid->addWidget(sec, row, 2);
    }
    int row = 0;
    for (const auto& [name, tooltip] : kHiRes) {
        grid->addWidget(newCheck(name, "Hi", group), row++, 3);
    }
    return group;
}

QGroupBox* frmParameters::buildCalibrationAndPrintout() {
    QGroupBox* group = newGroup("fraCalibration", "Calibration");
    auto* box = new QVBoxLayout(group);
    const char* const captions[] = {"None", "Auto (55H)", "OK (AAH)"};
    for (int i = 0; i < 3; ++i) {
        Option1_[i] = new QRadioButton(captions[i], group);
        Option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        box->addWidget(Option1_[i]);
    }
    box->addWidget(newCheck("ChkCalLock", "", group));
    QGroupBox* printout = newGroup("fraPrintout", "Printout format");
    auto* form = new QFormLayout(printout);
    for (int i = 1; i <= 2; ++i) {
        Combo2_[i] = new QComboBox(printout);
        Combo2_[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        for (int n = 1; n <= 8; ++n) {
            Combo2_[i]->addItem(QString::number(n));
        }
        auto* label = new QLabel(i == 1 ? "Results:" : "Saved report:", printout);
        label->setObjectName(QStringLiteral("lblPrintout%1").arg(i));
        form->addRow(label, Combo2_[i]);
    }
    form->addRow(newCheck("ChkFastPrinter", "", printout));
    box->addWidget(printout);
    return group;
}

QGroupBox* frmParameters::buildBits() {
    QGroupBox* bits = newGroup("fraBits", "Bit settings");
    QGroupBox* pump = newGroup("fraPump", "Pump settings");
    auto* bitsLayout = new QVBoxLayout(bits);
    auto* pumpLayout = new QVBoxLayout(pump);
    for (const CheckItem& item : kChecks) {
        if (checks_.contains(item.name)) {
            continue;
        }
        const bool inPump = QString(item.group) == QLatin1String("pump");
        QCheckBox* box = newCheck(item.name, QString::fromUtf8(item.caption), inPump ? pump : bits);
        (inPump ? pumpLayout : bitsLayout)->addWidget(box);
    }
    checks_.value("CheckHum")->setEnabled(false);
    connect(checks_.value("ChkOENORM"), &QCheckBox::clicked, this, &frmParameters::onOnorm);
    connect(checks_.value("chkPressRangeHi"), &QCheckBox::clicked, this,
            &frmParameters::warnRangeChange);
    bitsLayout->addWidget(pump);
    return bits;
}

QGroupBox* frmParameters::buildNumbers() {
    QGroupBox* group = newGroup("fraNumbers", "Numbers");
    auto* form = new QFormLayout(group);
    Label27_ = new QLabel(group);
    Label27_->setObjectName("Label27");
    for (const EditItem& item : kNumbers) {
        auto* label = new QLabel(item.label, group);
        label->setObjectName(QStringLiteral("lbl%1").arg(item.name));
        if (QString(item.name) == QLatin1String("txtSerial")) {
            auto* row = new QHBoxLayout;
            row->addWidget(Label27_);
            row->addWidget(newEdit(item.name, group));
            form->addRow(label, row);
        } else {
            form->addRow(label, newEdit(item.name, group));
        }
    }
    ComboVers_ = new QComboBox(group);
    ComboVers_->setObjectName("ComboVers");
    auto* language = new QLabel("VersionMD", group);
    language->setObjectName("lblComboVers");
    form->addRow(language, ComboVers_);
    return group;
}

QGroupBox* frmParameters::buildCORange() {
    QGroupBox* group = newGroup("fraCORange", "CO sensor range");
    auto* box = new QVBoxLayout(group);
    for (int i = 0; i < 5; ++i) {
        Option2_[i] = new QRadioButton(kCORanges[i], group);
        Option2_[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        box->addWidget(Option2_[i]);
        connect(Option2_[i], &QRadioButton::clicked, this, [this, i] { onCORange(i); });
    }
    return group;
}

QGroupBox* frmParameters::buildContrastAndSupply() {
    QGroupBox* contrast = newGroup("fraContrast", "Kontrast");
    auto* row = new QHBoxLayout(contrast);
    Slider1_ = new QSlider(Qt::Horizontal, contrast);
    Slider1_->setObjectName("Slider1");
    Slider1_->setRange(0, 63);
    row->addWidget(Slider1_);
    row->addWidget(newEdit("TxtContrast", contrast));
    connect(Slider1_, &QSlider::valueChanged, this, &frmParameters::onSlider);
    connect(edits_.value("TxtContrast"), &QLineEdit::textEdited, this,
            &frmParameters::onContrastText);
    QGroupBox* supply = newGroup("fraSupply", "Supply");
    auto* supplyRow = new QHBoxLayout(supply);
    cmbBatteryType_ = new QComboBox(supply);
    cmbBatteryType_->setObjectName("cmbBatteryType");
    auto* save = new QPushButton("Save", supply);
    save->setObjectName("cmdBatterySave");
    buttons_.insert("cmdBatterySave", save);
    connect(save, &QPushButton::clicked, this, &frmParameters::SaveBattery);
    supplyRow->addWidget(cmbBatteryType_);
    supplyRow->addWidget(save);
    row->addWidget(supply);
    return contrast;
}

QGroupBox* frmParameters::buildSensors() {
    QGroupBox* group = newGroup("fraSensors", "Sensors");
    auto* grid = new QGridLayout(group);
    const char* const names[] = {"lblO2SensorRange", "lblCoSensorRange", "lblNOSensorRange",
                                 "lblSO2_H2SSensorRange"};
    for (int i = 0; i < 4; ++i) {
        sensorName_[i] = new QLabel(group);
        sensorRange_[i] = new QLabel(group);
        sensorRange_[i]->setObjectName(names[i]);
        grid->addWidget(sensorName_[i], i, 0);
        grid->addWidget(sensorRange_[i], i, 1);
    }
    return group;
}

void frmParameters::buildControls() {
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildFactors());
    left->addWidget(buildCalibrationAndPrintout());
    auto* middle = new QVBoxLayout;
    middle->addWidget(buildAveraging());
    middle->addWidget(buildCORange());
    // Four columns keep the window within a laptop screen's height.
    auto* bits = new QVBoxLayout;
    bits->addWidget(buildBits());
    auto* right = new QVBoxLayout;
    right->addWidget(buildNumbers());
    right->addWidget(buildSensors());
    for (QVBoxLayout* column : {left, middle, bits, right}) {
        column->addStretch(1);
        columns->addLayout(column);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buildContrastAndSupply());
    const std::pair<const char*, const char*> kButtons[] = {
        {"OKButton", "S&end to Analyzer"}, {"cmdDefault", "Default"}, {"CancelButton", "Cl&ose"}};
    for (const auto& [name, caption] : kButtons) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        buttons_.insert(name, button);
        buttons->addWidget(button);
    }
    connect(buttons_.value("OKButton"), &QPushButton::clicked, this, &frmParameters::Send);
    connect(buttons_.value("cmdDefault"), &QPushButton::clicked, this, &frmParameters::Defaults);
    connect(buttons_.value("CancelButton"), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

void frmParameters::applyLayout() {
    for (auto it = layout_.states.begin(); it != layout_.states.end(); ++it) {
        if (QWidget* w = control(it.key())) {
            w->setVisible(it.value().visible);
            w->setEnabled(it.value().enabled);
        }
    }
    for (int row = 0; row < 11; ++row) {
        const bool visible = layout_.visible(AveragingControl(row));
        avrLabels_[row]->setVisible(visible);
        findChild<QLabel*>(QStringLiteral("lblSec%1").arg(row))->setVisible(visible);
        avrLabels_[row]->setText(layout_.averagingLabels.value(row));
    }
    lastFactorLabel_->setText(layout_.lastFactorLabel);
    edits_.value("txtSerial")->setReadOnly(!layout_.enabled("txtSerial"));
    edits_.value("txtSerial")->setEnabled(true);
    if (IsQB70p(instrument_)) {
        for (const char* key : kBatteryKeys) {
            cmbBatteryType_->addItem(session_.Texts[key]);
        }
    }
}

void frmParameters::applyTexts() {
    TextDictionary& t = session_.Texts;
    const auto apply = [&t](QWidget* w, const char* key, auto setter) {
        if (w && *key && !t[key].isEmpty()) {
            setter(t[key]);
        }
    };
    setWindowTitle(t["TxtPar_001"]);
    const std::pair<const char*, const char*> kGroups[] = {
        {"fraCalibration", "TxtMsg_007"}, {"fraPrintout", "TxtPar_002"},
        {"fraCORange", "TxtPar_003"},     {"fraBits", "TxtPar_006"},
        {"fraFactors", "TxtPar_028"},     {"fraPump", "TxtPar_029"},
        {"fraNumbers", "TxtPar_030"},     {"fraContrast", "TxtPar_054"},
        {"fraSupply", "TxtPar_070"},      {"fraSensors", "TxtPar_079"}};
    for (const auto& [name, key] : kGroups) {
        QGroupBox* g = groups_.value(name);
        apply(g, key, [g](const QString& text) { g->setTitle(text); });
    }
    groups_.value("fraAveraging")->setTitle(t["TxtPar_039"] + " && " + t["TxtPar_040"]);
    Option1_[0]->setText(t["TxtPar_005"]);
    Option1_[1]->setText(t["TxtPar_004"] + " (55H)");
    Option1_[2]->setText(t["TxtCol_004"] + " (AAH)");
    for (const CheckItem& item : kChecks) {
        QCheckBox* box = checks_.value(item.name);
        apply(box, item.captionKey, [box](const QString& text) { box->setText(text); });
        apply(box, item.tooltipKey, [box](const QString& text) { box->setToolTip(text); });
    }
    QCheckBox* lock = checks_.value("ChkCalLock");
    if (Has(session_.instrument, Capability::NamedFirstSensor) && lock->text().contains("CO/")) {
        lock->setText(lock->text().replace("CO/NOx/", "Gas/"));
    }
    for (const auto& [name, tooltip] : kHiRes) {
        checks_.value(name)->setText(t["TxtPar_042"]);
        apply(checks_.value(name), tooltip,
              [box = checks_.value(name)](const QString& text) { box->setToolTip(text); });
    }
    for (int row = 0; row < 11; ++row) {
        ComboAvrTime_[row]->setToolTip(t["TxtPar_041"]);
        findChild<QLabel*>(QStringLiteral("lblSec%1").arg(row))->setText(t["TxtPar_051"]);
    }
    if (!t["TxtCal_014"].isEmpty() && ModelOf(instrument_) != SettingsModel::Plus) {
        avrLabels_[6]->setText(t["TxtCal_014"]);
    }
    for (const EditItem& item : kNumbers) {
        edits_.value(item.name)->setToolTip(t[item.tooltipKey]);
    }
    edits_.value("txtppm2mgCO")->setToolTip(t["TxtPar_031"]);
    edits_.value("txtppm2mgNOx")->setToolTip(t["TxtPar_031"]);
    edits_.value("TxtContrast")->setToolTip(t["TxtPar_035"]);
    ComboVers_->setToolTip(t["TxtPar_066"]);
    findChild<QLabel*>("lblPrintout1")->setText(t["TxtPar_038"]);
    findChild<QLabel*>("lblPrintout2")->setText(t["TxtPar_037"]);
    findChild<QLabel*>("lblTxtProtNo")->setText(t["TxtPar_052"] + " #");
    findChild<QLabel*>("lblTxtNOinNOx")->setText("NO " + t["TxtPar_053"] + " NOx [%]");
    findChild<QLabel*>("lbltxtSerial")->setText(t["TxtGSen_002"]);
    findChild<QLabel*>("lblTxtCOSensorLimit")->setText(t["TxtGSen_006"]);
    findChild<QLabel*>("lblTxtBlOffDelay")->setText(t["TxtPar_060"]);
    findChild<QLabel*>("lblTxtBackLight")->setText(t["TxtPar_062"]);
    findChild<QLabel*>("lblComboVers")->setText(t["TxtPar_065"]);
    buttons_.value("CancelButton")->setText(t["Txt_Close"]);
    buttons_.value("OKButton")->setText(t["TxtCal_013"]);
    buttons_.value("cmdDefault")->setText(t["TxtCal_011"]);
    buttons_.value("cmdDefault1")->setText(t["TxtCal_011"]);
    buttons_.value("cmdBatterySave")->setText(t["Txt_Save"]);
}

void frmParameters::fill() {
    const bool longSerial = Has(session_.instrument, Capability::LongSerialEntry);
    Label27_->setText(session_.Settings.SerialPrefix);
    Label27_->setVisible(!longSerial);
    edits_.value("txtSerial")->setMaxLength(longSerial ? 10 : 8);
    showForm(FillMainSettingsForm(session_.Settings, instrument_, ComboVers_->count(),
                                  session_.Lang.strSepDecimental.isEmpty()
                                      ? QStringLiteral(".")
                                      : session_.Lang.strSepDecimental));
    showSensors();
}

void frmParameters::showForm(const MainSettingsForm& f) {
    shown_ = f;
    const std::pair<const char*, const QString*> texts[] = {
        {"txtppm2mgCO", &f.ppmCO},      {"txtppm2mgNOx", &f.ppmNOx},
        {"txtppm2mgNO", &f.ppmNO},      {"txtppm2mgNO2", &f.ppmNO2},
        {"txtppm2mgSO2", &f.ppmSO2},    {"txtppm2mgH2S", &f.ppmH2S},
        {"txtSerial", &f.serial},       {"TxtProtNo", &f.reportNo},
        {"TxtBackLight", &f.backlight}, {"TxtBlOffDelay", &f.blOffDelay},
        {"TxtNOinNOx", &f.noInNOx},     {"TxtCOSensorLimit", &f.coSensorLimit}};
    for (const auto& [name, text] : texts) {
        edits_.value(name)->setText(*text);
    }
    const std::pair<const char*, bool> boxes[] = {{"ChkHiResTemp", f.hiResTemp},
                                                  {"ChkHiResCO", f.hiResCO},
                                                  {"ChkHiResNox", f.hiResNOx},
                                                  {"ChkHiResO2", f.hiResO2},
                                                  {"ChkHiResPress", f.hiResPress},
                                                  {"ChkHiResHum", f.hiResHum},
                                                  {"ChkHiResTox4", f.hiResTox4},
                                                  {"ChkCalLock", f.calLock},
                                                  {"ChkFastPrinter", f.fastPrinter},
                                                  {"ChkRechargeable", f.rechargeable},
                                                  {"chkPress2", f.press2},
                                                  {"CheckJestNOx", f.jestNOx},
                                                  {"CheckUSDate", f.usDate},
                                                  {"CheckHum", f.hum},
                                                  {"CheckO2_25", f.o2Range25},
                                                  {"CheckManualZero", f.manualZero},
                                                  {"ChkO2ZeroByCOCal", f.o2ZeroByCOCal},
                                                  {"ChkCOTest", f.coTest},
                                                  {"ChkOENORM", f.onorm},
                                                  {"ChkFixedO2ref", f.fixedO2ref},
                                                  {"chkPressRangeHi", f.pressRangeHi},
                                                  {"chkNewDisplay", f.newDisplay},
                                                  {"CheckPumpOff", f.pumpOff},
                                                  {"CheckPumpHigh", f.pumpHigh},
                                                  {"ChkPumpStop", f.pumpStop}};
    for (const auto& [name, on] : boxes) {
        checks_.value(name)->setChecked(on);
    }
    checks_.value("ChkCOTest")->setEnabled(f.coTestEnabled);
    checks_.value("ChkHiResCO")->setEnabled(f.hiResCOEnabled);
    checks_.value("ChkFixedO2ref")->setEnabled(f.fixedO2refEnabled);
    for (int row = 0; row < 11; ++row) {
        ComboAvrTime_[row]->setCurrentIndex(f.averagingSeconds[row] / 2 - 1);
    }
    for (int i = 1; i <= 2; ++i) {
        Combo2_[i]->setCurrentIndex(f.printout[i] - 1);
    }
    for (int i = 0; i < 3; ++i) {
        SetRadioChecked(Option1_[i], i == f.calibration);
    }
    for (int i = 0; i < 5; ++i) {
        SetRadioChecked(Option2_[i], i == f.coRange);
    }
    ComboVers_->setCurrentIndex(f.menuLanguage);
    cmbBatteryType_->setCurrentIndex(f.battery);
    settingContrast_ = true;
    edits_.value("TxtContrast")->setText(f.contrast);
    Slider1_->setValue(f.contrast.toInt());
    settingContrast_ = false;
}

void frmParameters::showSensors() {
    const AnalyzerSettings& s = session_.Settings;
    const SlotSensorTable slots = LoadSlotSensorData(session_);
    sensorName_[0]->setText(SlotDisplayName(slots[0].listName));
    sensorRange_[0]->setText(checks_.value("CheckO2_25")->isChecked() ? "25%" : "21%");
    const char* const units[] = {"[0.1ppm]", "[1ppm]", "[10ppm]", "[0.001%]"};
    for (int slot = 1; slot <= 3; ++slot) {
        const SlotRangeRecord& r = s.SlotRange[slot];
        const QString unit = r.Code <= 3 ? units[r.Code] : "[]";
        sensorRange_[slot]->setText(QString::number(SlotRangeValue(r)) + " " + unit);
        sensorName_[slot]->setText(SlotDisplayName(slots[slot].listName));
    }
}

MainSettingsForm frmParameters::formFromControls() const {
    MainSettingsForm f = shown_;
    const auto text = [this](const char* name) { return edits_.value(name)->text(); };
    const auto on = [this](const char* name) { return checks_.value(name)->isChecked(); };
    f.ppmCO = text("txtppm2mgCO"), f.ppmNOx = text("txtppm2mgNOx"), f.ppmNO = text("txtppm2mgNO");
    f.ppmNO2 = text("txtppm2mgNO2"), f.ppmSO2 = text("txtppm2mgSO2");
    f.ppmH2S = text("txtppm2mgH2S"), f.serial = text("txtSerial"), f.reportNo = text("TxtProtNo");
    f.backlight = text("TxtBackLight"), f.blOffDelay = text("TxtBlOffDelay");
    f.noInNOx = text("TxtNOinNOx"), f.coSensorLimit = text("TxtCOSensorLimit");
    f.contrast = text("TxtContrast");
    f.hiResTemp = on("ChkHiResTemp"), f.hiResCO = on("ChkHiResCO"), f.hiResNOx = on("ChkHiResNox");
    f.hiResO2 = on("ChkHiResO2"), f.hiResPress = on("ChkHiResPress");
    f.hiResHum = on("ChkHiResHum"), f.hiResTox4 = on("ChkHiResTox4");
    f.calLock = on("ChkCalLock"), f.fastPrinter = on("ChkFastPrinter");
    f.rechargeable = on("ChkRechargeable"), f.press2 = on("chkPress2");
    f.jestNOx = on("CheckJestNOx"), f.usDate = on("CheckUSDate"), f.hum = on("CheckHum");
    f.o2Range25 = on("CheckO2_25"), f.manualZero = on("CheckManualZero");
    f.o2ZeroByCOCal = on("ChkO2ZeroByCOCal"), f.coTest = on("ChkCOTest"), f.onorm = on("ChkOENORM");
    f.fixedO2ref = on("ChkFixedO2ref"), f.pressRangeHi = on("chkPressRangeHi");
    f.newDisplay = on("chkNewDisplay"), f.pumpOff = on("CheckPumpOff");
    f.pumpHigh = on("CheckPumpHigh"), f.pumpStop = on("ChkPumpStop");
    for (int row = 0; row < 11; ++row) {
        const int i = ComboAvrTime_[row]->currentIndex();
        f.averagingSeconds[row] = i < 0 ? -1 : 2 * (i + 1);
    }
    for (int i = 1; i <= 2; ++i) {
        f.printout[i] = Combo2_[i]->currentIndex() < 0 ? -1 : Combo2_[i]->currentIndex() + 1;
    }
    f.calibration = CheckedIndex(Option1_);
    f.coRange = CheckedIndex(Option2_);
    f.menuLanguage = ComboVers_->currentIndex();
    f.languageCount = ComboVers_->count();
    f.battery = cmbBatteryType_->currentIndex();
    return f;
}

void frmParameters::Send() {
    if (!SettingsWriteAllowed(session_, true, askAccessCode)) {
        return;
    }
    const MainSettingsForm form = formFromControls();
    const QString title = session_.Texts["TxtMsg_042"];
    if (const auto failure = ValidateMainSettings(form, layout_, instrument_)) {
        ReportInvalidField(session_, control(failure->control), *failure, title);
        return;
    }
    if (!RunWriteSteps(session_, BatteryWriteSteps(form, instrument_)).ok) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_013"], title, MessageIcon::Critical);
        return;
    }
    if (session_.frontend.ask(session_.Texts["TxtMsg_053"], title, MessageButtons::YesNoCancel,
                              MessageIcon::Exclamation, MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    session_.frontend.setStatus(PanelStatus, session_.Texts["TxtMDIG_044"]);
    session_.frontend.setBusy(true);
    setEnabled(false);
    const WriteOutcome outcome = RunWriteSteps(
        session_, MainSettingsWriteSteps(form, session_.Settings, layout_, instrument_));
    setEnabled(true);
    session_.frontend.setBusy(false);
    if (!outcome.ok) {
        ReportWriteFailure(session_, outcome);
        return;
    }
    session_.frontend.showMessage(session_.Texts["TxtMsg_041"], title, MessageIcon::Information);
    if (ReadSettings(session_)) {
        session_.frontend.setStatus(PanelStatus, session_.Texts["TxtMDIG_043"]);
        fill();
        ShowOffline(session_);
        ShowIdentity(session_);
    }
}

void frmParameters::FactorDefaults() {
    MainSettingsForm f = formFromControls();
    DefaultFactors(f, instrument_);
    showForm(f);
}

void frmParameters::Defaults() {
    MainSettingsForm f = formFromControls();
    for (int contrast : DefaultMainSettings(f, instrument_)) {
        Slider1_->setValue(contrast);  // the slider writes at once
    }
    showForm(f);
}

void frmParameters::SaveBattery() {
    if (!RunWriteSteps(session_, BatterySaveSteps(cmbBatteryType_->currentIndex())).ok) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_013"], session_.Texts["TxtMsg_010"],
                                      MessageIcon::Critical);
    }
}

void frmParameters::onSlider(int value) {
    if (settingContrast_) {
        return;
    }
    if (!SaveContrast(session_, value)) {
        return;
    }
    settingContrast_ = true;
    edits_.value("TxtContrast")->setText(QString::number(value));
    settingContrast_ = false;
}

void frmParameters::onContrastText(const QString& text) {
    const ContrastEdit edit = ContrastFromText(text, quint8(session_.Settings.ConfigBlock.at(1)));
    if (edit.slider) {
        Slider1_->setValue(*edit.slider);
    } else if (edit.restore) {
        edits_.value("TxtContrast")->setText(*edit.restore);
    }
}

void frmParameters::onCORange(int i) {
    const AnalyzerSettings& s = session_.Settings;
    edits_.value("TxtCOSensorLimit")
        ->setText(FormatCOSensorLimit(s.COSensorLimit, i, shown_.decimalSeparator));
    QCheckBox* hiRes = checks_.value("ChkHiResCO");
    hiRes->setEnabled(i == 0);
    hiRes->setChecked(i == 0 && s.HiResCO);
    if (i != s.CORangeIndex) {
        warnRangeChange();
    }
}

void frmParameters::onOnorm(bool ticked) {
    QCheckBox* fixed = checks_.value("ChkFixedO2ref");
    if (ticked) {
        fixed->setChecked(true);
    }
    fixed->setEnabled(!ticked);
}

void frmParameters::warnRangeChange() {
    session_.frontend.showMessage(session_.Texts["TxtMsg_055"], session_.Texts["TxtMsg_056"],
                                  MessageIcon::Exclamation);
}
