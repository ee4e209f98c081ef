/*
 * Builds the main-settings window of a pressure meter on top of SettingsWindowBase. The
 * constructor lays out three columns of groups, loads the language list, shows the record with
 * fill, and then localises the captions with applyTexts. The base class drives the rest through
 * the overrides: formFromRecord builds a form from the session settings, and showExtras and
 * readExtras move the battery choice between the form and the radio buttons. stepsToWrite asks,
 * validates and produces the write steps, and applyDefaults resets the form. Controls are created
 * by name through base helpers and found again through edits_, checks_ and buttons_.
 */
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
#include <QVBoxLayout>

#include "controls/RadioButtons.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/LanguageVersions.h"
#include "settings/PressureMeterSettings.h"

namespace {

constexpr int kRows = 8;
// One averaging row per entry; the row index also names each label as lblAvr0 to lblAvr7.
const char* const kRowLabels[kRows] = {"T1",     "Tcomp",        "T2",          "PAbs",
                                       "Press*", "Press   (Lo)", "PressX (Hi)", "Ubat"};
// High-resolution boxes: name, averaging row they stand beside, tooltip key.
struct HiRes {
    const char* name;
    int row;
    const char* tooltipKey;
};
// The row numbers place each "Hi" box beside T1 (row 0), Press* (row 4) and Ubat (row 7).
const HiRes kHiRes[] = {{"ChkHiResTemp", 0, "TxtPar_048"},
                        {"ChkHiResPress", 4, "TxtPar_043"},
                        {"ChkHiResHum", 7, "Txt_159"}};
// The position of each entry is the value of f.battery; kBatteryKeys holds the localised captions
// in the same order.
const char* const kBatteries[] = {"Li-Ion (built-in) ", "Alkaline (replaceable)",
                                  "NiCd (replaceable)", "NiMH (replaceable)"};
const char* const kBatteryKeys[] = {"TxtPar_071", "TxtPar_072", "TxtPar_073", "TxtPar_074"};

}  // namespace

frmParamBaroxa::frmParamBaroxa(Session& session, QWidget* parent)
    : SettingsWindowBase(session, "frmParamBaroxa", parent) {
    // Both flags are set before buildControls and fill run.
    keepsBuiltInCaptions_ = true;
    disabledUntilReread_ = true;
    buildControls();
    // With no language entries, value_or leaves the combo empty; its count is passed on to
    // FillPressureMeterForm.
    ComboVers_->addItems(PressureMeterLanguageEntries(session_).value_or(QStringList()));
    fill();
    // Done after fill, so the backlight edit ends up enabled whatever fill set.
    edits_.value("TxtBackLight")->setEnabled(true);
    applyTexts();
    // The serial can be edited only when factory and service mode are both on.
    edits_.value("txtSerial")->setReadOnly(!(session_.FactoryMode && session_.ServiceMode));
    // Sending is possible only in service mode.
    buttons_.value("OKButton")->setEnabled(session_.ServiceMode);
}

QGroupBox* frmParamBaroxa::buildAveraging() {
    QGroupBox* group = newGroup("fraAveraging", "Averaging && Resolution");
    auto* grid = new QGridLayout(group);
    for (int row = 0; row < kRows; ++row) {
        addAveragingRow(grid, row,
                        newLabel(QStringLiteral("lblAvr%1").arg(row), kRowLabels[row], group));
    }
    for (const HiRes& h : kHiRes) {
        // Each "Hi" box goes into column 3 of its averaging row.
        grid->addWidget(newCheck(h.name, "Hi", group), h.row, 3);
    }
    return group;
}

QGroupBox* frmParamBaroxa::buildBits() {
    QGroupBox* group = newGroup("fraBits", "Bit settings");
    auto* box = new QVBoxLayout(group);
    QCheckBox* usDate = newCheck("CheckUSDate", "US date", group);
    QCheckBox* hum = newCheck("CheckHum", "%RH sensor", group);
    // The %RH box only shows the record's value and cannot be changed here.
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
    QHBoxLayout* serialRow = newSerialRow(group);
    // The serial edit made by newSerialRow is found by name and limited to 8 characters.
    edits_.value("txtSerial")->setMaxLength(8);
    form->addRow(newLabel("lbltxtSerial", "Serial No", group), serialRow);
    const std::pair<const char*, const char*> rows[] = {{"TxtProtNo", "Report #"},
                                                        {"TxtContrast", "Contrast"},
                                                        {"TxtBackLight", "Backlight"},
                                                        {"TxtBlOffDelay", "BackLighting (1..60s)"}};
    for (const auto& [name, caption] : rows) {
        addEditRow(form, name, caption, group);
    }
    addLanguageRow(form, group);
    return group;
}

QGroupBox* frmParamBaroxa::buildContrast() {
    QGroupBox* group = newGroup("fraContrast", "Kontrast");
    auto* row = new QHBoxLayout(group);
    row->addWidget(newContrastSlider(group));
    return group;
}

void frmParamBaroxa::buildControls() {
    auto* left = new QVBoxLayout;
    left->addWidget(buildAveraging());
    left->addWidget(buildBattery());
    auto* middle = new QVBoxLayout;
    middle->addWidget(buildCalibration("Lock Press calibration"));
    middle->addWidget(buildPrintout("Fast printer"));
    middle->addWidget(buildBits());
    auto* right = new QVBoxLayout;
    right->addWidget(buildNumbers());
    right->addWidget(buildContrast());
    auto* columns = new QHBoxLayout;
    for (QVBoxLayout* column : {left, middle, right}) {
        columns->addLayout(column);
    }
    finishLayout(columns, new QHBoxLayout);
}

void frmParamBaroxa::applyTexts() {
    applySharedTexts();
    TextDictionary& t = session_.Texts;
    for (int i = 0; i < 4; ++i) {
        // The built-in caption is passed to textOr as the fallback for each battery key.
        Option2_[i]->setText(textOr(kBatteryKeys[i], Option2_[i]->text()));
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
        retitleCheck(c.name, c.captionKey, c.tooltipKey);
    }
    for (const HiRes& h : kHiRes) {
        // An empty caption key leaves the "Hi" caption and sets only the tooltip.
        retitleCheck(h.name, "", h.tooltipKey);
    }
    const std::pair<const char*, const char*> kTooltips[] = {{"TxtProtNo", "TxtPar_032"},
                                                             {"txtSerial", "TxtPar_034"},
                                                             {"TxtContrast", "TxtPar_035"},
                                                             {"TxtBackLight", "TxtPar_069"},
                                                             {"TxtBlOffDelay", "TxtPar_061"}};
    for (const auto& [name, key] : kTooltips) {
        edits_.value(name)->setToolTip(t[key]);
    }
    QLabel* contrast = findChild<QLabel*>("lblTxtContrast");
    // The current label text is passed to textOr as the fallback.
    contrast->setText(textOr("TxtPar_054", contrast->text()));
    findChild<QLabel*>("lblTxtBackLight")->setToolTip(t["TxtPar_063"]);
}

MainSettingsForm frmParamBaroxa::formFromRecord(const QString& decimalSeparator) const {
    return FillPressureMeterForm(session_.Settings, ComboVers_->count(), decimalSeparator);
}

void frmParamBaroxa::showExtras(const MainSettingsForm& f) {
    for (int i = 0; i < 4; ++i) {
        // When f.battery lies outside 0 to 3, every battery button is given false.
        SetRadioChecked(Option2_[i], i == f.battery);
    }
}

void frmParamBaroxa::readExtras(MainSettingsForm& f) const {
    f.battery = CheckedIndex(Option2_);
}

// The question comes before the checks here.
std::optional<SettingsWriteSteps> frmParamBaroxa::stepsToWrite(const MainSettingsForm& form) {
    // Short-circuiting means a declined question skips validation; std::nullopt means nothing is
    // written.
    if (!confirmed() || !accepted(ValidatePressureMeterSettings(form))) {
        return std::nullopt;
    }
    return PressureMeterWriteSteps(form, session_.Settings);
}

QList<int> frmParamBaroxa::applyDefaults(MainSettingsForm& form) const {
    // The single result of DefaultPressureMeterSettings is returned as a one-element list.
    return {DefaultPressureMeterSettings(form)};
}
