/*
 * A dialog that shows one customer row in named line edits, grouped into customer, boiler and
 * free-text line frames, and writes the edits back to the reports database. Both constructors
 * build the same controls, then take row_ either from the caller or from a lookup by customer
 * number, and showRow fills the boxes. Each box is registered by name in boxes_ together with its
 * column index in columnOf_, and fill and accept use those two hashes to map between widgets and
 * row_.values. accept saves only if the stored row has not changed since it was read; otherwise
 * reloadChanged shows the other writer's data.
 */
#include "records/frmKlient.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "database/ReportsDatabase.h"
#include "instrument/Capabilities.h"
#include "instrument/Instrument.h"
#include "printing/frmPrintDozoro.h"
#include "records/BoilerHistoryView.h"
#include "records/CustomerCard.h"
#include "records/CustomerSlots.h"
#include "session/Session.h"

// The caller supplies the row and opened_ keeps its default of true, so a row with rowId 0 is
// shown as a new customer with no history.
frmKlient::frmKlient(Session& session, const CustomerRow& row, QWidget* parent)
    : QDialog(parent), session_(session) {
    buildControls();
    row_ = row;
    showRow();
}

// lookUp sets both row_ and opened_; a customer that is not found leaves an empty CustomerRow and
// opened_ false.
frmKlient::frmKlient(Session& session, ReportCustomer customer, QWidget* parent)
    : QDialog(parent), session_(session) {
    buildControls();
    lookUp(customer.number);
    showRow();
}

void frmKlient::showRow() {
    fill();
    // History is added only for a stored row on a card that opened. Index 2 places it after the
    // frames layout and the lines frame and before the buttons, and stretch 1 gives it the spare
    // height.
    if (opened_ && row_.rowId != 0) {
        history_ = new BoilerHistoryView(session_, row_.customerNo(), this);
        // The cast relies on buildControls having installed a QVBoxLayout as this dialog's layout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, history_, 1);
    }
}

void frmKlient::buildControls() {
    setObjectName("frmKlient");
    setWindowTitle(session_.Texts["TxtKlient_001"]);
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    frames->addWidget(buildCustomerFrame());
    frames->addWidget(buildBoilerFrame());
    layout->addLayout(frames);
    layout->addWidget(buildLinesFrame());
    layout->addWidget(buildButtons());
}

// Precondition: the frame already has a QFormLayout. column indexes both row_.values and the
// caption table below, so it must be in 0..14.
QLineEdit* frmKlient::addBox(QWidget* frame, const QString& name, int column, const QString& unit) {
    auto* form = static_cast<QFormLayout*>(frame->layout());
    auto* box = new QLineEdit(frame);
    box->setObjectName(name);
    boxes_.insert(name, box);
    columnOf_.insert(name, column);
    QWidget* field = box;
    // With a unit, the box and a unit label share a zero-margin row widget. The form row holds
    // that composite, while boxes_ still points at the edit itself.
    if (!unit.isEmpty()) {
        field = new QWidget(frame);
        auto* line = new QHBoxLayout(field);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(box);
        line->addWidget(new QLabel(unit, field));
    }
    // Caption keys are indexed by column, so this order must stay in step with the columns; for
    // example, column 10 (txtPower) gets "TxtKlient_015".
    static const char* const captions[] = {
        "TxtKlient_005", "TxtKlient_011", "TxtKlient_013", "TxtKlient_012", "TxtKlient_009",
        "TxtKlient_007", "TxtKlient_008", "TxtKlient_010", "TxtKlient_004", "TxtKlient_017",
        "TxtKlient_015", "TxtKlient_014", "TxtFuel_021",   "TxtKlient_016", "TxtKlient_006"};
    form->addRow(session_.Texts[captions[column]], field);
    return box;
}

QWidget* frmKlient::buildCustomerFrame() {
    auto* frame = new QGroupBox(session_.Texts["TxtKlient_003"], this);
    // addBox picks up this form through frame->layout(). Columns 0–8 go in this frame and 9–14 in
    // the boiler frame.
    new QFormLayout(frame);
    const struct {
        const char* name;
        int column;
    } boxes[] = {{"TxtNumber", 0},   {"TxtOrganization", 1}, {"txtFirstName", 2},
                 {"txtLastName", 3}, {"txtPhone", 4},        {"txtFax", 5},
                 {"txtZipCode", 6},  {"txtCity", 7},         {"txtAddress", 8}};
    for (const auto& b : boxes) {
        addBox(frame, b.name, b.column);
    }
    return frame;
}

QWidget* frmKlient::buildBoilerFrame() {
    auto* frame = new QGroupBox(session_.Texts["TxtKlient_018"], this);
    new QFormLayout(frame);
    addBox(frame, "txtBoilerType", 9);
    addBox(frame, "txtPower", 10, " [kW]");
    addBox(frame, "txtTemperature", 11, QString::fromUtf8("[°C]"));
    addBox(frame, "txtFuel", 12);
    addBox(frame, "txtFuelFlow", 13, "[m3/h or kg/h] ");
    addBox(frame, "txtComment", 14)->setToolTip(session_.Texts["TxtKlient_002"]);
    return frame;
}

QWidget* frmKlient::buildLinesFrame() {
    auto* frame = new QGroupBox(session_.Texts["TxtKlientBaz_007"], this);
    frame->setObjectName("frmUserLine");
    auto* form = new QFormLayout(frame);
    // Every line box uses the system fixed-width font and is capped at kSlotLineLength characters.
    QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < kSlotLineCount; ++i) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtUserLine%1").arg(i));
        box->setMaxLength(kSlotLineLength);
        box->setFont(courier);
        txtUserLine_.append(box);
        // Rows are labelled with one-based numbers, so box 0 shows the TxtPrin_004 text followed
        // by "1".
        form->addRow(session_.Texts["TxtPrin_004"] + QString::number(i + 1), box);
    }
    auto* info = new QLabel(session_.Texts["TxtKlientBaz_008"], frame);
    info->setObjectName("lblUserInfo");
    info->setWordWrap(true);
    form->addRow(info);
    // Older firmware has no customer lines; stored lines are still kept.
    frame->setEnabled(Has(session_.instrument, Capability::CustomerInfo));
    return frame;
}

QWidget* frmKlient::buildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    const struct {
        const char* name;
        const char* key;
    } buttons[] = {
        {"Command2", "TxtCol_004"}, {"Command1", "TxtCol_003"}, {"cmdPrint", "TxtKlient_019"}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(session_.Texts[b.key], row);
        button->setObjectName(b.name);
        // With autoDefault off, a button that gets focus does not become the dialog's default
        // button for Enter.
        button->setAutoDefault(false);
        buttons_.insert(b.name, button);
        layout->addWidget(button);
    }
    // accept is overridden, so OK validates and saves before the dialog closes.
    connect(buttons_["Command2"], &QPushButton::clicked, this, &frmKlient::accept);
    connect(buttons_["Command1"], &QPushButton::clicked, this, &frmKlient::reject);
    connect(buttons_["cmdPrint"], &QPushButton::clicked, this, &frmKlient::cmdPrint_Click);
    return row;
}

void frmKlient::lookUp(qint16 customerNo) {
    ReportsDb db(session_);
    std::optional<CustomerRow> row;
    // A database that cannot be opened is treated like a missing customer: the row stays empty and
    // opened_ becomes false.
    if (db.isOpen()) {
        row = CustomerForReport(session_, db.db(), customerNo);
    }
    opened_ = row.has_value();
    row_ = row.value_or(CustomerRow{});
}

void frmKlient::fill() {
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        // A column beyond the end of values gives an empty string through QStringList::value.
        it.value()->setText(row_.values.value(columnOf_[it.key()]));
    }
    for (int i = 0; i < kSlotLineCount; ++i) {
        txtUserLine_[i]->setText(row_.lines().value(i));
    }
    // Printing needs a stored row.
    buttons_["cmdPrint"]->setEnabled(row_.rowId != 0);
}

void frmKlient::accept() {
    const std::optional<int> number = CustomerNoFromBox(boxes_["TxtNumber"]->text());
    // An unreadable number shows the allowed maximum and keeps the dialog open, with nothing
    // saved.
    if (!number) {
        session_.frontend.showMessage(session_.Texts["TxtCustApp_004"].arg(kLargestCustomerNo),
                                      session_.TitleText, MessageIcon::Critical);
        return;
    }
    boxes_["TxtNumber"]->setText(QString::number(*number));
    // Copying row_ keeps any columns without a box; the line texts go to kFirstLineColumn + i.
    CustomerRow edited = row_;
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        edited.values[columnOf_[it.key()]] = it.value()->text();
    }
    for (int i = 0; i < kSlotLineCount; ++i) {
        edited.values[kFirstLineColumn + i] = txtUserLine_[i]->text();
    }
    ReportsDb db(session_);
    bool changedMeanwhile = false;
    // The save receives both the edited and the originally read row and reports a concurrent
    // change through changedMeanwhile. If the database is closed, its error is shown instead.
    const QString error = db.isOpen()
                              ? SaveCustomerIfUnchanged(db.db(), edited, row_, &changedMeanwhile)
                              : db.error();
    if (!error.isEmpty()) {
        session_.frontend.showMessage(error, session_.TitleText, MessageIcon::Critical);
        return;
    }
    // A concurrent change saves nothing and keeps the dialog open, now showing the other data.
    if (changedMeanwhile) {
        reloadChanged(db.db());
        return;
    }
    // Callers read savedKey from row_ after exec.
    row_ = edited;
    QDialog::accept();
}

// Someone else saved this customer since the card was opened: their data is
// shown instead of being overwritten.
void frmKlient::reloadChanged(QSqlDatabase& db) {
    // If the row was deleted meanwhile, rowId becomes 0, so print does nothing and savedKey
    // reports 0.
    const std::optional<CustomerRow> stored = ReadCustomerRow(db, row_.rowId);
    session_.frontend.showMessage(session_.Texts[stored ? "TxtDb_017" : "TxtDb_018"],
                                  session_.TitleText, MessageIcon::Exclamation);
    if (stored) {
        row_ = *stored;
        fill();
    } else {
        row_.rowId = 0;
    }
}

void frmKlient::cmdPrint_Click() {
    if (row_.rowId == 0) {
        return;
    }
    // The customer number is narrowed to qint16 for the print window.
    frmPrintDozoro::OpenForCustomer(session_, qint16(row_.customerNo()), this);
}
