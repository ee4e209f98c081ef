/*
 * Lays out the calibration window for the instrument kinds with kAdcChannels channels. Rows and
 * channels are labelled by kind and capabilities, and rows a kind does not use are hidden or
 * disabled. Its hooks set button states from live state, service mode and capabilities, map Catch
 * indices through per-kind tables, and report failed zero writes. CalculatePressResHi derives a
 * ResHi value from the current boxes and, once the user agrees, writes it and reloads the record.
 */
#include "calibration/frmCalibration.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "instrument/Capabilities.h"
#include "session/Session.h"

namespace {

bool plus(const CalibrationContext& c) {
    return c.kind == InstrumentKind::QB70p;
}

}  // namespace

frmCalibration::frmCalibration(Session& session, QWidget* parent)
    : CalibrationWindow(session, kAdcChannels, parent) {
    const bool qb70 = context_.kind == InstrumentKind::QB70;
    const QStringList labels = channelLabels();
    auto* left = new QVBoxLayout;
    // Catch indices follow the plus instruments' channel numbers. No row uses 0 or 5 and the
    // humidity rows take none, so CmdCatch_ has gaps.
    left->addWidget(addGroup("TxtCal_007", "Calibration: Temperature channels",
                             {{qb70 ? "0. Tamb" : "8. Tamb", "TambRef", "ohm", "TambRefSig", 8},
                              {qb70 ? "1. Tint" : "10. Tint", "TintRef", "ohm", "TintRefSig", 10},
                              {qb70 ? "2. Tgas" : "2. TH", "TgasRef", "mV", "TgasRefSig", 2},
                              {"1. Tcomp", "TcompRef", "ohm", "TcompRefSig", 1}}));
    gasGroup_ = addGroup(
        "TxtCal_016", "Calibration: Gas channels",
        {{"3. NOx", "NOxRef", "ppm", "NOxRefSig", 3}, {"4. CO", "CORef", "ppm", "CORefSig", 4}});
    left->addWidget(gasGroup_);
    rhGroup_ = addGroup("TxtCal_015", "Calibration: RH channel",
                        {{"RH1", "Rh1Ref", "%", "Rh1RefSig"}, {"RH2", "Rh2Ref", "%", "Rh2RefSig"}});
    left->addWidget(rhGroup_);
    left->addWidget(
        addGroup("TxtCal_006", "Calibration: Pressure channel",
                 {{"6. " + text("TxtCal_014", "Press"), "PressRef", "hPa", "PressRefSig", 6},
                  {"9. PressX", "PressXRef", "Pa", "PressXRefSig", 9},
                  {"11. ResHi", "ResHiRef", "Pa", "ResHiRefSig", 11}}));
    left->addWidget(addGroup("TxtCal_003", "Calibration: Battery Voltage",
                             {{"7. Ubat", "UbatRef", "V", "UbatRefSig", 7}}));
    auto* column = new QVBoxLayout;
    buildButtons(column);
    btnCalPressResHi_ = new QPushButton(text("TxtCal_019", "Calculate Press ResHi"), this);
    btnCalPressResHi_->setAutoDefault(false);
    // Index 3 places the button after Send and before the live toggle.
    column->insertWidget(3, btnCalPressResHi_);
    connect(btnCalPressResHi_, &QPushButton::clicked, this, &frmCalibration::CalculatePressResHi);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(buildZeroGroup(labels));
    layout->addLayout(column);

    // On the plus kind the gas and humidity rows stay disabled, and the NOx and CO Catch buttons
    // are hidden. The gas group is also hidden when the instrument names its first sensors.
    if (plus(context_)) {
        rhGroup_->setEnabled(false);
        gasGroup_->setEnabled(false);
        gasGroup_->setVisible(!Has(session_.instrument, Capability::NamedFirstSensor));
        CmdCatch_[3]->hide();
        CmdCatch_[4]->hide();
    }
    if (qb70) {
        // Rows this family has no memory for; its ResHi bytes hold humidity.
        for (const char* field : {"TcompRef", "PressXRef", "ResHiRef"}) {
            // rowWidgets_ is keyed by reference field, so this hides the label, boxes, unit and
            // button of each row; the hidden boxes then count as not visible to Send.
            for (QWidget* w : rowWidgets_.values(QString::fromLatin1(field))) {
                w->hide();
            }
        }
    }
    connect(boxes_["PressXRef"], &QLineEdit::textEdited, this,
            [this] { session_.frontend.beep(); });
    WypelnijKalibracje();
    setLive(true);
}

QStringList frmCalibration::channelLabels() const {
    QStringList l = {"0. SO2/NO2", "1. Tcomp", "2. TH",   "3. NO",     "4. CO",    "5. O2",
                     "6. Press",   "7. Ubat",  "8. Tamb", "9. PressX", "10. Tint", "11. ResHi"};
    // The named sensors replace channels 0, 3 and 4; the QB70 relabelling below then overrides
    // channel 0 again.
    if (Has(session_.instrument, Capability::NamedFirstSensor)) {
        l[0] = "0. " + session_.Tox3Name;
        l[3] = "3. " + session_.Tox2Name;
        l[4] = "4. " + session_.Tox1Name;
    }
    if (context_.kind == InstrumentKind::QB70) {
        l[0] = "0. Tamb";
        l[1] = "1. Tint";
        l[2] = "2. Tgas";
        l[8] = "8. ---";
        l[9] = "9. ---";
        l[10] = "10. ---";
    }
    return l;
}

void frmCalibration::applyLiveState(bool on) {
    const bool resHiChannel = Has(session_.instrument, Capability::ResHiChannel);
    const bool service = session_.ServiceMode;
    for (int i = 0; i < kAdcChannels; ++i) {
        // All zero and catch buttons need live reading and service mode; channel 11 also needs the
        // ResHiChannel capability.
        const bool enabled = on && service && (i < 11 || resHiChannel);
        Command1_[i]->setEnabled(enabled);
        // value() skips indices that have no Catch button.
        if (QPushButton* b = CmdCatch_.value(i)) {
            b->setEnabled(enabled);
        }
    }
    Command2_->setEnabled(service);
    Command6_->setEnabled(!on && service);
    Command7_->setEnabled(!on && service);
    OKButton_->setEnabled(!on && service);
    // The "QB70" keeps humidity where ResHi would be stored.
    const bool resHi = context_.kind != InstrumentKind::QB70;
    // In service mode the button needs live reading off; outside it, only the
    // PressResHiWithoutService capability counts, whatever the live state.
    btnCalPressResHi_->setEnabled(
        resHi && (service ? !on : Has(session_.instrument, Capability::PressResHiWithoutService)));
}

std::optional<std::pair<int, QString>> frmCalibration::catchSource(int index) const {
    struct Source {
        int index;
        int live;
        const char* field;
    };
    static const Source qb70[] = {
        {8, 0, "TambRefSig"}, {10, 1, "TintRefSig"}, {2, 2, "TgasRefSig"}, {3, 3, "NOxRefSig"},
        {4, 4, "CORefSig"},   {6, 6, "PressRefSig"}, {7, 7, "UbatRefSig"}};
    static const Source qb70p[] = {{8, 8, "TambRefSig"},   {10, 10, "TintRefSig"},
                                   {1, 1, "TcompRefSig"},  {2, 2, "TgasRefSig"},
                                   {6, 6, "PressRefSig"},  {7, 7, "UbatRefSig"},
                                   {9, 9, "PressXRefSig"}, {11, 11, "ResHiRefSig"}};
    // Types 4 to 6 are plus hardware wired like the older instruments.
    static const Source compact[] = {
        {8, 0, "TambRefSig"}, {1, 1, "TcompRefSig"}, {2, 2, "TgasRefSig"}, {3, 3, "NOxRefSig"},
        {4, 4, "CORefSig"},   {6, 6, "PressRefSig"}, {7, 7, "UbatRefSig"}};
    auto find = [index](const auto& table) -> std::optional<std::pair<int, QString>> {
        for (const Source& s : table) {
            if (s.index == index) {
                return std::pair{s.live, QString::fromLatin1(s.field)};
            }
        }
        return std::nullopt;
    };
    // The compact table is tried first, and an index missing from it falls back to the kind's
    // table. For example, on compact hardware index 8 reads channel 0, while index 10 uses live
    // channel 1 on the QB70 or 10 on the plus kind.
    if (Has(session_.instrument, Capability::CompactHardware)) {
        if (auto s = find(compact)) {
            return s;
        }
    }
    if (context_.kind == InstrumentKind::QB70) {
        return find(qb70);
    }
    // Any other kind has no Catch mapping.
    return plus(context_) ? find(qb70p) : std::nullopt;
}

void frmCalibration::zeroWriteFailed() {
    session_.frontend.showMessage(session_.Texts["TxtMsg_010"], session_.Texts["TxtMsg_014"],
                                  MessageIcon::Exclamation);
}

void frmCalibration::CalculatePressResHi() {
    // The calculation uses the boxes as edited, not the stored record; a capped result only gets a
    // warning, and the question still follows.
    const ResHiCalculation calc = CalculateResHi(form(), context_);
    if (calc.capped) {
        session_.frontend.showMessage(text("TxtCalApp_002", "Calculated signal > 32768!"),
                                      session_.TitleText, MessageIcon::Critical);
    }
    // The pause covers the question and the write, and brings live reading back if it ran, except
    // after a failed re-read.
    LivePoller::Pause pause(poller_);
    const QString title = text("TxtCal_017", "Calculate Press ResHi");
    const QString question =
        session_.Texts["TxtCal_018"] + "\n\n" +
        (context_.DiffPressureSensor ? "Ref: 19,9Pa, Sig: " : "Ref: 199Pa, Sig: ") +
        QString::number(std::lround(calc.signal)) + "ppm";
    // No is the default answer; declining writes nothing.
    if (session_.frontend.ask(question, title, MessageButtons::YesNo, MessageIcon::Question,
                              MessageAnswer::No) == MessageAnswer::Yes) {
        switch (WriteResHi(session_, calc)) {
            case ResHiWrite::Done:
                session_.frontend.showMessage(session_.Texts["TxtMsg_008"], title,
                                              MessageIcon::Information);
                // A successful write is followed by a fresh read of the whole record into the
                // boxes.
                if (ReadCalibration(session_)) {
                    WypelnijKalibracje();
                } else {
                    session_.frontend.showMessage(session_.Texts["TxtMsg_009"],
                                                  session_.Texts["TxtMsg_010"],
                                                  MessageIcon::Exclamation);
                }
                break;
            case ResHiWrite::ReadFailed:
                session_.frontend.showMessage(session_.Texts["TxtMsg_009"], title,
                                              MessageIcon::Critical);
                // Live reading stays off after a failed re-read; returning still ends the pause's
                // scope.
                pause.keepStopped();
                return;
            case ResHiWrite::WriteFailed:
                session_.frontend.showMessage(session_.Texts["TxtMsg_011"], title,
                                              MessageIcon::Critical);
                break;
        }
    }
}
