/*
 * Shows toxic-gas calibration: one group per test gas, each with a reference box and one digit box
 * per sensor, plus a row of live sensor signals. Every line edit is kept in boxes_ under its
 * object name, and Fill, form, readLive and Catch reach them by the names digName and refName
 * build. The constructor reads and records the calibration, fills the form and turns live reading
 * on; Catch copies the live signals into one gas's boxes, and Send writes the form while live
 * reading is off. The third sensor's widgets sit in thirdColumn_ and are enabled from the
 * instrument's capability.
 */
#include "calibration/frmGasCal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/frmPassword.h"
#include "health/CalibrationHistory.h"
#include "instrument/Capabilities.h"
#include "instrument/Instrument.h"
#include "session/Session.h"
#include "settings/SensorTable.h"

namespace {

// Control-name parts of the sensors and gases: CO, NO and the third sensor.
const char* const kNames[] = {"CO", "NO", "SO2"};

// The sensor comes first in the name: gas 0 and sensor 1 give "txtDig_NO_CO".
QString digName(int gas, int sensor) {
    return QStringLiteral("txtDig_%1_%2").arg(kNames[sensor], kNames[gas]);
}

QString refName(int gas) {
    return QStringLiteral("txtRef%1").arg(kNames[gas]);
}

}  // namespace

frmGasCal::frmGasCal(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      poller_(
          session, 3, [this] { return readLive(); }, [this] { setLive(false); }) {
    setObjectName("frmGasCal");
    askAccessCode = [this] { return frmPassword::AskAccessCode(session_, this); };
    setWindowTitle(text("TxtGCal_001", "Gas Calibration"));
    auto* groupsRow = new QHBoxLayout;
    for (int gas = 0; gas < 3; ++gas) {
        groupsRow->addWidget(buildGroup(gas));
    }
    auto* live = new QGridLayout;
    for (int sensor = 0; sensor < 3; ++sensor) {
        liveLabels_[sensor] = new QLabel(QStringLiteral("Sig %1").arg(kNames[sensor]), this);
        auto* sig = new QLineEdit(QStringLiteral("---"), this);
        sig->setObjectName(QStringLiteral("txtSig%1").arg(kNames[sensor]));
        sig->setReadOnly(true);
        boxes_[sig->objectName()] = sig;
        live->addWidget(liveLabels_[sensor], 0, sensor);
        live->addWidget(sig, 1, sensor);
    }
    // The live SO2 label and box join the widgets disabled without a third sensor.
    thirdColumn_ << liveLabels_[2] << boxes_["txtSigSO2"];
    OKButton_ = new QPushButton(text("TxtCal_013", "Send to analyzer"), this);
    Command1_ = new QPushButton(this);
    CancelButton_ = new QPushButton(text("Txt_Close", "Cancel"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {OKButton_, Command1_, CancelButton_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groupsRow);
    layout->addLayout(live);
    layout->addLayout(buttons);
    connect(OKButton_, &QPushButton::clicked, this, &frmGasCal::Send);
    connect(Command1_, &QPushButton::clicked, this, &frmGasCal::ToggleLive);
    connect(CancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Type codes 4 to 6 have no third toxic sensor.
    thirdSensor_ = !Has(session_.instrument, Capability::CompactHardware);
    applyThirdSensor();
    // A failed read leaves a default-built record, which Fill then shows.
    data_ = ReadAndRecordGasCalibration(session_).value_or(GasCalibrationRecord{});
    Fill();
    setLive(true);
}

QString frmGasCal::text(const char* key, const char* fallback) const {
    const QString t = session_.Texts[key];
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

QGroupBox* frmGasCal::buildGroup(int gas) {
    static const std::pair<const char*, const char*> kCaptions[] = {
        {"TxtGCal_002", "Calibration: CO"},
        {"TxtGCal_003", "Calibration: NO"},
        {"TxtGCal_004", "Calibration: Tox4"}};
    auto* group = new QGroupBox(text(kCaptions[gas].first, kCaptions[gas].second), this);
    groups_[gas] = group;
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(text("TxtCal_005", "Reference"), group), 0, 0);
    auto* ref = new QLineEdit(group);
    ref->setObjectName(refName(gas));
    boxes_[ref->objectName()] = ref;
    grid->addWidget(ref, 0, 1);
    grid->addWidget(new QLabel("ppm", group), 0, 2);
    for (int sensor = 0; sensor < 3; ++sensor) {
        auto* label = new QLabel(kNames[sensor], group);
        // Each group adds its label for this sensor, so applyNames can rename a sensor in all
        // three groups.
        sensorLabels_[sensor] << label;
        auto* dig = new QLineEdit(group);
        dig->setObjectName(digName(gas, sensor));
        boxes_[dig->objectName()] = dig;
        auto* unit = new QLabel("dig", group);
        grid->addWidget(label, 1 + sensor, 0);
        grid->addWidget(dig, 1 + sensor, 1);
        grid->addWidget(unit, 1 + sensor, 2);
        // The third row of every group, and below the whole third group, are disabled without a
        // third sensor.
        if (sensor == 2) {
            thirdColumn_ << label << dig << unit;
        }
    }
    CmdCatch_[gas] = new QPushButton(text("TxtCal_010", "Catch"), group);
    CmdCatch_[gas]->setAutoDefault(false);
    grid->addWidget(CmdCatch_[gas], 4, 1);
    connect(CmdCatch_[gas], &QPushButton::clicked, this, [this, gas] { Catch(gas); });
    if (gas == 2) {
        thirdColumn_ << group << ref << CmdCatch_[gas];
    }
    return group;
}

void frmGasCal::applyThirdSensor() {
    // setLive also calls this, since it enables every Catch button, the third one included.
    for (QWidget* w : thirdColumn_) {
        w->setEnabled(thirdSensor_);
    }
}

void frmGasCal::applyNames() {
    UpdateSensorSlotNames(session_);
    const QString prefix = text("TxtGCal_004", "Calibration:").trimmed() + ' ';
    const QString names[] = {session_.Tox1Name, session_.Tox2Name, session_.Tox3Name};
    // Older firmware names only the second and third sensor after the fitted type.
    const int first = Has(session_.instrument, Capability::NamedFirstSensor) ? 0 : 1;
    // With first at 1 the first group keeps the caption and labels it was built with.
    for (int sensor = first; sensor < 3; ++sensor) {
        groups_[sensor]->setTitle(prefix + names[sensor]);
        for (QLabel* l : sensorLabels_[sensor]) {
            l->setText(names[sensor]);
        }
    }
    // The live labels are renamed only when the first sensor is named too.
    if (first == 0) {
        for (int sensor = 0; sensor < 3; ++sensor) {
            liveLabels_[sensor]->setText("Sig " + names[sensor]);
        }
    }
}

void frmGasCal::Fill() {
    const std::array<GasRefUnit, 3> units = {GasRefUnitFor(session_, 1), GasRefUnitFor(session_, 2),
                                             GasRefUnitFor(session_, 3)};
    const GasCalibrationForm f = GasFormFromData(data_, units);
    for (int gas = 0; gas < 3; ++gas) {
        // A reference box is only overwritten when the form has its key; digit keys run as 3 * gas
        // + sensor, so gas 1 and sensor 2 use key 5.
        if (f.contains(GasRefKey(gas + 1))) {
            boxes_[refName(gas)]->setText(f[GasRefKey(gas + 1)]);
        }
        for (int sensor = 0; sensor < 3; ++sensor) {
            boxes_[digName(gas, sensor)]->setText(f[GasDigKey(3 * gas + sensor)]);
        }
    }
    // UpdateSensorSlotNames runs inside applyNames, so the names are refreshed on every Fill,
    // including after Send.
    applyNames();
}

GasCalibrationForm frmGasCal::form() const {
    GasCalibrationForm f;
    for (int gas = 0; gas < 3; ++gas) {
        // Uses the same key numbering as Fill, so a box's value goes out under the key it was
        // filled from.
        f[GasRefKey(gas + 1)] = boxes_[refName(gas)]->text();
        for (int sensor = 0; sensor < 3; ++sensor) {
            f[GasDigKey(3 * gas + sensor)] = boxes_[digName(gas, sensor)]->text();
        }
    }
    return f;
}

void frmGasCal::setLive(bool on) {
    // switchTo may not grant the request; the state it returns drives the buttons.
    on = poller_.switchTo(on);
    Command1_->setText(on ? text("TxtGCal_005", "Stop") : text("TxtMDIG_033", "Read"));
    for (int sensor = 0; sensor < 3; ++sensor) {
        boxes_[QStringLiteral("txtSig%1").arg(kNames[sensor])]->setVisible(on);
        CmdCatch_[sensor]->setEnabled(on);
    }
    // Send is only possible while live reading is off and the session is in service mode.
    OKButton_->setEnabled(!on && session_.ServiceMode);
    applyThirdSensor();
}

void frmGasCal::ToggleLive() {
    setLive(!poller_.active());
}

void frmGasCal::Tick() {
    poller_.tick();
}

LiveTick frmGasCal::readLive() {
    const SensorRead read = ReadSensorSignals(session_);
    // The loop condition skips every box when the read gave no signals; a sensor without a value
    // shows "---".
    for (int sensor = 0; read.signals && sensor < 3; ++sensor) {
        const std::optional<int> v = (*read.signals)[sensor];
        boxes_[QStringLiteral("txtSig%1").arg(kNames[sensor])]->setText(v ? QString::number(*v)
                                                                          : QStringLiteral("---"));
    }
    return LivePoller::OutcomeOf(read);
}

// Example: catching gas 1 with live CO 812, NO "---" and SO2 40 writes 812, 0 and 40 into
// txtDig_CO_NO, txtDig_NO_NO and txtDig_SO2_NO; the "---" box itself also becomes "0".
void frmGasCal::Catch(int gas) {
    for (int sensor = 0; sensor < 3; ++sensor) {
        QLineEdit* live = boxes_[QStringLiteral("txtSig%1").arg(kNames[sensor])];
        if (live->text() == QLatin1String("---")) {
            live->setText("0");
        }
        boxes_[digName(gas, sensor)]->setText(live->text());
    }
}

void frmGasCal::Send() {
    const GasSendResult result =
        SendGasCalibration(session_, form(), thirdSensor_, askAccessCode, data_);
    if (result == GasSendResult::Written) {
        RecordGasCalibration(session_, data_);  // as read back after the write
    }
    // Only Written records the result; WrittenNotReread still refills the form, and any other
    // result leaves the typed values in place.
    if (result == GasSendResult::Written || result == GasSendResult::WrittenNotReread) {
        Fill();
    }
}
