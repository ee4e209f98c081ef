/*
 * Builds the main-settings window of a gas analyzer on top of SettingsWindowBase. Static tables
 * list the check boxes, high-resolution boxes, numeric edits and ppm-to-mg factors; the same names
 * are used to create the controls and later to retitle and find them. The constructor builds the
 * controls, computes a layout from the instrument and the slot sensor names, and applies it. It
 * then loads the languages, localises the captions and calls fill, which shows the record and the
 * sensor summary. The base class calls the overrides to read and write the form. FactorDefaults,
 * SaveBattery and the CO range buttons act at once, outside Send.
 */
#include "settings/frmParameters.h"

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
#include "instrument/Capabilities.h"
#include "instrument/Instrument.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/GasSensors.h"
#include "settings/LanguageVersions.h"
#include "settings/SettingsCodecs.h"

namespace {

// group sends "pump" entries to the pump box and every other entry to the bit box; captionKey and
// tooltipKey may be empty.
struct CheckItem {
    const char* name;
    const char* group;
    const char* caption;
    const char* captionKey;
    const char* tooltipKey;
};

// buildBits skips any name already in checks_, and the left column, with its calibration and
// printout groups, is built before it.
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
// txtSerial is laid out through newSerialRow; the other entries get plain edit rows.
const EditItem kNumbers[] = {
    {"txtSerial", "Serial No", "TxtPar_034"},
    {"TxtProtNo", "Report #", "TxtPar_032"},
    {"TxtBackLight", "Backlight", "TxtPar_036"},
    {"TxtBlOffDelay", "BackLighting (1..60s)", "TxtPar_061"},
    {"TxtNOinNOx", "NO in NOx [%]", "TxtPar_033"},
    {"TxtCOSensorLimit", "CO sensor limit [ppm]", "TxtPar_059"},
};
// Each label is the name without its first nine characters, so "txtppm2mgCO" gets the label "CO".
const char* const kFactors[] = {"txtppm2mgCO",  "txtppm2mgNO",  "txtppm2mgNO2",
                                "txtppm2mgSO2", "txtppm2mgH2S", "txtppm2mgNOx"};
const char* const kCORanges[] = {"2000ppm [0.1/1ppm]", "20000ppm [1ppm]", "99000ppm [10ppm]",
                                 "9.900% [0.001%]", "4000ppm [1ppm]"};
const char* const kBatteryKeys[] = {"TxtPar_071", "TxtPar_072", "TxtPar_073", "TxtPar_074"};

}  // namespace

frmParameters::frmParameters(Session& session, QWidget* parent)
    : SettingsWindowBase(session, "frmParameters", parent) {
    // instrument_ is set first because buildControls, the layout and the form filling all read it.
    instrument_ = {session_.instrument, session_.ServiceMode, session_.FactoryMode};
    buildControls();
    // Display names of the four slots are passed into the layout, which uses them for labels.
    const SlotSensorTable slots = LoadSlotSensorData(session_);
    std::array<QString, 4> names;
    for (int i = 0; i < 4; ++i) {
        names[i] = SlotDisplayName(slots[i].listName);
    }
    layout_ = BuildMainSettingsLayout(instrument_, names);
    // Visibility, enabling and labels from the layout are applied before texts and values are set.
    applyLayout();
    ComboVers_->addItems(MenuLanguageEntries(session_).value_or(QStringList()));
    applyTexts();
    // fill is this class's override, so the serial length and sensor summary are set as well.
    fill();
}

QGroupBox* frmParameters::buildFactors() {
    QGroupBox* group = newGroup("fraFactors", "ppm to mg factor");
    auto* form = new QFormLayout(group);
    for (const char* name : kFactors) {
        auto* label = new QLabel(QString(name).mid(9), group);
        form->addRow(label, newEdit(name, group));
        if (QString(name) == QLatin1String("txtppm2mgNOx")) {
            // The NOx label is kept so that applyLayout can give it layout_.lastFactorLabel.
            lastFactorLabel_ = label;
        }
    }
    QPushButton* button = newButton("cmdDefault1", "Default", group);
    // Default resets only the factors, through FactorDefaults.
    connect(button, &QPushButton::clicked, this, &frmParameters::FactorDefaults);
    form->addRow(button);
    return group;
}

QGroupBox* frmParameters::buildAveraging() {
    QGroupBox* group = newGroup("fraAveraging", "Averaging && Resolution");
    auto* grid = new QGridLayout(group);
    // Eleven averaging rows; their label texts come later from layout_.averagingLabels.
    for (int row = 0; row < 11; ++row) {
        avrLabels_[row] = new QLabel(group);
        addAveragingRow(grid, row, avrLabels_[row]);
    }
    int row = 0;
    // The high-resolution boxes take rows 0 to 6 of column 3, in table order.
    for (const auto& [name, tooltip] : kHiRes) {
        grid->addWidget(newCheck(name, "Hi", group), row++, 3);
    }
    return group;
}

// The printout format sits inside the calibration group.
QGroupBox* frmParameters::buildCalibrationAndPrintout() {
    // Empty captions are passed for both base groups, and the printout group is added to the
    // calibration group's own layout.
    QGroupBox* group = buildCalibration("");
    group->layout()->addWidget(buildPrintout(""));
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
        // fromUtf8 keeps the non-ASCII captions in the table intact.
        QCheckBox* box = newCheck(item.name, QString::fromUtf8(item.caption), inPump ? pump : bits);
        (inPump ? pumpLayout : bitsLayout)->addWidget(box);
    }
    // The %RH box only shows the record's value.
    checks_.value("CheckHum")->setEnabled(false);
    connect(checks_.value("ChkOENORM"), &QCheckBox::clicked, this, &frmParameters::onOnorm);
    connect(checks_.value("chkPressRangeHi"), &QCheckBox::clicked, this,
            &frmParameters::warnRangeChange);
    // The pump group is nested at the bottom of the bit settings group.
    bitsLayout->addWidget(pump);
    return bits;
}

QGroupBox* frmParameters::buildNumbers() {
    QGroupBox* group = newGroup("fraNumbers", "Numbers");
    auto* form = new QFormLayout(group);
    for (const EditItem& item : kNumbers) {
        if (QString(item.name) == QLatin1String("txtSerial")) {
            QLabel* label = newLabel(QStringLiteral("lbl%1").arg(item.name), item.label, group);
            form->addRow(label, newSerialRow(group));
        } else {
            addEditRow(form, item.name, item.label, group);
        }
    }
    addLanguageRow(form, group);
    return group;
}

QGroupBox* frmParameters::buildCORange() {
    QGroupBox* group = newGroup("fraCORange", "CO sensor range");
    auto* box = new QVBoxLayout(group);
    for (int i = 0; i < 5; ++i) {
        Option2_[i] = new QRadioButton(kCORanges[i], group);
        Option2_[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        box->addWidget(Option2_[i]);
        // Each CO range button passes its own index to onCORange.
        connect(Option2_[i], &QRadioButton::clicked, this, [this, i] { onCORange(i); });
    }
    return group;
}

QGroupBox* frmParameters::buildContrastAndSupply() {
    QGroupBox* contrast = newGroup("fraContrast", "Kontrast");
    auto* row = new QHBoxLayout(contrast);
    row->addWidget(newContrastSlider(contrast));
    row->addWidget(newEdit("TxtContrast", contrast));
    QGroupBox* supply = newGroup("fraSupply", "Supply");
    auto* supplyRow = new QHBoxLayout(supply);
    // The battery list stays empty unless applyLayout fills it for a QB70p.
    cmbBatteryType_ = new QComboBox(supply);
    cmbBatteryType_->setObjectName("cmbBatteryType");
    QPushButton* save = newButton("cmdBatterySave", "Save", supply);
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
        // The stretch keeps each column's groups packed at the top.
        column->addStretch(1);
        columns->addLayout(column);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buildContrastAndSupply());
    finishLayout(columns, buttons);
}

void frmParameters::applyLayout() {
    // States are keyed by control name; a name that control() cannot find is skipped.
    for (auto it = layout_.states.begin(); it != layout_.states.end(); ++it) {
        if (QWidget* w = control(it.key())) {
            w->setVisible(it.value().visible);
            w->setEnabled(it.value().enabled);
        }
    }
    for (int row = 0; row < 11; ++row) {
        const bool visible = layout_.visible(AveragingControl(row));
        avrLabels_[row]->setVisible(visible);
        // The matching seconds label is hidden together with each averaging row.
        findChild<QLabel*>(QStringLiteral("lblSec%1").arg(row))->setVisible(visible);
        avrLabels_[row]->setText(layout_.averagingLabels.value(row));
    }
    lastFactorLabel_->setText(layout_.lastFactorLabel);
    // The layout's enabled flag for txtSerial becomes read-only, and the widget is re-enabled
    // after the loop above may have disabled it.
    edits_.value("txtSerial")->setReadOnly(!layout_.enabled("txtSerial"));
    edits_.value("txtSerial")->setEnabled(true);
    // Only a QB70p gets battery entries; otherwise the combo stays empty and its index is -1.
    if (IsQB70p(instrument_)) {
        for (const char* key : kBatteryKeys) {
            cmbBatteryType_->addItem(session_.Texts[key]);
        }
    }
}

void frmParameters::applyTexts() {
    applySharedTexts();
    TextDictionary& t = session_.Texts;
    for (const CheckItem& item : kChecks) {
        retitleCheck(item.name, item.captionKey, item.tooltipKey);
    }
    QCheckBox* lock = checks_.value("ChkCalLock");
    // With NamedFirstSensor, a lock caption containing "CO/" has "CO/NOx/" replaced with "Gas/".
    if (Has(session_.instrument, Capability::NamedFirstSensor) && lock->text().contains("CO/")) {
        lock->setText(lock->text().replace("CO/NOx/", "Gas/"));
    }
    for (const auto& [name, tooltip] : kHiRes) {
        retitleCheck(name, "", tooltip);
    }
    // Averaging row 6 takes TxtCal_014 unless that text is empty or the model is Plus.
    if (!t["TxtCal_014"].isEmpty() && ModelOf(instrument_) != SettingsModel::Plus) {
        avrLabels_[6]->setText(t["TxtCal_014"]);
    }
    for (const EditItem& item : kNumbers) {
        edits_.value(item.name)->setToolTip(t[item.tooltipKey]);
    }
    edits_.value("txtppm2mgCO")->setToolTip(t["TxtPar_031"]);
    edits_.value("txtppm2mgNOx")->setToolTip(t["TxtPar_031"]);
    edits_.value("TxtContrast")->setToolTip(t["TxtPar_035"]);
    // The NO-in-NOx label is built around the localised connecting word.
    findChild<QLabel*>("lblTxtNOinNOx")->setText("NO " + t["TxtPar_053"] + " NOx [%]");
    findChild<QLabel*>("lblTxtCOSensorLimit")->setText(t["TxtGSen_006"]);
    buttons_.value("cmdDefault1")->setText(t["TxtCal_011"]);
    buttons_.value("cmdBatterySave")->setText(t["Txt_Save"]);
}

void frmParameters::fill() {
    // With LongSerialEntry the serial takes up to 10 characters and Label27_ is hidden; otherwise
    // it takes 8.
    const bool longSerial = Has(session_.instrument, Capability::LongSerialEntry);
    Label27_->setVisible(!longSerial);
    edits_.value("txtSerial")->setMaxLength(longSerial ? 10 : 8);
    SettingsWindowBase::fill();
    // Runs after the base fill, so the O2 range reads the CheckO2_25 state the record just set.
    showSensors();
}

MainSettingsForm frmParameters::formFromRecord(const QString& decimalSeparator) const {
    return FillMainSettingsForm(session_.Settings, instrument_, ComboVers_->count(),
                                decimalSeparator);
}

void frmParameters::showExtras(const MainSettingsForm& f) {
    checks_.value("ChkCOTest")->setEnabled(f.coTestEnabled);
    checks_.value("ChkHiResCO")->setEnabled(f.hiResCOEnabled);
    checks_.value("ChkFixedO2ref")->setEnabled(f.fixedO2refEnabled);
    for (int i = 0; i < 5; ++i) {
        SetRadioChecked(Option2_[i], i == f.coRange);
    }
    cmbBatteryType_->setCurrentIndex(f.battery);
}

void frmParameters::readExtras(MainSettingsForm& f) const {
    f.coRange = CheckedIndex(Option2_);
    f.battery = cmbBatteryType_->currentIndex();
}

void frmParameters::showSensors() {
    const AnalyzerSettings& s = session_.Settings;
    const SlotSensorTable slots = LoadSlotSensorData(session_);
    sensorName_[0]->setText(SlotDisplayName(slots[0].listName));
    // O2 range shows "25%" when the 25% box is ticked and "21%" otherwise.
    sensorRange_[0]->setText(checks_.value("CheckO2_25")->isChecked() ? "25%" : "21%");
    const char* const units[] = {"[0.1ppm]", "[1ppm]", "[10ppm]", "[0.001%]"};
    for (int slot = 1; slot <= 3; ++slot) {
        const SlotRangeRecord& r = s.SlotRange[slot];
        // Codes 0 to 3 pick a resolution unit, for example Code 1 gives "[1ppm]"; higher codes
        // show "[]".
        const QString unit = r.Code <= 3 ? units[r.Code] : "[]";
        sensorRange_[slot]->setText(QString::number(SlotRangeValue(r)) + " " + unit);
        sensorName_[slot]->setText(SlotDisplayName(slots[slot].listName));
    }
}

// Checks, writes the battery type where it goes before the question, then asks.
std::optional<SettingsWriteSteps> frmParameters::stepsToWrite(const MainSettingsForm& form) {
    // A rejected check stops before anything is written.
    if (!accepted(ValidateMainSettings(form, layout_, instrument_))) {
        return std::nullopt;
    }
    // The battery steps run before the question, so they are written even if the user then
    // declines; a failure shows TxtMsg_013 and stops.
    if (!RunWriteSteps(session_, BatteryWriteSteps(form, instrument_)).ok) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_013"], session_.Texts["TxtMsg_042"],
                                      MessageIcon::Critical);
        return std::nullopt;
    }
    if (!confirmed()) {
        return std::nullopt;
    }
    return MainSettingsWriteSteps(form, session_.Settings, layout_, instrument_);
}

QList<int> frmParameters::applyDefaults(MainSettingsForm& form) const {
    return DefaultMainSettings(form, instrument_);
}

void frmParameters::FactorDefaults() {
    // The controls are read into a form, only the factors are reset, and the form is shown again,
    // so other unsaved edits stay.
    MainSettingsForm f = formFromControls();
    DefaultFactors(f, instrument_);
    showForm(f);
}

void frmParameters::SaveBattery() {
    // Writes the chosen battery index at once, without the main write; only a failure is reported.
    if (!RunWriteSteps(session_, BatterySaveSteps(cmbBatteryType_->currentIndex())).ok) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_013"], session_.Texts["TxtMsg_010"],
                                      MessageIcon::Critical);
    }
}

void frmParameters::onCORange(int i) {
    const AnalyzerSettings& s = session_.Settings;
    // The CO limit is reformatted for range i with the decimal separator of the form now shown.
    edits_.value("TxtCOSensorLimit")
        ->setText(FormatCOSensorLimit(s.COSensorLimit, i, shown_.decimalSeparator));
    QCheckBox* hiRes = checks_.value("ChkHiResCO");
    // High-resolution CO is offered only for range 0, and is ticked there only when the record has
    // HiResCO set.
    hiRes->setEnabled(i == 0);
    hiRes->setChecked(i == 0 && s.HiResCO);
    // The warning appears only when the clicked range differs from the one in the record.
    if (i != s.CORangeIndex) {
        warnRangeChange();
    }
}

void frmParameters::onOnorm(bool ticked) {
    QCheckBox* fixed = checks_.value("ChkFixedO2ref");
    if (ticked) {
        // Ticking ÖNORM forces the fixed O2 reference on and locks it; unticking unlocks it but
        // leaves it ticked.
        fixed->setChecked(true);
    }
    fixed->setEnabled(!ticked);
}

void frmParameters::warnRangeChange() {
    // Shared warning shown both on a CO range change and on a chkPressRangeHi click.
    session_.frontend.showMessage(session_.Texts["TxtMsg_055"], session_.Texts["TxtMsg_056"],
                                  MessageIcon::Exclamation);
}
