/*
 * Provides the base of the main settings dialogs: helpers create named controls and register them
 * in one hash per kind, builders assemble the calibration, printout, averaging, serial, language
 * and contrast sections, and finishLayout wires Send, Default, Close and the contrast pair.
 * Settings travel as a MainSettingsForm: fill gets one from the subclass's formFromRecord,
 * showForm pushes it into the controls through member-pointer tables, and formFromControls reads
 * it back on top of shown_. Send asks the subclass for write steps, runs them, then rereads the
 * instrument and refills the window. Before finishLayout, applySharedTexts or showForm runs, the
 * subclass must have created every control those methods look up.
 */
#include "settings/SettingsWindowBase.h"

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
#include "lang/Lang.h"
#include "session/Connection.h"
#include "session/Session.h"
#include "settings/MainSettingsControls.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsAccess.h"

namespace {

// Check boxes that retitleAveraging renames; a window lacking one gets null from checks_ and skips
// it.
const char* const kHiRes[] = {"ChkHiResTemp",  "ChkHiResCO",  "ChkHiResNox", "ChkHiResO2",
                              "ChkHiResPress", "ChkHiResHum", "ChkHiResTox4"};

}  // namespace

SettingsWindowBase::SettingsWindowBase(Session& session, const QString& name, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(name);
    // Send hands this to SettingsWriteAllowed; by default it opens the password dialog over this
    // window.
    askAccessCode = [this] { return frmPassword::AskAccessCode(session_, this); };
}

QWidget* SettingsWindowBase::control(const QString& name) const {
    // Searches all descendants by object name, so it also finds controls kept in no hash, such as
    // labels and combo boxes.
    return findChild<QWidget*>(name);
}

QGroupBox* SettingsWindowBase::newGroup(const QString& name, const QString& caption) {
    return MakeNamed(groups_, name, caption, this);
}

QCheckBox* SettingsWindowBase::newCheck(const QString& name, const QString& caption,
                                        QWidget* parent) {
    return MakeNamed(checks_, name, caption, parent);
}

QLineEdit* SettingsWindowBase::newEdit(const QString& name, QWidget* parent) {
    return MakeNamed(edits_, name, parent);
}

QLabel* SettingsWindowBase::newLabel(const QString& name, const QString& caption, QWidget* parent) {
    // Labels are kept in no hash; they are found later with findChild by name, so each name must
    // be unique in the window.
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* SettingsWindowBase::newButton(const QString& name, const QString& caption,
                                           QWidget* parent) {
    return MakeNamed(buttons_, name, caption, parent);
}

// The row number ties three things together: the combo is named AveragingControl(row) and appended
// to ComboAvrTime_, and its label is lblSec<row>. Rows must be added as 0, 1, 2 and so on, because
// showForm, formFromControls and retitleAveraging pair ComboAvrTime_[row] with lblSec<row> and
// averagingSeconds[row].
void SettingsWindowBase::addAveragingRow(QGridLayout* grid, int row, QLabel* caption) {
    QWidget* group = grid->parentWidget();
    auto* seconds = new QComboBox(group);
    seconds->setObjectName(AveragingControl(row));
    seconds->addItems(AveragingEntries());
    ComboAvrTime_ << seconds;
    grid->addWidget(caption, row, 0);
    grid->addWidget(seconds, row, 1);
    grid->addWidget(newLabel(QStringLiteral("lblSec%1").arg(row), "sec.", group), row, 2);
}

QGroupBox* SettingsWindowBase::buildCalibration(const QString& lockCaption) {
    QGroupBox* group = newGroup("fraCalibration", "Calibration");
    auto* box = new QVBoxLayout(group);
    const char* const captions[] = {"None", "Auto (55H)", "OK (AAH)"};
    // The option index is the calibration value: showForm checks option i when f.calibration is i,
    // and formFromControls reads the checked index back.
    for (int i = 0; i < 3; ++i) {
        Option1_[i] = new QRadioButton(captions[i], group);
        Option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        box->addWidget(Option1_[i]);
    }
    box->addWidget(newCheck("ChkCalLock", lockCaption, group));
    return group;
}

QGroupBox* SettingsWindowBase::buildPrintout(const QString& fastPrinterCaption) {
    QGroupBox* group = newGroup("fraPrintout", "Printout format");
    auto* form = new QFormLayout(group);
    // Only entries 1 and 2 of Combo2_ are created, matching f.printout[1] and f.printout[2]; item
    // n shows the number n, so its index is n - 1.
    for (int i = 1; i <= 2; ++i) {
        Combo2_[i] = new QComboBox(group);
        Combo2_[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        for (int n = 1; n <= 8; ++n) {
            Combo2_[i]->addItem(QString::number(n));
        }
        // These label names, lblPrintout1 and lblPrintout2, are the ones applySharedTexts
        // retitles.
        form->addRow(newLabel(QStringLiteral("lblPrintout%1").arg(i),
                              i == 1 ? "Results:" : "Saved report:", group),
                     Combo2_[i]);
    }
    form->addRow(newCheck("ChkFastPrinter", fastPrinterCaption, group));
    return group;
}

void SettingsWindowBase::addEditRow(QFormLayout* form, const QString& name, const QString& caption,
                                    QWidget* parent) {
    // The label is named "lbl" plus the box's name, e.g. lblTxtBlOffDelay for TxtBlOffDelay, which
    // is how applySharedTexts finds it.
    QLabel* label = newLabel("lbl" + name, caption, parent);
    form->addRow(label, newEdit(name, parent));
}

QHBoxLayout* SettingsWindowBase::newSerialRow(QWidget* parent) {
    // Label27_ starts empty; fill later sets it to the serial prefix from the settings.
    Label27_ = newLabel("Label27", QString(), parent);
    auto* row = new QHBoxLayout;
    row->addWidget(Label27_);
    row->addWidget(newEdit("txtSerial", parent));
    return row;
}

void SettingsWindowBase::addLanguageRow(QFormLayout* form, QWidget* parent) {
    ComboVers_ = new QComboBox(parent);
    ComboVers_->setObjectName("ComboVers");
    form->addRow(newLabel("lblComboVers", "VersionMD", parent), ComboVers_);
}

QSlider* SettingsWindowBase::newContrastSlider(QWidget* parent) {
    Slider1_ = new QSlider(Qt::Horizontal, parent);
    Slider1_->setObjectName("Slider1");
    // The contrast range is 0 to 63, both ends included.
    Slider1_->setRange(0, 63);
    return Slider1_;
}

void SettingsWindowBase::finishLayout(QHBoxLayout* columns, QHBoxLayout* buttons) {
    // Slider1_ and the TxtContrast edit must already exist, because both are connected here; the &
    // in each caption marks the shortcut letter.
    const std::pair<const char*, const char*> kButtons[] = {
        {"OKButton", "S&end to Analyzer"}, {"cmdDefault", "Default"}, {"CancelButton", "Cl&ose"}};
    for (const auto& [name, caption] : kButtons) {
        buttons->addWidget(newButton(name, caption, this));
    }
    connect(buttons_.value("OKButton"), &QPushButton::clicked, this, &SettingsWindowBase::Send);
    connect(buttons_.value("cmdDefault"), &QPushButton::clicked, this,
            &SettingsWindowBase::Defaults);
    connect(buttons_.value("CancelButton"), &QPushButton::clicked, this, &QDialog::reject);
    connect(Slider1_, &QSlider::valueChanged, this, &SettingsWindowBase::onSlider);
    connect(edits_.value("TxtContrast"), &QLineEdit::textEdited, this,
            &SettingsWindowBase::onContrastText);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

QString SettingsWindowBase::textOr(const char* key, const QString& current) const {
    const QString text = session_.Texts[key];
    return text.isEmpty() ? current : text;
}

QString SettingsWindowBase::caption(const char* key, const QString& current) const {
    // Without keepsBuiltInCaptions_, the translation replaces the caption even when it is empty.
    return keepsBuiltInCaptions_ ? textOr(key, current) : session_.Texts[key];
}

void SettingsWindowBase::retitleCheck(const char* name, const char* captionKey,
                                      const char* tooltipKey) {
    QCheckBox* box = checks_.value(name);
    // An empty key leaves that part of the check box unchanged.
    if (*captionKey) {
        box->setText(textOr(captionKey, box->text()));
    }
    if (*tooltipKey) {
        box->setToolTip(textOr(tooltipKey, box->toolTip()));
    }
}

void SettingsWindowBase::applySharedTexts() {
    TextDictionary& t = session_.Texts;
    setWindowTitle(caption("TxtPar_001", "Analyzer main settings"));
    retitleGroups();
    Option1_[0]->setText(caption("TxtPar_005", Option1_[0]->text()));
    // The two calibration captions always take the translation plus a fixed suffix, whatever
    // keepsBuiltInCaptions_ says.
    Option1_[1]->setText(t["TxtPar_004"] + " (55H)");
    Option1_[2]->setText(t["TxtCol_004"] + " (AAH)");
    retitleAveraging();
    const std::pair<const char*, const char*> kLabels[] = {
        {"lblPrintout1", "TxtPar_038"},    {"lblPrintout2", "TxtPar_037"},
        {"lbltxtSerial", "TxtGSen_002"},   {"lblTxtBlOffDelay", "TxtPar_060"},
        {"lblTxtBackLight", "TxtPar_062"}, {"lblComboVers", "TxtPar_065"}};
    for (const auto& [name, key] : kLabels) {
        // Each named label must exist in the window, since the result of findChild is used without
        // a check.
        QLabel* label = findChild<QLabel*>(name);
        label->setText(caption(key, label->text()));
    }
    findChild<QLabel*>("lblTxtProtNo")->setText(t["TxtPar_052"] + " #");
    ComboVers_->setToolTip(t["TxtPar_066"]);
    const std::pair<const char*, const char*> kButtons[] = {
        {"CancelButton", "Txt_Close"}, {"OKButton", "TxtCal_013"}, {"cmdDefault", "TxtCal_011"}};
    for (const auto& [name, key] : kButtons) {
        QPushButton* b = buttons_.value(name);
        b->setText(caption(key, b->text()));
    }
}

// Groups keep their built-in titles where a text is empty, in either window.
void SettingsWindowBase::retitleGroups() {
    const std::pair<const char*, const char*> kGroups[] = {
        {"fraCalibration", "TxtMsg_007"}, {"fraPrintout", "TxtPar_002"},
        {"fraCORange", "TxtPar_003"},     {"fraBits", "TxtPar_006"},
        {"fraFactors", "TxtPar_028"},     {"fraPump", "TxtPar_029"},
        {"fraNumbers", "TxtPar_030"},     {"fraContrast", "TxtPar_054"},
        {"fraSupply", "TxtPar_070"},      {"fraBattery", "TxtPar_070"},
        {"fraSensors", "TxtPar_079"}};
    for (const auto& [name, key] : kGroups) {
        // A group that a window does not create gives null and is skipped; fraAveraging has no
        // such check, so every window must create it.
        if (QGroupBox* g = groups_.value(name)) {
            g->setTitle(textOr(key, g->title()));
        }
    }
    TextDictionary& t = session_.Texts;
    // "&&" shows a literal ampersand in the title, because a single & marks a shortcut.
    groups_.value("fraAveraging")->setTitle(t["TxtPar_039"] + " && " + t["TxtPar_040"]);
}

void SettingsWindowBase::retitleAveraging() {
    for (const char* name : kHiRes) {
        if (QCheckBox* box = checks_.value(name)) {
            box->setText(caption("TxtPar_042", box->text()));
        }
    }
    // Every averaging combo gets the same tooltip, and its lblSec label, found by row, gets the
    // seconds caption.
    for (int row = 0; row < ComboAvrTime_.size(); ++row) {
        ComboAvrTime_[row]->setToolTip(session_.Texts["TxtPar_041"]);
        QLabel* seconds = findChild<QLabel*>(QStringLiteral("lblSec%1").arg(row));
        seconds->setText(caption("TxtPar_051", seconds->text()));
    }
}

void SettingsWindowBase::fill() {
    Label27_->setText(session_.Settings.SerialPrefix);
    // Uses "." as the decimal separator when the language defines none.
    showForm(formFromRecord(session_.Lang.strSepDecimental.isEmpty()
                                ? QStringLiteral(".")
                                : session_.Lang.strSepDecimental));
}

void SettingsWindowBase::showForm(const MainSettingsForm& f) {
    // shown_ keeps the whole form, so formFromControls starts from it and keeps the fields that no
    // control edits.
    shown_ = f;
    for (const FormTextControl& c : MainSettingsTextControls()) {
        // Controls that this window does not have are skipped.
        if (QLineEdit* box = edits_.value(c.control)) {
            box->setText(f.*c.text);
        }
    }
    for (const FormCheckControl& c : MainSettingsCheckControls()) {
        if (QCheckBox* box = checks_.value(c.control)) {
            box->setChecked(f.*c.on);
        }
    }
    for (int row = 0; row < ComboAvrTime_.size(); ++row) {
        ComboAvrTime_[row]->setCurrentIndex(AveragingEntryOf(f.averagingSeconds[row]));
    }
    for (int i = 1; i <= 2; ++i) {
        // A printout value n selects index n - 1; a value of 3 selects the entry "3".
        Combo2_[i]->setCurrentIndex(f.printout[i] - 1);
    }
    for (int i = 0; i < 3; ++i) {
        SetRadioChecked(Option1_[i], i == f.calibration);
    }
    ComboVers_->setCurrentIndex(f.menuLanguage);
    showExtras(f);
    // settingContrast_ makes onSlider ignore this change, so showing a form never writes the
    // contrast to the instrument.
    settingContrast_ = true;
    Slider1_->setValue(f.contrast.toInt());
    settingContrast_ = false;
}

MainSettingsForm SettingsWindowBase::formFromControls() const {
    MainSettingsForm f = shown_;
    for (const FormTextControl& c : MainSettingsTextControls()) {
        if (const QLineEdit* box = edits_.value(c.control)) {
            f.*c.text = box->text();
        }
    }
    for (const FormCheckControl& c : MainSettingsCheckControls()) {
        if (const QCheckBox* box = checks_.value(c.control)) {
            f.*c.on = box->isChecked();
        }
    }
    for (int row = 0; row < ComboAvrTime_.size(); ++row) {
        f.averagingSeconds[row] = AveragingSecondsOf(ComboAvrTime_[row]->currentIndex());
    }
    for (int i = 1; i <= 2; ++i) {
        // -1 when nothing is selected, otherwise the index plus 1, the reverse of showForm: index
        // 2 gives 3.
        f.printout[i] = Combo2_[i]->currentIndex() < 0 ? -1 : Combo2_[i]->currentIndex() + 1;
    }
    f.calibration = CheckedIndex(Option1_);
    f.menuLanguage = ComboVers_->currentIndex();
    f.languageCount = ComboVers_->count();
    readExtras(f);
    return f;
}

bool SettingsWindowBase::confirmed() {
    // Only an explicit Yes counts; No, Cancel and the default answer No all give false.
    return session_.frontend.ask(session_.Texts["TxtMsg_053"], session_.Texts["TxtMsg_042"],
                                 MessageButtons::YesNoCancel, MessageIcon::Exclamation,
                                 MessageAnswer::No) == MessageAnswer::Yes;
}

bool SettingsWindowBase::accepted(const std::optional<FieldFailure>& failure) {
    if (failure) {
        ReportInvalidField(session_, control(failure->control), *failure,
                           session_.Texts["TxtMsg_042"]);
    }
    return !failure;
}

void SettingsWindowBase::Send() {
    // Returns before the controls are read when writing is not allowed.
    if (!SettingsWriteAllowed(session_, true, askAccessCode)) {
        return;
    }
    const MainSettingsForm form = formFromControls();
    // An empty result means the subclass's checks or questions stopped the send.
    if (const auto steps = stepsToWrite(form)) {
        writeAndReread(*steps);
    }
}

void SettingsWindowBase::writeAndReread(const SettingsWriteSteps& steps) {
    session_.frontend.setStatus(PanelStatus, session_.Texts["TxtMDIG_044"]);
    session_.frontend.setBusy(true);
    // The window is disabled during the write so that no second Send or edit can start meanwhile.
    setEnabled(false);
    const WriteOutcome outcome = RunWriteSteps(session_, steps);
    session_.frontend.setBusy(false);
    // Re-enabled at once after a failure or when the window does not wait for the reread;
    // otherwise it stays disabled until after ReadSettings.
    if (!outcome.ok || !disabledUntilReread_) {
        setEnabled(true);
    }
    if (!outcome.ok) {
        ReportWriteFailure(session_, outcome);
        return;
    }
    session_.frontend.showMessage(session_.Texts["TxtMsg_041"], session_.Texts["TxtMsg_042"],
                                  MessageIcon::Information);
    // Only a successful reread refreshes the controls and the offline and identity displays; the
    // window is enabled afterwards either way.
    if (ReadSettings(session_)) {
        session_.frontend.setStatus(PanelStatus, session_.Texts["TxtMDIG_043"]);
        fill();
        ShowOffline(session_);
        ShowIdentity(session_);
    }
    setEnabled(true);
}

void SettingsWindowBase::Defaults() {
    MainSettingsForm f = formFromControls();
    // Each contrast from applyDefaults is set while settingContrast_ is false, so onSlider writes
    // it at once; showForm then sets the final contrast without writing it.
    for (int contrast : applyDefaults(f)) {
        Slider1_->setValue(contrast);  // the slider writes at once
    }
    showForm(f);
}

void SettingsWindowBase::onSlider(int value) {
    if (settingContrast_) {
        return;
    }
    // When the contrast cannot be saved, the text box keeps its old value.
    if (!SaveContrast(session_, value)) {
        return;
    }
    settingContrast_ = true;
    edits_.value("TxtContrast")->setText(QString::number(value));
    settingContrast_ = false;
}

void SettingsWindowBase::onContrastText(const QString& text) {
    // The current contrast comes from the second config block byte. The result either moves the
    // slider, which then saves through onSlider, or gives a text to put back into the box.
    const ContrastEdit edit = ContrastFromText(text, quint8(session_.Settings.ConfigBlock.at(1)));
    if (edit.slider) {
        Slider1_->setValue(*edit.slider);
    } else if (edit.restore) {
        edits_.value("TxtContrast")->setText(*edit.restore);
    }
}
