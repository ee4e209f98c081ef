#include "settings/frmParamBaroxa.h"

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
#include "instrument/Instrument.h"
#include "lang/Lang.h"
#include "session/Connection.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/LanguageVersions.h"
#include "settings/PressureMeterSettings.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsAccess.h"

namespace {

constexpr int kRows = 8;
const char* const kRowLabels[kRows] = {"T1",     "Tcomp",        "T2",          "PAbs",
                                       "Press*", "Press   (Lo)", "PressX (Hi)", "Ubat"};
// High-resolution boxes: name, averaging row they stand beside, tooltip key.
struct HiRes {
    const char* name;
    int row;
    const char* tooltipKey;
};
const HiRes kHiRes[] = {{"ChkHiResTemp", 0, "TxtPar_048"},
                        {"ChkHiResPress", 4, "TxtPar_043"},
                        {"ChkHiResHum", 7, "Txt_159"}};
const char* const kBatteries[] = {"Li-Ion (built-in) ", "Alkaline (replaceable)",
                                  "NiCd (replaceable)", "NiMH (replaceable)"};
const char* const kBatteryKeys[] = {"TxtPar_071", "TxtPar_072", "TxtPar_073", "TxtPar_074"};

}  // namespace

frmParamBaroxa::frmParamBaroxa(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("frmParamBaroxa");
    askAccessCode = [this] { return frmPassword::AskAccessCode(session_, this); };
    buildControls();
    ComboVers_->addItems(PressureMeterLanguageEntries(session_).value_or(QStringList()));
    fill();
    edits_.value("TxtBackLight")->setEnabled(true);
    applyTexts();
    edits_.value("txtSerial")->setReadOnly(!(session_.FactoryMode && session_.ServiceMode));
    buttons_.value("OKButton")->setEnabled(session_.ServiceMode);
}

QGroupBox* frmParamBaroxa::newGroup(const QString& name, const QString& caption) {
    return MakeNamed(groups_, name, caption, this);
}

QCheckBox* frmParamBaroxa::newCheck(const QString& name, QWidget* parent) {
    return MakeNamed(checks_, name, parent);
}

QLineEdit* frmParamBaroxa::newEdit(const QString& name, QWidget* parent) {
    return MakeNamed(edits_, name, parent);
}

QLabel* frmParamBaroxa::newLabel(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QGroupBox* frmParamBaroxa::buildAveraging() {
    QGroupBox* group = newGroup("fraAveraging", "Averaging && Resolution");
    auto* grid = new QGridLayout(group);
    for (int row = 0; row < kRows; ++row) {
        grid->addWidget(newLabel(QStringLiteral("lblAvr%1").arg(row), kRowLabels[row], group), row,
                        0);
        ComboAvrTime_[row] = new QComboBox(group);
        ComboAvrTime_[row]->setObjectName(AveragingControl(row));
        ComboAvrTime_[row]->addItems(AveragingEntries());
        grid->addWidget(ComboAvrTime_[row], row, 1);
        grid->addWidget(newLabel(QStringLiteral("lblSec%1").arg(row), "sec.", group), row, 2);
    }
    for (const HiRes& h : kHiRes) {
        QCheckBox* box = newCheck(h.name, group);
        box->setText("Hi");
        grid->addWidget(box, h.row, 3);
    }
    return group;
}

QGroupBox* frmParamBaroxa::buildCalibration() {
    QGroupBox* group = newGroup("fraCalibration", "Calibration");
    auto* box = new QVBoxLayout(group);
    const char* const captions[] = {"None", "Auto (55H)", "OK (AAH)"};
    for (int i = 0; i < 3; ++i) {
        Option1_[i] = new QRadioButton(captions[i], group);
        Option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        box->addWidget(Option1_[i]);
    }
    QCheckBox* lock = newCheck("ChkCalLock", group);
    lock->setText("Lock Press calibration");
    box->addWidget(lock);
    return group;
}

QGroupBox* frmParamBaroxa::buildPrintout() {
    QGroupBox* group = newGroup("fraPrintout", "Printout format");
    auto* form = new QFormLayout(group);
    for (int i = 1; i <= 2; ++i) {
        Combo2_[i] = new QComboBox(group);
        Combo2_[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        for (int n = 1; n <= 8; ++n) {
            Combo2_[i]->addItem(QString::number(n));
        }
        form->addRow(newLabel(QStringLiteral("lblPrintout%1").arg(i),
                              i == 1 ? "Results:" : "Saved report:", group),
                     Combo2_[i]);
    }
    QCheckBox* fast = newCheck("ChkFastPrinter", group);
    fast->setText("Fast printer");
    form->addRow(fast);
    return group;
}

QGroupBox* frmParamBaroxa::buildBits() {
    QGroupBox* group = newGroup("fraBits", "Bit settings");
    auto* box = new QVBoxLayout(group);
    QCheckBox* usDate = newCheck("CheckUSDate", group);
    usDate->setText("US date");
    QCheckBox* hum = newCheck("CheckHum", group);
    hum->setText("%RH sensor");
    hum->setEnabled(false);
    box->addWidget(usDate);
    box->addWidget(hum);
    return group;
}

QGroupBox* frmParamBaroxa::buildBattery() {
    QGroupBox* group = newGroup("fraBattery", "Battery Type");
    auto* box = new QVBoxLayout(group);
    for (int i = 0; i < 4; ++i) {
        Option2_[i] = new QRadioButton(kBatteries[i], group);
        Option2_[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        box->addWidget(Option2_[i]);
    }
    return group;
}

QGroupBox* frmParamBaroxa::buildNumbers() {
    QGroupBox* group = newGroup("fraNumbers", "Numbers");
    auto* form = new QFormLayout(group);
    Label27_ = newLabel("Label27", QString(), group);
    auto* serialRow = new QHBoxLayout;
    serialRow->addWidget(Label27_);
    serialRow->addWidget(newEdit("txtSerial", group));
    edits_.value("txtSerial")->setMaxLength(8);
    form->addRow(newLabel("lbltxtSerial", "Serial No", group), serialRow);
    const std::pair<const char*, const char*> rows[] = {{"TxtProtNo", "Report #"},
                                                        {"TxtContrast", "Contrast"},
                                                        {"TxtBackLight", "Backlight"},
                                                        {"TxtBlOffDelay", "BackLighting (1..60s)"}};
    for (const auto& [name, caption] : rows) {
        form->addRow(newLabel(QStringLiteral("lbl%1").arg(name), caption, group),
                     newEdit(name, group));
    }
    ComboVers_ = new QComboBox(group);
    ComboVers_->setObjectName("ComboVers");
    form->addRow(newLabel("lblComboVers", "VersionMD", group), ComboVers_);
    connect(edits_.value("TxtContrast"), &QLineEdit::textEdited, this,
            &frmParamBaroxa::onContrastText);
    return group;
}

QGroupBox* frmParamBaroxa::buildContrast() {
    QGroupBox* group = newGroup("fraContrast", "Kontrast");
    auto* row = new QHBoxLayout(group);
    Slider1_ = new QSlider(Qt::Horizontal, group);
    Slider1_->setObjectName("Slider1");
    Slider1_->setRange(0, 63);
    row->addWidget(Slider1_);
    connect(Slider1_, &QSlider::valueChanged, this, &frmParamBaroxa::onSlider);
    return group;
}

void frmParamBaroxa::buildControls() {
    auto* left = new QVBoxLayout;
    left->addWidget(buildAveraging());
    left->addWidget(buildBattery());
    auto* middle = new QVBoxLayout;
    middle->addWidget(buildCalibration());
    middle->addWidget(buildPrintout());
    middle->addWidget(buildBits());
    auto* right = new QVBoxLayout;
    right->addWidget(buildNumbers());
    right->addWidget(buildContrast());
    auto* columns = new QHBoxLayout;
    for (QVBoxLayout* column : {left, middle, right}) {
        columns->addLayout(column);
    }
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> kButtons[] = {
        {"OKButton", "S&end to Analyzer"}, {"cmdDefault", "Default"}, {"CancelButton", "Cl&ose"}};
    for (const auto& [name, caption] : kButtons) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        buttons_.insert(name, button);
        buttons->addWidget(button);
    }
    connect(buttons_.value("OKButton"), &QPushButton::clicked, this, &frmParamBaroxa::Send);
    connect(buttons_.value("cmdDefault"), &QPushButton::clicked, this, &frmParamBaroxa::Defaults);
    connect(buttons_.value("CancelButton"), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

void frmParamBaroxa::applyTexts() {
    TextDictionary& t = session_.Texts;
    const auto text = [&t](const char* key, const QString& fallback) {
        const QString value = t[key];
        return value.isEmpty() ? fallback : value;
    };
    setWindowTitle(text("TxtPar_001", "Analyzer main settings"));
    const std::pair<const char*, const char*> kGroups[] = {
        {"fraCalibration", "TxtMsg_007"}, {"fraPrintout", "TxtPar_002"},
        {"fraBits", "TxtPar_006"},        {"fraNumbers", "TxtPar_030"},
        {"fraBattery", "TxtPar_070"},     {"fraContrast", "TxtPar_054"}};
    for (const auto& [name, key] : kGroups) {
        groups_.value(name)->setTitle(text(key, groups_.value(name)->title()));
    }
    groups_.value("fraAveraging")->setTitle(t["TxtPar_039"] + " && " + t["TxtPar_040"]);
    Option1_[0]->setText(text("TxtPar_005", Option1_[0]->text()));
    Option1_[1]->setText(t["TxtPar_004"] + " (55H)");
    Option1_[2]->setText(t["TxtCol_004"] + " (AAH)");
    for (int i = 0; i < 4; ++i) {
        Option2_[i]->setText(text(kBatteryKeys[i], Option2_[i]->text()));
    }
    const struct {
        const char* name;
        const char* captionKey;
        const char* tooltipKey;
    } kChecks[] = {{"ChkFastPrinter", "TxtPar_009", "TxtPar_011"},
                   {"CheckUSDate", "TxtPar_019", "TxtPar_020"},
                   {"CheckHum", "TxtPar_021", ""},
                   {"ChkCalLock", "TxtPar_075", "TxtPar_076"}};
    for (const auto& c : kChecks) {
        QCheckBox* box = checks_.value(c.name);
        box->setText(text(c.captionKey, box->text()));
        box->setToolTip(*c.tooltipKey ? t[c.tooltipKey] : QString());
    }
    for (const HiRes& h : kHiRes) {
        checks_.value(h.name)->setText(text("TxtPar_042", "Hi"));
        checks_.value(h.name)->setToolTip(t[h.tooltipKey]);
    }
    for (int row = 0; row < kRows; ++row) {
        ComboAvrTime_[row]->setToolTip(t["TxtPar_041"]);
        findChild<QLabel*>(QStringLiteral("lblSec%1").arg(row))
            ->setText(text("TxtPar_051", "sec."));
    }
    const std::pair<const char*, const char*> kTooltips[] = {{"TxtProtNo", "TxtPar_032"},
                                                             {"txtSerial", "TxtPar_034"},
                                                             {"TxtContrast", "TxtPar_035"},
                                                             {"TxtBackLight", "TxtPar_069"},
                                                             {"TxtBlOffDelay", "TxtPar_061"}};
    for (const auto& [name, key] : kTooltips) {
        edits_.value(name)->setToolTip(t[key]);
    }
    const auto label = [this](const char* name) { return findChild<QLabel*>(name); };
    label("lblPrintout1")->setText(text("TxtPar_038", "Results:"));
    label("lblPrintout2")->setText(text("TxtPar_037", "Saved report:"));
    label("lblTxtProtNo")->setText(t["TxtPar_052"] + " #");
    label("lblTxtContrast")->setText(text("TxtPar_054", "Contrast"));
    label("lbltxtSerial")->setText(text("TxtGSen_002", "Serial No"));
    label("lblTxtBlOffDelay")->setText(text("TxtPar_060", "BackLighting (1..60s)"));
    label("lblTxtBackLight")->setText(text("TxtPar_062", "Backlight"));
    label("lblTxtBackLight")->setToolTip(t["TxtPar_063"]);
    label("lblComboVers")->setText(text("TxtPar_065", "VersionMD"));
    ComboVers_->setToolTip(t["TxtPar_066"]);
    buttons_.value("CancelButton")->setText(text("Txt_Close", "Cl&ose"));
    buttons_.value("OKButton")->setText(text("TxtCal_013", "S&end to Analyzer"));
    buttons_.value("cmdDefault")->setText(text("TxtCal_011", "Default"));
}

void frmParamBaroxa::fill() {
    Label27_->setText(session_.Settings.SerialPrefix);
    showForm(FillPressureMeterForm(session_.Settings, ComboVers_->count(),
                                   session_.Lang.strSepDecimental.isEmpty()
                                       ? QStringLiteral(".")
                                       : session_.Lang.strSepDecimental));
}

void frmParamBaroxa::showForm(const MainSettingsForm& f) {
    shown_ = f;
    const std::pair<const char*, const QString*> texts[] = {{"txtSerial", &f.serial},
                                                            {"TxtProtNo", &f.reportNo},
                                                            {"TxtBackLight", &f.backlight},
                                                            {"TxtBlOffDelay", &f.blOffDelay}};
    for (const auto& [name, text] : texts) {
        edits_.value(name)->setText(*text);
    }
    const std::pair<const char*, bool> boxes[] = {{"ChkHiResTemp", f.hiResTemp},
                                                  {"ChkHiResPress", f.hiResPress},
                                                  {"ChkHiResHum", f.hiResHum},
                                                  {"ChkCalLock", f.calLock},
                                                  {"ChkFastPrinter", f.fastPrinter},
                                                  {"CheckUSDate", f.usDate},
                                                  {"CheckHum", f.hum}};
    for (const auto& [name, on] : boxes) {
        checks_.value(name)->setChecked(on);
    }
    for (int row = 0; row < kRows; ++row) {
        ComboAvrTime_[row]->setCurrentIndex(f.averagingSeconds[row] / 2 - 1);
    }
    for (int i = 1; i <= 2; ++i) {
        Combo2_[i]->setCurrentIndex(f.printout[i] - 1);
    }
    for (int i = 0; i < 3; ++i) {
        SetRadioChecked(Option1_[i], i == f.calibration);
    }
    for (int i = 0; i < 4; ++i) {
        SetRadioChecked(Option2_[i], i == f.battery);
    }
    ComboVers_->setCurrentIndex(f.menuLanguage);
    settingContrast_ = true;
    edits_.value("TxtContrast")->setText(f.contrast);
    Slider1_->setValue(f.contrast.toInt());
    settingContrast_ = false;
}

MainSettingsForm frmParamBaroxa::formFromControls() const {
    MainSettingsForm f = shown_;
    const auto text = [this](const char* name) { return edits_.value(name)->text(); };
    const auto on = [this](const char* name) { return checks_.value(name)->isChecked(); };
    f.serial = text("txtSerial"), f.reportNo = text("TxtProtNo");
    f.backlight = text("TxtBackLight"), f.blOffDelay = text("TxtBlOffDelay");
    f.contrast = text("TxtContrast");
    f.hiResTemp = on("ChkHiResTemp"), f.hiResPress = on("ChkHiResPress");
    f.hiResHum = on("ChkHiResHum"), f.calLock = on("ChkCalLock");
    f.fastPrinter = on("ChkFastPrinter"), f.usDate = on("CheckUSDate"), f.hum = on("CheckHum");
    for (int row = 0; row < kRows; ++row) {
        const int i = ComboAvrTime_[row]->currentIndex();
        f.averagingSeconds[row] = i < 0 ? -1 : 2 * (i + 1);
    }
    for (int i = 1; i <= 2; ++i) {
        f.printout[i] = Combo2_[i]->currentIndex() < 0 ? -1 : Combo2_[i]->currentIndex() + 1;
    }
    f.calibration = CheckedIndex(Option1_);
    f.battery = CheckedIndex(Option2_);
    f.menuLanguage = ComboVers_->currentIndex();
    f.languageCount = ComboVers_->count();
    return f;
}

void frmParamBaroxa::Send() {
    if (!SettingsWriteAllowed(session_, true, askAccessCode)) {
        return;
    }
    const QString title = session_.Texts["TxtMsg_042"];
    if (session_.frontend.ask(session_.Texts["TxtMsg_053"], title, MessageButtons::YesNoCancel,
                              MessageIcon::Exclamation, MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    const MainSettingsForm form = formFromControls();
    if (const auto failure = ValidatePressureMeterSettings(form)) {
        ReportInvalidField(session_, findChild<QWidget*>(failure->control), *failure, title);
        return;
    }
    session_.frontend.setStatus(PanelStatus, session_.Texts["TxtMDIG_044"]);
    session_.frontend.setBusy(true);
    setEnabled(false);
    const WriteOutcome outcome =
        RunWriteSteps(session_, PressureMeterWriteSteps(form, session_.Settings));
    session_.frontend.setBusy(false);
    if (!outcome.ok) {
        setEnabled(true);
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
    setEnabled(true);
}

void frmParamBaroxa::Defaults() {
    MainSettingsForm f = formFromControls();
    const int contrast = DefaultPressureMeterSettings(f);
    Slider1_->setValue(contrast);  // the slider writes at once
    showForm(f);
}

void frmParamBaroxa::onSlider(int value) {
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

void frmParamBaroxa::onContrastText(const QString& text) {
    const ContrastEdit edit = ContrastFromText(text, quint8(session_.Settings.ConfigBlock.at(1)));
    if (edit.slider) {
        Slider1_->setValue(*edit.slider);
    } else if (edit.restore) {
        edits_.value("TxtContrast")->setText(*edit.restore);
    }
}
