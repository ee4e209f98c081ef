/*
 * Edits the two-point humidity calibration, a reference in %rH and a signal for each of RH1 and
 * RH2, beside the live signal a LivePoller puts into txtSignal. Each Catch button copies that live
 * value into its own row's signal box. Save checks the form and either reports one fault or writes
 * it, and StandardCalibration writes a fixed form after confirmation; both pause the poller, and a
 * taken write reloads the boxes from the session's calibration data.
 */
#include "calibration/frmHumiCal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calibration/CalibrationData.h"
#include "calibration/FlowCalibration.h"
#include "controls/InvalidField.h"
#include "lang/Lang.h"
#include "session/Session.h"

namespace {

QLineEdit* box(QWidget* parent, const char* name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

frmHumiCal::frmHumiCal(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      poller_(
          session, 4, [this] { return readLive(); },
          [this] {
              // The poller's second callback stops live reading and then closes the dialog.
              poller_.stop();
              reject();
          }) {
    setObjectName("frmHumiCal");
    setWindowTitle(text("TxtHCal_003", "Humidity Calibration"));
    // With the fixed-size hint and SetFixedSize below, the dialog cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* group = new QGroupBox(text("TxtHCal_004", "RH channel"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(text("TxtCal_005", "Reference"), group), 0, 1);
    grid->addWidget(new QLabel(text("TxtCal_004", "Signal"), group), 0, 3);
    txtHumRef1_ = box(group, "txtHumRef1");
    txtHumRef2_ = box(group, "txtHumRef2");
    txtHumRefSig1_ = box(group, "txtHumRefSig1");
    txtHumRefSig2_ = box(group, "txtHumRefSig2");
    Catch1_ = new QPushButton(text("TxtCal_010", "Catch"), group);
    Catch2_ = new QPushButton(text("TxtCal_010", "Catch"), group);
    // Each row ties its label, reference box, signal box and Catch button, so the loop lays out
    // and connects both rows alike.
    const struct {
        const char* label;
        QLineEdit* ref;
        QLineEdit* sig;
        QPushButton* button;
    } rows[] = {{"RH1", txtHumRef1_, txtHumRefSig1_, Catch1_},
                {"RH2", txtHumRef2_, txtHumRefSig2_, Catch2_}};
    int r = 1;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(row.label, group), r, 0);
        grid->addWidget(row.ref, r, 1);
        grid->addWidget(new QLabel("%rH", group), r, 2);
        grid->addWidget(row.sig, r, 3);
        grid->addWidget(row.button, r, 4);
        row.button->setAutoDefault(false);
        // The signal box is captured by value, so each button fills only its own row.
        connect(row.button, &QPushButton::clicked, this, [this, sig = row.sig] { Catch(sig); });
        ++r;
    }
    txtSignal_ = box(group, "txtSignal");
    // "---" stands until the first successful read.
    txtSignal_->setText("---");
    txtSignal_->setReadOnly(true);
    txtSignal_->setStyleSheet("background-color: palette(tooltip-base);");
    grid->addWidget(new QLabel(text("TxtCal_004", "Wartosci chwilowe"), group), r, 0, 1, 3);
    grid->addWidget(txtSignal_, r, 3);

    Command3_ = new QPushButton(text("TxtHCal_001", "Kalibracja standardowa"), this);
    Command2_ = new QPushButton(text("Txt_Save", "Zapisz"), this);
    Command1_ = new QPushButton(text("Txt_Close", "Zamknij"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command3_, Command2_, Command1_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Command1_, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2_, &QPushButton::clicked, this, &frmHumiCal::Save);
    connect(Command3_, &QPushButton::clicked, this, &frmHumiCal::StandardCalibration);
    // The form is filled before live reading starts.
    Fill();
    poller_.start();
}

QString frmHumiCal::text(const char* key, const char* fallback) const {
    const QString t = session_.Texts[key];
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

void frmHumiCal::setForm(const HumidityForm& f) {
    // The keys match those of form(), so the two carry the boxes to and from HumidityForm.
    txtHumRef1_->setText(f["Rh1Ref"]);
    txtHumRef2_->setText(f["Rh2Ref"]);
    txtHumRefSig1_->setText(f["Rh1RefSig"]);
    txtHumRefSig2_->setText(f["Rh2RefSig"]);
}

HumidityForm frmHumiCal::form() const {
    return {{"Rh1Ref", txtHumRef1_->text()},
            {"Rh2Ref", txtHumRef2_->text()},
            {"Rh1RefSig", txtHumRefSig1_->text()},
            {"Rh2RefSig", txtHumRefSig2_->text()}};
}

void frmHumiCal::Fill() {
    setForm(HumidityFormFromData(session_.CalibrationData));
}

void frmHumiCal::Tick() {
    poller_.tick();
}

LiveTick frmHumiCal::readLive() {
    const LiveRead read = ReadAllLiveSignals(session_);
    if (read.signals) {
        const int v = (*read.signals)[kPressXChannel];
        // A reading of -32768 is shown as "---", which Catch turns into 0.
        txtSignal_->setText(v == -32768 ? QStringLiteral("---") : QString::number(v));
    }
    return LivePoller::OutcomeOf(read);
}

void frmHumiCal::Catch(QLineEdit* signalBox) {
    const QString live = txtSignal_->text();
    // Example: catching while txtSignal shows "---" writes "0"; while it shows 1534, it writes
    // "1534".
    signalBox->setText(live == QLatin1String("---") ? QStringLiteral("0") : live);
}

void frmHumiCal::write() {
    // Only a write reported as Written reloads the boxes; otherwise the typed values stay.
    if (SaveHumidityCalibration(session_, form()) == HumiditySaveResult::Written) {
        Fill();
    }
}

void frmHumiCal::reportFault(const HumidityFault& fault) {
    // The field name picks the box: "Rh2RefSig" starts with "Rh2" and ends with "Sig", so it maps
    // to txtHumRefSig2_ and a caption of "RH2 " plus the signal caption.
    const bool first = fault.field.startsWith("Rh1");
    const bool signal = fault.field.endsWith("Sig");
    QLineEdit* box =
        signal ? (first ? txtHumRefSig1_ : txtHumRefSig2_) : (first ? txtHumRef1_ : txtHumRef2_);
    // Both rows have a reference and a signal box: name the row and the column.
    const QString caption =
        QStringLiteral("RH%1 ").arg(first ? 1 : 2) +
        (signal ? text("TxtCal_004", "Signal") : text("TxtCal_005", "Reference"));
    ReportInvalidField(session_, box, session_.Texts["TxtMsg_010"], std::pair(fault.min, fault.max),
                       caption);
}

void frmHumiCal::Save() {
    const LivePoller::Pause pause(poller_, LivePoller::Resume::Always);
    // One fault is reported at a time, and nothing is written while a fault is found.
    if (const auto fault = FindHumidityFault(form(), session_.Lang.strSepDecimental)) {
        reportFault(*fault);
    } else {
        write();
    }
}

void frmHumiCal::StandardCalibration() {
    // No is the default answer.
    const QString question =
        text("TxtHCal_002", "Write the standard calibration?") + "\r\nRH1: 20%, RH2: 60%";
    if (session_.frontend.ask(question, session_.TitleText, MessageButtons::YesNo,
                              MessageIcon::None, MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    const LivePoller::Pause pause(poller_, LivePoller::Resume::Always);
    // The standard values replace the boxes before the write, so they stay shown even when the
    // write is not taken.
    setForm(StandardHumidityForm());
    write();
}
