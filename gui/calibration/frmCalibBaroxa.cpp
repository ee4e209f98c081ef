/*
 * Lays out the pressure meter's eight-channel calibration window: temperature, pressure and
 * battery rows with Catch indices 0 to 7, the zero column and the shared buttons. It then fills
 * the boxes and starts live reading. The hooks enable zeroing and catching only while reading
 * live, map each Catch index to a live channel and signal box, and show a message when writing a
 * zero fails.
 */
#include "calibration/frmCalibBaroxa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/Session.h"

frmCalibBaroxa::frmCalibBaroxa(Session& session, QWidget* parent)
    : CalibrationWindow(session, 8, parent) {
    auto* left = new QVBoxLayout;
    left->addWidget(addGroup("TxtCal_007", "Calibration: Temperature channels",
                             {{"0. T1", "TambRef", "ohm", "TambRefSig", 0},
                              {"1. Tcomp", "TcompRef", "ohm", "TcompRefSig", 1},
                              {"2. T2", "TgasRef", "mV", "TgasRefSig", 2}}));
    left->addWidget(addGroup("TxtCal_006", "Calibration: Pressure channel",
                             {{"3a. PAbs1", "AbsPressRef1", "hPa", "AbsPressRefSig1", 3},
                              {"3b. PAbs2", "AbsPressRef2", "hPa", "AbsPressRefSig2", 4},
                              {"5. PressLo", "PressRef", "Pa", "PressRefSig", 5},
                              {"6. PressHi", "PressXRef", "hPa", "PressXRefSig", 6}}));
    left->addWidget(addGroup("TxtCal_003", "Calibration: Battery Voltage",
                             {{"7. Ubat", "UbatRef", "V", "UbatRefSig", 7}}));
    auto* column = new QVBoxLayout;
    buildButtons(column);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    // Zero channel 4 has no calibration row, and no Catch button reads it.
    layout->addWidget(buildZeroGroup({"0. T1", "1. Tcomp", "2. T2", "3. PAbs", "4. PressLo*",
                                      "5. PressLo", "6. PressHi", "7. Ubat"}));
    layout->addLayout(column);
    // textEdited fires only on user edits, so filling the box from the record does not beep.
    connect(boxes_["PressXRef"], &QLineEdit::textEdited, this,
            [this] { session_.frontend.beep(); });
    WypelnijKalibracje();
    // Starting live connects first when off-line; if that fails, the window opens with live
    // reading off.
    setLive(true);
}

void frmCalibBaroxa::applyLiveState(bool on) {
    Command6_->setEnabled(!on);
    // Sending needs service mode and live reading off.
    OKButton_->setEnabled(!on && session_.ServiceMode);
    for (int i = 0; i < channels_; ++i) {
        Command1_[i]->setEnabled(on);
        // Every index 0 to 7 has a Catch button here, one per row.
        CmdCatch_[i]->setEnabled(on);
    }
}

std::optional<std::pair<int, QString>> frmCalibBaroxa::catchSource(int index) const {
    static const std::pair<int, const char*> kSources[] = {
        {0, "TambRefSig"},      {1, "TcompRefSig"}, {2, "TgasRefSig"},   {3, "AbsPressRefSig1"},
        {3, "AbsPressRefSig2"}, {5, "PressRefSig"}, {6, "PressXRefSig"}, {7, "UbatRefSig"}};
    // Both absolute pressure rows, indices 3 and 4, catch channel 3.
    if (index < 0 || index >= 8) {
        return std::nullopt;
    }
    return std::pair{kSources[index].first, QString::fromLatin1(kSources[index].second)};
}

void frmCalibBaroxa::zeroWriteFailed() {
    session_.frontend.showMessage(session_.Texts["TxtMsg_004"], session_.Texts["TxtMsg_005"],
                                  MessageIcon::Exclamation);
}
