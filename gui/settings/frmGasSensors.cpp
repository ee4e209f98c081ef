/*
 * Shows and edits what is fitted in four sensor slots, plus a CO range group, and sends the result
 * to the instrument. The constructor builds every widget once, then LoadForm reads the sensor
 * table and session settings, fills the type lists, applies the layout's visibility and copies a
 * GasSensorForm into the widgets through fillSlots. While LoadForm runs, filling_ is set so that
 * combo signals do not write type codes back into the settings. Send turns the widgets back into a
 * form with formFromControls and passes it to SendGasSensors. It reports the outcome through
 * showSendStop and may reread the record and reload. filled_ and filledDates_ keep what was
 * loaded, so that dates the user did not touch go back exactly as stored.
 */
#include "settings/frmGasSensors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/InvalidField.h"
#include "controls/frmPassword.h"
#include "instrument/Capabilities.h"
#include "instrument/Instrument.h"
#include "session/Connection.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/ReadSettings.h"
#include "settings/SettingsAccess.h"
#include "settings/SettingsCodecs.h"

namespace {

// Initial frame titles, indexed by slot; showSlotLabels later replaces each title with the table's
// frame caption.
const char* const kFrameCaptions[] = {"O2", "CO", "X (NO)", "Y (SO2)"};
// Captions of the five CO range options; the position in this array is the value kept in coRange.
const char* const kCORanges[] = {"2000ppm [0.1/1ppm]", "20000ppm [1ppm]", "99000ppm [10ppm]",
                                 "9.900% [0.001%]", "4000ppm [1ppm]"};

// Returns the first non-null checked button and writes its position to index; when none is
// checked, index becomes -1 and nullptr is returned. Null entries, such as options 3 and 4 of slot
// 0, are skipped.
QRadioButton* checkedIn(const std::array<QRadioButton*, 5>& options, int& index) {
    for (index = 0; index < 5; ++index) {
        if (options[index] && options[index]->isChecked()) {
            return options[index];
        }
    }
    index = -1;
    return nullptr;
}

// Radio buttons of one group that may all be cleared.
void clearAll(const std::array<QRadioButton*, 5>& options) {
    for (QRadioButton* option : options) {
        if (option) {
            // An auto-exclusive radio button will not uncheck itself while exclusive, so
            // exclusivity is switched off around setChecked(false) and then restored.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
    }
}

}  // namespace

// buildControls must run before LoadForm, because LoadForm writes into the widgets it creates;
// askAccessCode is set first so that it is never empty.
frmGasSensors::frmGasSensors(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("frmGasSensors");
    // Default prompt used by Send through SettingsWriteAllowed; the dialog is its parent.
    askAccessCode = [this] { return frmPassword::AskAccessCode(session_, this); };
    buildControls();
    LoadForm();
}

// Creates slot i's widgets inside its frame, stores the pointers in slots_[i] and wires its
// signals. Grid rows are 0 type, 1 full name, 2 S/N, 3 month and year, 4 to 7 the four label
// pairs, 8 resistance, and 9 onward the range buttons.
QGroupBox* frmGasSensors::buildSlot(int i) {
    Slot& s = slots_[i];
    s.frame = new QGroupBox(kFrameCaptions[i], this);
    s.frame->setObjectName(QStringLiteral("Frame%1").arg(i));
    auto* grid = new QGridLayout(s.frame);
    s.cboTyp = new QComboBox(s.frame);
    s.cboTyp->setObjectName(QStringLiteral("cboTyp%1").arg(i));
    s.Text2 = new QLineEdit(s.frame);
    s.Text2->setReadOnly(true);
    s.Text1 = new QLineEdit(s.frame);
    s.Text1->setObjectName(QStringLiteral("Text1_%1").arg(i));
    s.txtMonth = new QSpinBox(s.frame);
    s.txtMonth->setRange(1, 12);
    s.txtMonth->setObjectName(QStringLiteral("txtMonth%1").arg(i));
    s.txtYear = new QSpinBox(s.frame);
    // The spinner clamps any year outside these bounds, which is why formFromControls compares
    // against filledDates_ rather than the stored year.
    s.txtYear->setRange(kFirstProductionYear, kLastProductionYear);
    s.txtYear->setObjectName(QStringLiteral("txtYear%1").arg(i));
    for (QLabel** label : {&s.sensMin, &s.sensMax, &s.sensUnitMin, &s.sensUnitMax, &s.nominal,
                           &s.overgas, &s.rangeUnit, &s.overgasUnit, &s.Label24, &s.Label21}) {
        *label = new QLabel(s.frame);
    }
    s.Label21->setObjectName(QStringLiteral("Label21_%1").arg(i));
    s.Label24->setObjectName(QStringLiteral("Label24_%1").arg(i));
    grid->addWidget(s.cboTyp, 0, 0, 1, 4);
    grid->addWidget(s.Text2, 1, 0, 1, 4);
    grid->addWidget(new QLabel("S/N", s.frame), 2, 0);
    grid->addWidget(s.Text1, 2, 1, 1, 3);
    grid->addWidget(s.txtMonth, 3, 1);
    grid->addWidget(s.txtYear, 3, 2, 1, 2);
    const std::pair<const char*, std::pair<QLabel*, QLabel*>> rows[] = {
        {"Sensitivity min:", {s.sensMin, s.sensUnitMin}},
        {"Sensitivity max:", {s.sensMax, s.sensUnitMax}},
        {"Nominal range:", {s.nominal, s.rangeUnit}},
        {"Max overgas:", {s.overgas, s.overgasUnit}},
    };
    // Label rows start below the date row; after the four pairs, row is 8 and is used for the
    // resistance line.
    int row = 4;
    for (const auto& [caption, labels] : rows) {
        grid->addWidget(new QLabel(caption, s.frame), row, 0);
        grid->addWidget(labels.first, row, 1);
        grid->addWidget(labels.second, row++, 2);
    }
    grid->addWidget(s.Label24, row, 0);
    grid->addWidget(s.Label21, row, 1);
    grid->addWidget(new QLabel("ohm", s.frame), row++, 2);
    auto* group = new QButtonGroup(s.frame);
    // Slot 0 gets three range buttons and the others get five; the unused entries stay nullptr,
    // which every later loop over ranges checks for.
    for (int option = 0; option < (i == 0 ? 3 : 5); ++option) {
        s.ranges[option] = new QRadioButton(s.frame);
        s.ranges[option]->setObjectName(QStringLiteral("optRange%1_%2").arg(i).arg(option));
        group->addButton(s.ranges[option]);
        grid->addWidget(s.ranges[option], row + option, 0, 1, 4);
        // The lambda captures the slot and option indexes, so one handler serves every button.
        connect(s.ranges[option], &QRadioButton::clicked, this,
                [this, i, option] { onRangeClicked(i, option); });
    }
    // currentIndexChanged also fires from LoadForm's clear, addItem and setCurrentIndex calls;
    // onTypeChanged uses filling_ to tell those apart from user choices.
    connect(s.cboTyp, &QComboBox::currentIndexChanged, this, [this, i] { onTypeChanged(i); });
    return s.frame;
}

// Places the CO group first, then the four slot frames in one row, with the buttons below. The CO
// options share no QButtonGroup and rely on auto-exclusivity within coGroup_.
void frmGasSensors::buildControls() {
    auto* slotsRow = new QHBoxLayout;
    coGroup_ = new QGroupBox("CO sensor", this);
    coGroup_->setObjectName("fraCOSensor");
    auto* coLayout = new QVBoxLayout(coGroup_);
    for (int i = 0; i < 5; ++i) {
        Option2_[i] = new QRadioButton(kCORanges[i], coGroup_);
        Option2_[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        coLayout->addWidget(Option2_[i]);
    }
    slotsRow->addWidget(coGroup_);
    for (int i = 0; i < 4; ++i) {
        slotsRow->addWidget(buildSlot(i));
    }
    OKButton_ = new QPushButton("Send to analyzer", this);
    OKButton_->setObjectName("OKButton");
    CancelButton_ = new QPushButton("Close", this);
    CancelButton_->setObjectName("CancelButton");
    // The OK button sends; Close only rejects the dialog and writes nothing.
    connect(OKButton_, &QPushButton::clicked, this, &frmGasSensors::Send);
    connect(CancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton_);
    buttons->addWidget(CancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(slotsRow);
    layout->addLayout(buttons);
}

// Called by the constructor and again after Send, so each step fully resets its widgets. filling_
// stays true for the whole run to keep onTypeChanged from writing into the settings.
void frmGasSensors::LoadForm() {
    filling_ = true;
    setWindowTitle(session_.Texts["TxtGSen_007"]);
    // The table is reloaded on every call, so the lists follow the file as it is now.
    table_ = LoadSensorTable(SensorTablePath(session_));
    instrument_ = {session_.instrument, session_.ServiceMode, session_.FactoryMode};
    layout_ = BuildGasSensorLayout(instrument_);
    for (int i = 0; i < 4; ++i) {
        QComboBox* list = slots_[i].cboTyp;
        list->clear();
        // Item data holds the type code, which fillSlots looks up with findData and onTypeChanged
        // reads back.
        for (const TypeEntry& entry : TypeListEntries(table_, i)) {
            list->addItem(entry.name, entry.typeCode);
        }
    }
    coGroup_->setVisible(layout_.coGroupVisible);
    slots_[1].frame->setVisible(layout_.coSlotVisible);
    slots_[3].frame->setVisible(layout_.slot3Visible);
    fillSlots();
    const Slot& s3 = slots_[3];
    // Only the editable parts of slot 3 follow slot3Enabled; its labels stay as they are.
    for (QWidget* w :
         std::initializer_list<QWidget*>{s3.cboTyp, s3.Text1, s3.txtMonth, s3.txtYear}) {
        w->setEnabled(layout_.slot3Enabled);
    }
    // The labels come from the type codes in the session settings, after fillSlots has set the
    // combos.
    for (int i = 0; i < 4; ++i) {
        showSlotLabels(i);
    }
    filling_ = false;
}

// Looks up the labels for the type code stored in the session settings, not the combo's current
// item, so onTypeChanged writes TypeCode before calling this. Both sensitivity units share one
// string, and the nominal and overgas units share rangeUnit.
void frmGasSensors::showSlotLabels(int i) {
    Slot& s = slots_[i];
    const int type = session_.Settings.SensorRecords[i].TypeCode;
    const SlotLabels l = SlotLabelsFor(table_, i, type, session_.instrument);
    s.sensMax->setText(l.sensitivityMax);
    s.sensMin->setText(l.sensitivityMin);
    s.sensUnitMin->setText(l.sensitivityUnit);
    s.sensUnitMax->setText(l.sensitivityUnit);
    s.overgas->setText(l.maxOvergas);
    s.nominal->setText(l.nominalRange);
    s.rangeUnit->setText(l.rangeUnit);
    s.overgasUnit->setText(l.rangeUnit);
    s.frame->setTitle(l.frameCaption);
    s.Text2->setText(l.fullName);
}

// UstawDaneSensorow merges the settings with the table's slot data; the result is kept in filled_
// so that formFromControls can copy back the stored date fields.
void frmGasSensors::fillSlots() {
    filled_ = UstawDaneSensorow(session_.Settings, LoadSlotSensorData(table_, session_.Settings),
                                instrument_);
    const GasSensorForm& form = filled_;
    for (int i = 0; i < 4; ++i) {
        Slot& s = slots_[i];
        const SensorSlotForm& f = form.slots[i];
        s.Text1->setText(f.serial);
        s.txtMonth->setValue(f.month);
        s.txtYear->setValue(f.year);
        // Records the values the spinners actually show after clamping. For example, a stored year
        // below kFirstProductionYear is recorded as kFirstProductionYear, and that pair is later
        // matched to detect an untouched date.
        filledDates_[i] = {s.txtMonth->value(), s.txtYear->value()};
        // Index 0 is set first, so a type code missing from the list leaves the first entry rather
        // than the previous one.
        s.cboTyp->setCurrentIndex(0);
        const int at = s.cboTyp->findData(f.typeCode);
        if (at >= 0) {
            s.cboTyp->setCurrentIndex(at);
        }
        // Cleared first so that no button stays checked when selectedRange is -1 or names no
        // existing button.
        clearAll(s.ranges);
        for (int option = 0; option < 5 && s.ranges[option]; ++option) {
            const QString caption = f.rangeCaptions.value(option);
            s.ranges[option]->setText(caption);
            // An option whose caption is empty is hidden.
            s.ranges[option]->setVisible(!caption.isEmpty());
            s.ranges[option]->setChecked(option == f.selectedRange);
        }
    }
    clearAll(Option2_);
    for (int i = 0; i < 5; ++i) {
        Option2_[i]->setEnabled(form.coRangeEnabled[i]);
        Option2_[i]->setChecked(i == form.coRange);
    }
}

void frmGasSensors::setCOVariant(int variant) {
    const std::array<bool, 5> enabled = CORangeOptionsEnabled(variant);
    int selected = -1;
    // Only the index is needed; the returned button is ignored.
    checkedIn(Option2_, selected);
    for (int i = 0; i < 5; ++i) {
        Option2_[i]->setEnabled(enabled[i]);
    }
    // With variant 0 the current choice is kept even if disabled; otherwise a missing or disabled
    // choice clears the group. For example, with option 2 checked and enabled[2] false under
    // variant 1, nothing stays checked.
    if (variant != 0 && (selected < 0 || !enabled[selected])) {
        clearAll(Option2_);
    }
}

void frmGasSensors::onTypeChanged(int i) {
    Slot& s = slots_[i];
    // This runs before the filling_ check, so the CO options also follow slot 1's type while the
    // form loads.
    if (!Has(session_.instrument, Capability::NamedFirstSensor) && i == 1) {
        // qMax turns the -1 of a cleared combo into variant 0.
        setCOVariant(qMax(0, s.cboTyp->currentIndex()));
    }
    if (filling_ || s.cboTyp->currentIndex() < 0) {
        return;
    }
    // The settings in memory change as soon as a type is picked; the cast to quint8 keeps only the
    // low byte.
    const int type = s.cboTyp->currentData().toInt();
    session_.Settings.SensorRecords[i].TypeCode = quint8(type);
    showSlotLabels(i);
    // Option captions come from table fields 11 to 15; for example, option 2 reads field 13. The
    // checked option is left unchanged.
    for (int option = 0; option < 5 && s.ranges[option]; ++option) {
        const QString caption = table_.field(type, 11 + option);
        s.ranges[option]->setText(caption);
        s.ranges[option]->setVisible(!caption.isEmpty());
    }
}

void frmGasSensors::onRangeClicked(int i, int option) {
    // Slot 0 has no resistance or resolution to show.
    if (i == 0) {
        return;
    }
    Slot& s = slots_[i];
    const QString caption = s.ranges[option]->text();
    s.Label21->setText(caption == QLatin1String("---")
                           ? QStringLiteral("---")
                           : RezystorDlaSensora(s.sensMax->text(), s.sensUnitMax->text(), caption));
    const QString resolution = RangeResolution(caption.toDouble());
    if (!resolution.isEmpty()) {
        s.Label24->setText(resolution);
    }
}

GasSensorForm frmGasSensors::formFromControls() const {
    GasSensorForm form;
    for (int i = 0; i < 4; ++i) {
        const Slot& s = slots_[i];
        SensorSlotForm& f = form.slots[i];
        f.serial = s.Text1->text();
        // Stored date fields come from what was loaded, not from the widgets.
        f.storedDateCode = filled_.slots[i].storedDateCode;
        f.storedMonth = filled_.slots[i].storedMonth;
        f.storedYear = filled_.slots[i].storedYear;
        // The spinners cannot show every stored date (none stored shows today).
        const bool untouched =
            filledDates_[i] == std::pair(s.txtMonth->value(), s.txtYear->value());
        // The date counts as untouched only when both spinners still match what they showed after
        // loading; then the stored month and year go back. Otherwise both values come from the
        // spinners. For example, a load of (5, 2020) with the month changed to 6 sends 6 and 2020.
        f.month = untouched ? f.storedMonth : s.txtMonth->value();
        f.year = untouched ? f.storedYear : s.txtYear->value();
        // The first list entry counts as no type and sends 0, whatever its item data is.
        f.typeCode = s.cboTyp->currentIndex() > 0 ? s.cboTyp->currentData().toInt() : 0;
        for (int option = 0; option < 5; ++option) {
            // Five captions are always appended, empty ones for missing buttons, so every slot has
            // exactly five entries.
            f.rangeCaptions << (s.ranges[option] ? s.ranges[option]->text() : QString());
        }
        checkedIn(s.ranges, f.selectedRange);
    }
    checkedIn(Option2_, form.coRange);
    // The enabled state of the CO options is not read back; coRange is -1 when none is checked.
    form.coRangeEnabled = {};
    return form;
}

// Shows one message per stop reason, all under the title TxtMsg_042.
void frmGasSensors::showSendStop(const SensorSendResult& result) {
    const QString title = session_.Texts["TxtMsg_042"];
    switch (result.stop) {
        case SensorSendStop::NoCORange: {
            // The first enabled CO option is marked as the field to fix; nullptr is passed when
            // all of them are disabled.
            const auto usable = std::find_if(Option2_.begin(), Option2_.end(),
                                             [](QRadioButton* o) { return o->isEnabled(); });
            ReportInvalidField(session_, usable == Option2_.end() ? nullptr : *usable, title);
            break;
        }
        case SensorSendStop::BadSerial: {
            // Every slot has its "S/N" box: the frame tells which one it is.
            const Slot& s = slots_[result.slot];
            // The range 0 to kMaxSensorSerial is passed to the report, and the frame title is put
            // before the field's caption to name the slot.
            ReportInvalidField(session_, s.Text1, title, std::pair(0.0, kMaxSensorSerial),
                               s.frame->title() + " " + FieldCaption(s.Text1));
            break;
        }
        case SensorSendStop::BadDate:
            session_.frontend.showMessage(
                session_.Texts["TxtSet_002"].arg(slots_[result.slot].frame->title()), title,
                MessageIcon::Critical);
            break;
        case SensorSendStop::NoO2Range:
        case SensorSendStop::BadRange:
            session_.frontend.showMessage(
                session_.Texts["TxtMsg_013"] + " " + slots_[result.slot].frame->title(), title,
                MessageIcon::Exclamation);
            break;
        case SensorSendStop::WriteFailed:
            ReportWriteFailure(session_, result.write);
            break;
        // None means the write went through, so an information message is shown.
        case SensorSendStop::None:
            session_.frontend.showMessage(session_.Texts["TxtMsg_041"], title,
                                          MessageIcon::Information);
            break;
    }
}

void frmGasSensors::Send() {
    // This may prompt through askAccessCode; if it is refused, nothing is sent and the widgets
    // keep their values.
    if (!SettingsWriteAllowed(session_, false, askAccessCode)) {
        return;
    }
    const SensorSendResult result = SendGasSensors(session_, formFromControls(), layout_);
    showSendStop(result);
    // After these two stops, the form is reloaded from the session settings.
    if (result.stop == SensorSendStop::NoCORange || result.stop == SensorSendStop::BadSerial) {
        LoadForm();
        return;
    }
    // Checks that stop before writing, and writes that fail, keep what the user typed.
    const bool wrote = result.stop == SensorSendStop::None ||
                       result.stop == SensorSendStop::NoO2Range ||
                       result.stop == SensorSendStop::BadRange;
    // NoO2Range and BadRange are counted as written along with None; only then is the record
    // reread, and if that reread fails the form is left as it is.
    if (!wrote || !ReadSettings(session_)) {
        return;
    }
    // After a successful reread, the status, offline and identity views are refreshed and the form
    // shows the new record.
    session_.frontend.setStatus(PanelStatus, session_.Texts["TxtMDIG_043"]);
    ShowOffline(session_);
    ShowIdentity(session_);
    LoadForm();
}
