/*
 * Builds the dialog that every report view shares: a header of labelled values, a comment line, a
 * body grid that subclasses fill with frames, and the customer and button rows. Each value label
 * is registered in values_ under its column name, and showReport fills all of them from the
 * report, so subclasses must add their frames before calling finishLoading. The series buttons,
 * the comment editor and the preview work from shown_, the report last shown, not from the key the
 * dialog was opened with.
 */
#include "reports/ReportViewBase.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/ReportQueries.h"
#include "printing/frmPreview.h"
#include "records/frmKlient.h"
#include "reports/ReportViewData.h"
#include "session/Session.h"

namespace {

// Look of the read-only comment box; the editing look below marks the box as open for typing.
const char* const kLockedStyle = "QLineEdit { background: rgb(255, 255, 192); }";
const char* const kEditingStyle = "QLineEdit { background: white; }";

}  // namespace

// The header goes in before body_ and the buttons after it, so the frames that subclasses add to
// body() sit between them.
ReportViewBase::ReportViewBase(Session& session, qint64 key, MessageIcon commentFailureIcon,
                               QWidget* parent)
    : QDialog(parent),
      session_(session),
      key_(key),
      failureIcon_(commentFailureIcon),
      outer_(new QVBoxLayout(this)),
      body_(new QGridLayout) {
    setWindowTitle(T("TxtRap_004"));
    buildHeader();
    outer_->addLayout(body_);
    buildButtons();
}

QString ReportViewBase::T(const char* key) const {
    return session_.Texts[QString::fromLatin1(key)];
}

void ReportViewBase::buildHeader() {
    auto* header = new QGridLayout;
    // Fields are laid out two per grid row: field i goes to row i / 2, with its caption at column
    // (i % 2) * 3 and its value one to the right. For example, i = 3 lands in row 1, columns 3 and
    // 4, and i = 4 in row 2, columns 0 and 1.
    const QList<Field> fields = {{"Number", T("TxtRap_032")},
                                 {"Date", T("TxtRap_001")},
                                 {"Analyzer", T("TxtPrev_009") + ": "},
                                 {"Avr Time", T("TxtRap_002")},
                                 {"O2ref", "O2ref"},
                                 {"Fuel No", T("TxtFuel_021")}};
    int row = 0;
    for (const Field& f : fields) {
        auto* caption = new QLabel(f.caption, this);
        auto* value = new QLabel("---", this);
        value->setObjectName("val_" + f.column);
        header->addWidget(caption, row / 2, (row % 2) * 3);
        header->addWidget(value, row / 2, (row % 2) * 3 + 1);
        captions_.insert(f.column, caption);
        values_.insert(f.column, value);
        ++row;
    }
    // Time has a value label but no entry in captions_, so captionLabel returns null for it;
    // showReport still fills it like every other value.
    values_.insert("Time", new QLabel("---", this));
    header->addWidget(values_.value("Time"), 0, 5);
    header->addWidget(new QLabel(T("TxtPar_051"), this), 1, 5);
    single_ = new QLabel(T("TxtRap_018"), this);
    single_->setStyleSheet("QLabel { background: rgb(0, 192, 0); color: white; padding: 4px; }");
    single_->setAlignment(Qt::AlignCenter);
    header->addWidget(single_, 0, 6);
    outer_->addLayout(header);
    auto* commentLine = new QHBoxLayout;
    commentLine->addWidget(new QLabel(T("TxtKlient_006"), this));
    comment_ = new QLineEdit(this);
    comment_->setObjectName("txtComment");
    comment_->setMaxLength(255);
    commentLine->addWidget(comment_, 1);
    Command4_ = new QPushButton(T("TxtRap_005"), this);
    Command4_->setObjectName("Command4");
    commentLine->addWidget(Command4_);
    outer_->addLayout(commentLine);
    // Passing false keeps lockComment from reading Command1_, which buildButtons has not created
    // yet.
    lockComment(false);
    connect(Command4_, &QPushButton::clicked, this, &ReportViewBase::editComment);
}

void ReportViewBase::buildButtons() {
    auto* customer = new QGroupBox(T("TxtRap_008"), this);
    auto* grid = new QGridLayout(customer);
    customerNo_ = new QLabel(customer);
    organization_ = new QLabel(customer);
    boilerType_ = new QLabel(customer);
    grid->addWidget(new QLabel(T("TxtKlient_003"), customer), 0, 0);
    grid->addWidget(customerNo_, 0, 1);
    grid->addWidget(new QLabel(T("TxtKlientBaz_002") + ":", customer), 1, 0);
    grid->addWidget(organization_, 1, 1);
    grid->addWidget(new QLabel(T("TxtKlient_017") + ":", customer), 2, 0);
    grid->addWidget(boilerType_, 2, 1);
    Command2_ = new QPushButton(T("TxtRap_009"), customer);
    connect(Command2_, &QPushButton::clicked, this, &ReportViewBase::openCustomer);
    grid->addWidget(Command2_, 0, 2);
    outer_->addWidget(customer);

    auto* buttons = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        // The series buttons are labelled 1 to 3 and show member k + 1; the average button below
        // asks for series 4.
        Command5_[k] = new QPushButton(QString::number(k + 1), this);
        Command5_[k]->setObjectName(QStringLiteral("Command5_%1").arg(k + 1));
        buttons->addWidget(Command5_[k]);
        connect(Command5_[k], &QPushButton::clicked, this, [this, k] { showSeries(k + 1); });
    }
    Command6_ = new QPushButton(T("TxtRap_019"), this);
    buttons->addWidget(Command6_);
    connect(Command6_, &QPushButton::clicked, this, [this] { showSeries(4); });
    buttons->addStretch(1);
    Command3_ = new QPushButton(T("TxtPMar_007"), this);
    Command3_->setObjectName("Command3");
    buttons->addWidget(Command3_);
    connect(Command3_, &QPushButton::clicked, this, &ReportViewBase::openPreview);
    Command1_ = new QPushButton(T("Txt_Close"), this);
    Command1_->setDefault(true);
    buttons->addWidget(Command1_);
    connect(Command1_, &QPushButton::clicked, this, &QDialog::accept);
    outer_->addLayout(buttons);
}

QGroupBox* ReportViewBase::addFrame(QGridLayout* into, int row, int column, const QString& title,
                                    const QList<Field>& fields) {
    auto* frame = new QGroupBox(title, this);
    auto* grid = new QGridLayout(frame);
    int line = 0;
    for (const Field& f : fields) {
        auto* caption = new QLabel(f.caption, frame);
        auto* value = new QLabel("---", frame);
        value->setObjectName("val_" + f.column);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(60);
        auto* unit = new QLabel(ReportViewUnit(f.column), frame);
        unit->setObjectName("unit_" + f.column);
        grid->addWidget(caption, line, 0);
        grid->addWidget(value, line, 1);
        grid->addWidget(unit, line, 2);
        captions_.insert(f.column, caption);
        values_.insert(f.column, value);
        ++line;
    }
    into->addWidget(frame, row, column);
    return frame;
}

// Reads the report by the opening key. The customer number box is set here whatever
// customerFollowsSeries returns, so a view that freezes the customer still starts with the opened
// report's customer. When nothing is found, the box is emptied and showReport leaves every label
// at its placeholder.
void ReportViewBase::finishLoading() {
    const ShownReport report = ShownReportFrom(SelectReportByKey(session_, key_));
    showReport(report);
    customerNo_->setText(report.found ? QString::number(report.customer) : QString());
    showCustomer(report.customer);
}

void ReportViewBase::openCustomer() {
    // Takes the number from the box, so an empty box gives 0.
    const int customerNo = customerNo_->text().toInt();
    {
        frmKlient card(session_, ReportCustomer{qint16(customerNo)}, this);
        if (card.opened()) {
            card.exec();
        }
    }
    showCustomer(customerNo);
}

void ReportViewBase::showCustomer(int customerNo) {
    const CustomerBrief customer = ReadCustomerBrief(session_, customerNo);
    organization_->setText(customer.organization);
    boilerType_->setText(customer.boilerType);
}

void ReportViewBase::showReport(const ShownReport& report) {
    // A missing report changes nothing: pressing the button of an absent series member keeps the
    // current report on show.
    if (!report.found) {
        return;
    }
    shown_ = report;
    // Every registered value label, in the header and in the frames alike, is set from the
    // report's column of the same name.
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        it.value()->setText(report.text(it.key()));
    }
    comment_->setText(report.text("Comment"));
    // Series 0 is a single report: the green label shows and the series buttons hide. For series
    // 4, the average, all three buttons are bold; for series 2, only the second is.
    single_->setVisible(report.series == 0);
    for (int k = 0; k < 3; ++k) {
        QFont font = Command5_[k]->font();
        font.setBold(report.series == 4 || report.series == k + 1);
        Command5_[k]->setFont(font);
        Command5_[k]->setVisible(report.series != 0);
    }
    Command6_->setVisible(report.series != 0);
    if (customerFollowsSeries()) {
        customerNo_->setText(QString::number(report.customer));
    }
    showExtras(report);
}

void ReportViewBase::showSeries(int k) {
    // Looks the member up by the number of the report on show, not by the opening key, so moving
    // between members stays within one series.
    showReport(ShownReportFrom(SelectSeriesReport(session_, shown_.number, k)));
}

void ReportViewBase::lockComment(bool makeCloseDefault) {
    editing_ = false;
    comment_->setReadOnly(true);
    comment_->setStyleSheet(kLockedStyle);
    Command4_->setText(T("TxtRap_005"));
    if (makeCloseDefault && Command1_) {
        Command1_->setDefault(true);
    }
}

void ReportViewBase::editComment() {
    // First press: opens the box for typing and takes the default role from Close while the text
    // is edited.
    if (!editing_) {
        editing_ = true;
        comment_->setReadOnly(false);
        comment_->setStyleSheet(kEditingStyle);
        comment_->setFocus();
        Command4_->setText(T("Txt_Save"));
        Command1_->setDefault(false);
        return;
    }
    QString text = comment_->text();
    // The box shows "---" for no comment; keep it empty unless the user typed it.
    if (text == "---" && shown_.stored.value("Comment").isEmpty()) {
        text.clear();
    }
    // Second press stores the text under the shown report's key. The copy in shown_ is updated
    // only when that succeeds, and only then does Close become the default again.
    const bool saved = UpdateReportComment(session_, shown_.key, text);
    if (saved) {
        shown_.stored.insert("Comment", text);
    } else {
        // The icon is the one the subclass passed to the constructor.
        session_.frontend.showMessage(T("TxtMsg_067"), session_.TitleText, failureIcon_);
    }
    lockComment(saved);
}

void ReportViewBase::openPreview() {
    // The report on show, whichever member of its series that is.
    frmPreview preview(session_, shown_.found ? shown_.key : key_, this);
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}
