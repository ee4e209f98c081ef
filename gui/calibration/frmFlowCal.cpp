/*
 * Runs flow calibration: the pump is held at a level typed or spun by the user, and the PressX
 * zero and FlowRefSig are set from the live PressX reading. The constructor reads the calibration,
 * fills the boxes and sends the pump level, and only then starts a LivePoller whose readLive
 * callback puts each reading into Text2. Zero and both calibrate actions take their value from
 * Text2 through liveValue and pause the poller around instrument writes. endPump hands pump
 * control back once, reporting failure when reached through done() and staying silent from the
 * destructor.
 */
#include "calibration/frmFlowCal.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "calibration/Calibration.h"
#include "calibration/CalibrationData.h"
#include "calibration/FlowCalibration.h"
#include "lang/Lang.h"
#include "session/Connection.h"
#include "session/Session.h"

namespace {

const char* const kYellow = "background-color: rgb(255, 255, 192);";
const char* const kDarkBlue = "color: rgb(0, 0, 128);";

QLineEdit* display(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setStyleSheet(kYellow);
    return box;
}

QLineEdit* edit(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

// Unlike the other calibration windows, this one goes on reading after the
// failure limit's message.
frmFlowCal::frmFlowCal(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), poller_(session, 3, [this] { return readLive(); }) {
    setObjectName("frmFlowCal");
    setWindowTitle(text("TxtFlow_001", "Kalibracja przepływu"));
    Command1_ = new QPushButton(text("Txt_Close", "Zamknij"), this);
    Command1_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFlowMeterGroup());
    layout->addWidget(buildVolumeMeterGroup());
    layout->addWidget(Command1_, 0, Qt::AlignRight);
    // reject() ends in the overridden done(), so the close button also hands the pump back, with
    // reporting.
    connect(Command1_, &QPushButton::clicked, this, &QDialog::reject);
    resize(324, 371);
    // The pump must not stay forced when the main window goes first.
    if (parent) {
        // The top-level window is watched rather than the parent itself, so closing the main
        // window reaches eventFilter.
        watchedWindow_ = parent->window();
        watchedWindow_->installEventFilter(this);
    }

    // The calibration must be read before Text3 and Text4 are filled, since both show
    // session_.CalibrationData.
    ReadCalibration(session_);
    Text3_->setText(QString::number(session_.CalibrationData.AdcZero[kPressXChannel]));
    Text4_->setText(QString::number(session_.CalibrationData.FlowRefSig));
    // Setting the text fires timeChanged, already connected while building the group, so Text7
    // starts with the flow for 40 seconds per litre.
    Text5_->setText("40");
    sendLevelOnOpen();
    poller_.start();
}

frmFlowCal::~frmFlowCal() {
    // The filter is removed so a later close of the main window no longer reaches this dialog.
    if (watchedWindow_) {
        watchedWindow_->removeEventFilter(this);
    }
    // Silent here; if done() already ran, the pumpEnded_ flag makes this a no-op.
    endPump(false);
}

// Uses the session's translated text for key, or the built-in fallback when that text is empty.
QString frmFlowCal::text(const char* key, const char* fallback) const {
    const QString t = session_.Texts[key];
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

QGroupBox* frmFlowCal::buildFlowMeterGroup() {
    auto* group = new QGroupBox(text("TxtFlow_001", "Kalibracja przepływu"), this);
    auto* grid = new QGridLayout(group);
    auto* title = new QLabel(text("TxtFlow_005", "Kalibracja za pomocą miernika przepływu"), group);
    title->setStyleSheet(kDarkBlue);
    grid->addWidget(title, 0, 0, 1, 3);
    Text1_ = edit(group, "Text1");
    UpDown1_ = new QSpinBox(group);
    UpDown1_->setObjectName("UpDown1");
    // The range 0 to 255 matches the quint8 that PumpLevel_ holds.
    UpDown1_->setRange(0, 255);
    grid->addWidget(new QLabel(text("TxtFlow_002", "Pompa"), group), 1, 0);
    grid->addWidget(Text1_, 1, 1);
    grid->addWidget(UpDown1_, 1, 2);
    Text3_ = edit(group, "Text3");
    Command2_ = new QPushButton(text("TxtCal_009", "Zero"), group);
    grid->addWidget(new QLabel(text("TxtCal_009", "Zero"), group), 2, 0);
    grid->addWidget(Text3_, 2, 1);
    grid->addWidget(Command2_, 2, 2);
    Text2_ = display(group, "Text2");
    grid->addWidget(new QLabel("PressX", group), 3, 0);
    grid->addWidget(Text2_, 3, 1);
    Text4_ = display(group, "Text4");
    grid->addWidget(new QLabel("PressXBy100Sig", group), 4, 0);
    grid->addWidget(Text4_, 4, 1);
    grid->addWidget(new QLabel(text("TxtFlow_003", "Kalibrować dla przepływu = 100l/h"), group), 5,
                    0, 1, 2);
    Command4_ = new QPushButton(text("TxtFlow_004", "Kalibruj"), group);
    grid->addWidget(Command4_, 5, 2);
    for (QPushButton* b : {Command2_, Command4_}) {
        b->setAutoDefault(false);
    }
    // Text1 and UpDown1 feed each other: a valid typed level moves the spin box, and the spin box
    // writes its value back into Text1.
    connect(Text1_, &QLineEdit::textChanged, this, &frmFlowCal::levelTextChanged);
    connect(UpDown1_, &QSpinBox::valueChanged, this, &frmFlowCal::upDownChanged);
    connect(Command2_, &QPushButton::clicked, this, &frmFlowCal::Zero);
    connect(Command4_, &QPushButton::clicked, this, &frmFlowCal::CalibrateWithFlowMeter);
    return group;
}

QGroupBox* frmFlowCal::buildVolumeMeterGroup() {
    auto* group = new QGroupBox(text("TxtFlow_006", "Kalibracja przepływu"), this);
    auto* grid = new QGridLayout(group);
    auto* title = new QLabel(text("TxtFlow_007", "Kalibracja za pomocą miernika objętości"), group);
    title->setStyleSheet(kDarkBlue);
    grid->addWidget(title, 0, 0, 1, 3);
    Text5_ = edit(group, "Text5");
    grid->addWidget(new QLabel(text("TxtFlow_008", "Jednostkowy czas przepływu [s/l]"), group), 1,
                    0);
    grid->addWidget(Text5_, 1, 1);
    Text7_ = display(group, "Text7");
    grid->addWidget(new QLabel(text("TxtFlow_009", "Przepływ [l/h]"), group), 2, 0);
    grid->addWidget(Text7_, 2, 1);
    Command3_ = new QPushButton(text("TxtFlow_004", "Kalibruj"), group);
    Command3_->setAutoDefault(false);
    grid->addWidget(Command3_, 2, 2);
    connect(Text5_, &QLineEdit::textChanged, this, &frmFlowCal::timeChanged);
    connect(Command3_, &QPushButton::clicked, this, &frmFlowCal::CalibrateWithVolumeMeter);
    return group;
}

void frmFlowCal::sendLevelOnOpen() {
    // A failed read of the pump level falls back to level 0.
    const quint8 level = ReadPumpLevel(session_).value_or(0);
    // This change goes through levelTextChanged, which for a valid level sets lastValidLevel_ and,
    // when nonzero, moves UpDown1 so upDownChanged sends the level too.
    Text1_->setText(QString::number(level));
    PumpLevel_ = level;
    // A failed send is only reported; the window still opens and starts reading.
    if (!SetPumpLevel(session_, level)) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_028"], session_.Texts["TxtMsg_005"],
                                      MessageIcon::Exclamation);
    }
}

// Example: with lastValidLevel_ at 120, typing 300 gives OutOfRange, shows the message and puts
// "120" back, which runs this method again with a valid level.
void frmFlowCal::levelTextChanged(const QString& typed) {
    const PumpLevelInput in = ParsePumpLevel(typed);
    if (in.verdict != PumpLevelVerdict::Ok) {
        const bool range = in.verdict == PumpLevelVerdict::OutOfRange;
        session_.frontend.showMessage(
            text(range ? "TxtGasApp_002" : "TxtGasApp_003",
                 range ? "Value out of range (0..255)"
                       : "The pump level must be a whole number from 0 to 255."),
            session_.TitleText, MessageIcon::Information);
        Text1_->setText(QString::number(lastValidLevel_));
        return;
    }
    // Blank text that passed the check is replaced by "0", whose own change event runs this method
    // again.
    if (typed.trimmed().isEmpty()) {
        Text1_->setText("0");
        return;
    }
    // The spin box only emits, and so only sends the level, when the value actually differs.
    UpDown1_->setValue(in.level);
    lastValidLevel_ = in.level;
}

void frmFlowCal::upDownChanged(int value) {
    Text1_->setText(QString::number(value));
    PumpLevel_ = quint8(value);
    const LivePoller::Pause pause(poller_);
    SetPumpLevel(session_, PumpLevel_);  // a level change that is not taken stays silent
}

void frmFlowCal::timeChanged(const QString& seconds) {
    // The decimal separator comes from the session language; text that FlowForTime rejects leaves
    // Text7 as it was.
    if (const auto flow = FlowForTime(seconds, session_.Lang.strSepDecimental)) {
        Text7_->setText(QString::number(*flow));
    }
}

void frmFlowCal::Tick() {
    poller_.tick();
}

LiveTick frmFlowCal::readLive() {
    const LiveRead read = ReadAllLiveSignals(session_);
    // On a failed read Text2 keeps its last value; the outcome lets the poller decide how to go
    // on.
    if (read.signals) {
        Text2_->setText(QString::number((*read.signals)[kPressXChannel]));
    }
    return LivePoller::OutcomeOf(read);
}

std::optional<int> frmFlowCal::liveValue() {
    const std::optional<int> live = ParseLiveValue(Text2_->text());
    if (!live) {
        session_.frontend.showMessage(
            text("TxtGasApp_004", "There is no live PressX value to calibrate with yet."),
            session_.TitleText, MessageIcon::Exclamation);
    }
    return live;
}

void frmFlowCal::Zero() {
    if (Text2_->text().isEmpty()) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_026"], session_.Texts["TxtMsg_027"],
                                      MessageIcon::Exclamation);
        return;
    }
    const std::optional<int> live = liveValue();
    // A live value equal to the one last zeroed is ignored, so pressing Zero twice does not add it
    // twice. Example: zero 100 and live 25 give 125; a second press with live still 25 changes
    // nothing.
    if (!live || *live == lastZeroLive_) {
        return;
    }
    LivePoller::Pause pause(poller_, LivePoller::Resume::Always);
    Command2_->setEnabled(false);
    lastZeroLive_ = *live;
    // WriteFlowZero is given only the session, so the new zero must already be in its calibration
    // data.
    int& zero = session_.CalibrationData.AdcZero[kPressXChannel];
    zero += *live;
    Text3_->setText(QString::number(zero));
    const ZeroWrite result = WriteFlowZero(session_);
    if (result == ZeroWrite::ReadFailed) {
        // After a lost read the poller stays stopped and Zero stays disabled.
        pause.keepStopped();
        return;  // the lost link has been reported; the window stays still
    }
    // On a plain failure the added zero stays in the session data and the button is enabled again.
    if (result == ZeroWrite::Failed) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_004"], session_.Texts["TxtMsg_005"],
                                      MessageIcon::Exclamation);
    }
    Command2_->setEnabled(true);
}

void frmFlowCal::storeReference(int value) {
    const LivePoller::Pause pause(poller_);
    // Text4 shows FlowRefSig as held by the session after the write, and a session found offline
    // is connected again.
    if (WriteFlowReference(session_, value) == FlowRefResult::Written) {
        Text4_->setText(QString::number(session_.CalibrationData.FlowRefSig));
        if (!session_.IsOnline) {
            Connect(session_);
        }
    }
}

void frmFlowCal::CalibrateWithFlowMeter() {
    if (const std::optional<int> live = liveValue()) {
        storeReference(*live);
    }
}

void frmFlowCal::CalibrateWithVolumeMeter() {
    const auto flow = FlowForTime(Text5_->text(), session_.Lang.strSepDecimental);
    if (!flow) {
        session_.frontend.showMessage(
            text("TxtGasApp_005", "Enter the time one litre takes, in seconds, above 0."),
            session_.TitleText, MessageIcon::Exclamation);
        return;
    }
    Text7_->setText(QString::number(*flow));
    const std::optional<int> live = liveValue();
    if (!live) {
        return;
    }
    // ProposedFlowRefSig gives the reference from the live signal and the measured flow; it is
    // shown for confirmation before anything is written.
    const int proposed = ProposedFlowRefSig(*live, *flow);
    const QString question = text("TxtGasApp_006", "Hypothetical signal value:") +
                             "\n\n        PressXby100Sig = " + QString::number(proposed) + "\n\n " +
                             text("TxtGasApp_007", "Calibrate?");
    // No is the default, and Cancel counts as No.
    if (session_.frontend.ask(question, text("TxtGasApp_008", "Flow calibration"),
                              MessageButtons::YesNoCancel, MessageIcon::Question,
                              MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    storeReference(proposed);
}

void frmFlowCal::done(int result) {
    // Every close through accept or reject passes here, so the pump is handed back with failures
    // reported.
    QDialog::done(result);
    endPump(true);
}

bool frmFlowCal::eventFilter(QObject* watched, QEvent* event) {
    // Only a close of the watched window while this dialog is shown rejects it; the event still
    // goes on to the base filter.
    if (watched == watchedWindow_ && event->type() == QEvent::Close && isVisible()) {
        reject();
    }
    return QDialog::eventFilter(watched, event);
}

void frmFlowCal::endPump(bool report) {
    // The flag makes the hand-back happen once when both done() and the destructor run.
    if (pumpEnded_) {
        return;
    }
    pumpEnded_ = true;
    poller_.stop();
    if (!EndPumpControl(session_, PumpLevel_) && report) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_029"], session_.Texts["TxtMsg_005"],
                                      MessageIcon::Exclamation);
    }
}
