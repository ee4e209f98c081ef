/*
 * Builds and drives the shared parts of the calibration dialogs. Subclasses lay out rows with
 * addGroup, buildZeroGroup and buildButtons, which register each record field's edit box in
 * boxes_. WypelnijKalibracje copies the session's calibration record into those boxes, and form
 * reads them back for sending. A LivePoller calls readLive once a second to fill the live channel
 * boxes, which Zero and Catch then use; actions that talk to the instrument stop or pause the
 * poller first. Subclass hooks decide button states, catch mappings and how zero-write failures
 * are handled.
 */
#include "calibration/CalibrationWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calibration/CalibrationData.h"
#include "controls/InvalidField.h"
#include "controls/frmPassword.h"
#include "session/Session.h"

// The poller is given a failure limit of 3 and, as its way to give up, setLive(false), which also
// resets the live button and boxes.
CalibrationWindow::CalibrationWindow(Session& session, int channels, QWidget* parent)
    : QDialog(parent),
      session_(session),
      context_(CalibrationContextOf(session)),
      channels_(channels),
      poller_(
          session, 3, [this] { return readLive(); }, [this] { setLive(false); }) {
    // The default asks through the access code dialog; the member can be replaced before Send is
    // used.
    askAccessCode = [this] { return frmPassword::AskAccessCode(session_, this); };
    setWindowTitle(text("TxtCal_001", "QB-70 calibration data"));
}

QString CalibrationWindow::text(const char* key, const char* fallback) const {
    // An empty translation falls back to the built-in UTF-8 text.
    const QString t = session_.Texts[key];
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

QGroupBox* CalibrationWindow::addGroup(const char* key, const char* fallback,
                                       const QList<Row>& rows) {
    auto* group = new QGroupBox(text(key, fallback), this);
    auto* grid = new QGridLayout(group);
    // Row 0 is the header: column 1 captions the reference boxes and column 3 the signal boxes.
    // Data rows start at 1, with label, reference, unit, signal and catch button in columns 0 to
    // 4. fieldCaption depends on this layout.
    grid->addWidget(new QLabel(text("TxtCal_005", "Reference"), group), 0, 1);
    grid->addWidget(new QLabel(text("TxtCal_004", "Signal"), group), 0, 3);
    int r = 1;
    for (const Row& row : rows) {
        QList<QWidget*> widgets;
        auto* label = new QLabel(row.label, group);
        grid->addWidget(label, r, 0);
        widgets << label;
        // An empty field name leaves its cell empty; for example, a row with refField "" gets only
        // a signal box in column 3.
        for (const auto& [field, column] : {std::pair{row.refField, 1}, {row.sigField, 3}}) {
            if (field.isEmpty()) {
                continue;
            }
            auto* edit = new QLineEdit(group);
            edit->setObjectName("txt" + field);
            edit->setMinimumWidth(80);
            grid->addWidget(edit, r, column);
            // Boxes are keyed by record field name, which WypelnijKalibracje, form and box() rely
            // on; a repeated field name replaces the earlier entry.
            boxes_[field] = edit;
            widgets << edit;
        }
        auto* unit = new QLabel(row.unit, group);
        grid->addWidget(unit, r, 2);
        widgets << unit;
        // A negative catchIndex, the default, adds no Catch button; the index is what catchSource
        // maps to a live channel.
        if (row.catchIndex >= 0) {
            auto* button = new QPushButton(text("TxtCal_010", "Catch"), group);
            grid->addWidget(button, r, 4);
            CmdCatch_[row.catchIndex] = button;
            connect(button, &QPushButton::clicked, this, [this, i = row.catchIndex] { Catch(i); });
            widgets << button;
        }
        for (QWidget* w : widgets) {
            // All widgets of a row share one key: the reference field, or the signal field when
            // there is no reference. Subclasses can then hide a whole row with
            // rowWidgets_.values(key).
            rowWidgets_.insert(row.refField.isEmpty() ? row.sigField : row.refField, w);
        }
        ++r;
    }
    return group;
}

QGroupBox* CalibrationWindow::buildZeroGroup(const QStringList& labels) {
    auto* group = new QGroupBox(text("TxtCal_008", "ADC zeroes"), this);
    auto* grid = new QGridLayout(group);
    // Row i is channel i, so txtZero_, Command1_ and Text1_ are indexed by channel number;
    // labels.value(i) gives an empty label past the end of the list.
    for (int i = 0; i < channels_; ++i) {
        grid->addWidget(new QLabel(labels.value(i), group), i, 0);
        auto* zero = new QLineEdit(group);
        zero->setObjectName(QStringLiteral("txtZero%1").arg(i));
        zero->setMinimumWidth(70);
        grid->addWidget(zero, i, 1);
        boxes_[ZeroKey(i)] = zero;
        txtZero_ << zero;
        auto* button = new QPushButton(text("TxtCal_009", "Zero"), group);
        grid->addWidget(button, i, 2);
        Command1_ << button;
        connect(button, &QPushButton::clicked, this, [this, i] { Zero(i); });
        // The live box shows --- until the first reading and is hidden whenever live reading is
        // off (see setLive).
        auto* live = new QLineEdit(QStringLiteral("---"), group);
        live->setReadOnly(true);
        live->setMinimumWidth(70);
        live->setStyleSheet("background-color: rgb(255, 255, 192);");
        grid->addWidget(live, i, 3);
        Text1_ << live;
    }
    return group;
}

void CalibrationWindow::buildButtons(QVBoxLayout* column) {
    Command6_ = new QPushButton(text("TxtCal_002", "Read from analyzer"), this);
    Command7_ = new QPushButton(text("TxtCal_011", "Default"), this);
    OKButton_ = new QPushButton(text("TxtCal_013", "Send to analyzer"), this);
    // The live toggle gets its caption from setLive.
    Command2_ = new QPushButton(this);
    CancelButton_ = new QPushButton(text("Txt_Close", "Close"), this);
    for (QPushButton* b : {Command6_, Command7_, OKButton_, Command2_, CancelButton_}) {
        // With auto-default off, focusing one of these buttons does not make it the default button
        // that Enter would press.
        b->setAutoDefault(false);
        column->addWidget(b);
    }
    column->addStretch();
    connect(Command6_, &QPushButton::clicked, this, &CalibrationWindow::ReadFromAnalyzer);
    connect(Command7_, &QPushButton::clicked, this, &CalibrationWindow::Default);
    connect(OKButton_, &QPushButton::clicked, this, &CalibrationWindow::Send);
    connect(Command2_, &QPushButton::clicked, this, &CalibrationWindow::ToggleLive);
    connect(CancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void CalibrationWindow::WypelnijKalibracje() {
    // Only form keys that have a box are written; boxes the form does not cover keep their text.
    const CalibrationForm f = FormFromData(session_.CalibrationData, context_);
    for (auto it = f.begin(); it != f.end(); ++it) {
        if (QLineEdit* b = boxes_.value(it.key())) {
            b->setText(it.value());
        }
    }
}

CalibrationForm CalibrationWindow::form() const {
    // Every box is read, hidden ones included; visibleField lets the sender tell them apart.
    CalibrationForm f;
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        f[it.key()] = it.value()->text();
    }
    return f;
}

bool CalibrationWindow::visibleField(const QString& field) const {
    const QLineEdit* b = boxes_.value(field);
    // isVisibleTo(this) also answers before the dialog is shown, and is false for rows a subclass
    // hid.
    return b && b->isVisibleTo(this);
}

void CalibrationWindow::setLive(bool on) {
    // switchTo may fail to connect and return false, so the caption, the live boxes and the
    // subclass's button states follow the poller's real state, not the request.
    on = poller_.switchTo(on);
    Command2_->setText(on ? text("TxtGCal_005", "Stop") : text("TxtMDIG_033", "Read"));
    for (QLineEdit* l : Text1_) {
        l->setVisible(on);
    }
    applyLiveState(on);
}

void CalibrationWindow::ToggleLive() {
    // The poller's timer being active is the live state.
    setLive(!poller_.active());
}

void CalibrationWindow::Tick() {
    poller_.tick();
}

LiveTick CalibrationWindow::readLive() {
    const LiveRead read = ReadLiveSignals(session_);
    // A reply without signals leaves the last reading and haveLive_ as they were; only the first
    // channels_ entries are shown.
    if (read.signals) {
        live_ = *read.signals;
        haveLive_ = true;
        for (int i = 0; i < channels_; ++i) {
            Text1_[i]->setText(QString::number(live_[i]));
        }
    }
    return LivePoller::OutcomeOf(read);
}

void CalibrationWindow::Zero(int i) {
    // With no reading yet the live value is 0. ZeroValue also gets the stored zero and the live
    // value of the previous zeroing, and may decline, leaving box and record unchanged.
    const int live = haveLive_ ? live_[i] : 0;
    CalibrationRecord& d = session_.CalibrationData;
    const std::optional<int> zero = ZeroValue(i, d.AdcZero[i], live, lastZeroLive_);
    if (!zero) {
        return;
    }
    txtZero_[i]->setText(QString::number(*zero));
    d.AdcZero[i] = *zero;
    // The box and the record are updated before the write. The pause stops live reading for the
    // write and restarts it at scope end only if it was running.
    LivePoller::Pause pause(poller_);
    lastZeroLive_ = live;
    const ZeroWrite result = WriteAdcZeroes(session_);
    if (result == ZeroWrite::Failed) {
        zeroWriteFailed();
    }
    // After a failed re-read the subclass decides whether live reading comes back; if it says no,
    // the pause stays stopped.
    if (result == ZeroWrite::ReadFailed && !restartAfterZeroReadFailed()) {
        pause.keepStopped();
    }
}

void CalibrationWindow::Catch(int index) {
    const auto source = catchSource(index);
    // Nothing happens when the index has no mapping or no reading has arrived yet; for example, in
    // the pressure meter index 4 copies live channel 3 into AbsPressRefSig2.
    if (!source || !haveLive_) {
        return;
    }
    if (QLineEdit* b = boxes_.value(source->second)) {
        b->setText(QString::number(live_[source->first]));
    }
}

void CalibrationWindow::Default() {
    // Defaults are computed from the current record and context; nothing is sent to the
    // instrument.
    session_.CalibrationData = DefaultCalibration(session_.CalibrationData, context_);
    WypelnijKalibracje();
}

void CalibrationWindow::ReadFromAnalyzer() {
    // The read's result is not checked here; context_ is taken again so later rule lookups and
    // form mapping use the session as it now stands.
    ReadCalibration(session_);
    context_ = CalibrationContextOf(session_);
    WypelnijKalibracje();
}

// Rows have a reference and a signal box each: the row and the column name a box.
QString CalibrationWindow::fieldCaption(QLineEdit* box) const {
    auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
    int row = 0, column = 0, rows = 0, columns = 0;
    // For example, a box at grid row 2, column 3 takes the label at (2, 0) and the header at (0,
    // 3), giving "1. Tcomp Signal". For a zero box the cell at (0, 1) is another edit box, not a
    // label, so only the channel label is used.
    grid->getItemPosition(grid->indexOf(box), &row, &column, &rows, &columns);
    QStringList parts;
    for (QLayoutItem* item : {grid->itemAtPosition(row, 0), grid->itemAtPosition(0, column)}) {
        if (auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr) {
            parts << label->text();
        }
    }
    return parts.join(' ');
}

void CalibrationWindow::reportInvalid(const QString& field) {
    QLineEdit* box = boxes_.value(field);
    std::optional<std::pair<double, double>> range;
    // The first rule for the field gives the allowed range; with none, the range stays empty.
    for (const CalibrationRule& rule : CalibrationRules(context_)) {
        if (rule.field == field) {
            range = std::pair(rule.min, rule.max);
            break;
        }
    }
    // A field without a box is reported by its name and nothing is selected.
    ReportInvalidField(session_, box, session_.Texts["TxtMsg_010"], range,
                       box ? fieldCaption(box) : field);
    if (box) {
        box->selectAll();
    }
}

void CalibrationWindow::Send() {
    // Live reading is stopped, not paused, so it stays off after sending.
    poller_.stop();
    QString failed;
    const SendResult result = SendCalibration(
        session_, form(), [this](const QString& f) { return visibleField(f); }, askAccessCode,
        &failed);
    // SendCalibration names the offending field in failed when it returns Invalid.
    if (result == SendResult::Invalid) {
        reportInvalid(failed);
    }
    // The boxes are refilled from the session record after any successful write, whether or not it
    // was reread.
    if (result == SendResult::Written || result == SendResult::WrittenNotReread) {
        WypelnijKalibracje();
    }
}
