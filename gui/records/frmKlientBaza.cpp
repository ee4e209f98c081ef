/*
 * A window that lists every customer row in a table view backed by CustomerGridModel, shows the
 * current row's details in labels, and manages the instrument's customer slots with a set and a
 * delete button per slot. The constructor brings the Boilers table up to date and fills headers,
 * rows, stored widths and slot state only when the database opens; otherwise opened_ stays false.
 * After each change, refill, ReloadClientInfo and UpdateSlotButtons repaint the rows, slot boxes
 * and button states from ClientSlots_. Column widths are handled in twips, at 15 twips per pixel,
 * and are saved on close.
 */
#include "records/frmKlientBaza.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "app/AppSettings.h"
#include "controls/ScreenFit.h"
#include "database/DatabaseBackup.h"
#include "database/ReportsDatabase.h"
#include "instrument/Capabilities.h"
#include "instrument/Instrument.h"
#include "records/ClientSlots.h"
#include "records/CustomerCard.h"
#include "records/CustomerGridModel.h"
#include "records/SlotButtons.h"
#include "records/frmKlient.h"
#include "reports/ColumnChooser.h"
#include "reports/frmColumns.h"
#include "session/Session.h"

namespace {

// This settings section is shared by the column chooser and by closeEvent.
const QString kWidthSection = QStringLiteral("CustomerColWidth");
constexpr int kDefaultColumnWidth = 1000;  // twips, what ReadColumnWidth gives for none

// For example, red 255, green 0, blue 0 gives "background-color: rgb(255, 0, 0);".
QString colourStyle(const SlotColour& c) {
    return QStringLiteral("background-color: rgb(%1, %2, %3);").arg(c.red).arg(c.green).arg(c.blue);
}

}  // namespace

frmKlientBaza::frmKlientBaza(Session& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      model_(new CustomerGridModel(this)),
      captions_(session.Texts),
      widths_(kDefaultColumnWidth) {
    // The window deletes itself on close. Captions register while controls are built and get their
    // texts at apply.
    setObjectName("frmKlientBaza");
    setAttribute(Qt::WA_DeleteOnClose);
    captions_.add(this, "TxtMDIG_038");
    buildControls();
    captions_.apply();
    session_.frontend.setBusy(true);
    {
        // The scope closes the database before the busy state is cleared.
        ReportsDb db(session_);
        if (db.isOpen()) {
            BringBoilersUpToDate(session_, db.db());
            opened_ = true;
        } else {
            ShowNoDatabase(session_);
        }
    }
    session_.frontend.setBusy(false);
    // Without a database, the grid and slots are left empty.
    if (!opened_) {
        return;
    }
    // Order matters: headers come before rows, widths are applied once the model has columns, and
    // the slots are read before ReloadClientInfo displays them.
    writeHeaders();
    refill();
    applyWidths(StoredGridWidths(session_, kWidthSection, kBoilersColumnCount));
    ReadClientInfo();
    ReloadClientInfo();
    UpdateSlotButtons();
}

void frmKlientBaza::buildControls() {
    grid_ = new QTableView(this);
    grid_->setObjectName("MSFlexGrid1");
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Contiguous selection lets deleteRecords treat the selection as the single range between its
    // lowest and highest row.
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Integer division gives 13 pixels.
    grid_->verticalHeader()->setFixedWidth(200 / 15);  // the narrow fixed column
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // Moving the current row refreshes the detail labels; a double-click opens the card.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmKlientBaza::showDetails);
    connect(grid_, &QTableView::doubleClicked, this, &frmKlientBaza::editCurrent);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildDetails());
    left->addWidget(buildSlotPanel());
    left->addStretch();
    // Details and slots sit in a scrolling column on the left, and the grid takes the spare width.
    body->addWidget(ScrollingColumn(left, this));
    body->addWidget(grid_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buildButtons());
    // Escape goes through close, so closeEvent still saves the widths.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QWidget* frmKlientBaza::buildDetails() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    const struct {
        const char* caption;
        const char* suffix;
        QStringList labels;
    } groups[] = {
        {"TxtKlient_003", "", {"lblNumber"}},
        {"TxtKlientBaz_002", "", {"lblOrganization"}},
        {"TxtKlientBaz_001", "", {"lblFirstName", "lblLastName"}},
        {"TxtKlient_004", ":", {"lblZipCode", "lblCity", "lblAddress"}},
    };
    // Each group has a caption label, with ":" after the address caption, followed by one empty
    // label per field. showDetails later fills these labels by name through details_.
    for (const auto& group : groups) {
        layout->addWidget(captions_.add(new QLabel(panel), group.caption, group.suffix));
        for (const QString& name : group.labels) {
            auto* label = new QLabel(panel);
            label->setObjectName(name);
            details_.insert(name, label);
            layout->addWidget(label);
        }
    }
    QFont big = details_["lblNumber"]->font();
    big.setBold(true);
    // The number label is bold at twice its point size, for example 9 pt becomes 18 pt.
    big.setPointSizeF(big.pointSizeF() * 2);
    details_["lblNumber"]->setFont(big);
    return panel;
}

QGroupBox* frmKlientBaza::buildSlotPanel() {
    frmClientInfo_ = captions_.add(new QGroupBox(this), "TxtKlientBaz_005");
    frmClientInfo_->setObjectName("frmClientInfo");
    auto* layout = new QGridLayout(frmClientInfo_);
    for (int k = 0; k < kSlotCount; ++k) {
        auto* box = new QLineEdit(frmClientInfo_);
        box->setObjectName(QStringLiteral("txtClientNumber%1").arg(k));
        box->setAlignment(Qt::AlignCenter);
        box->setReadOnly(true);
        auto* set = captions_.add(new QPushButton(frmClientInfo_), "TxtKlientBaz_006");
        set->setObjectName(QStringLiteral("btnClientNumber%1").arg(k));
        auto* del = captions_.add(new QPushButton(frmClientInfo_), "TxtLan_031");
        del->setObjectName(QStringLiteral("btnClientDel%1").arg(k));
        // Each lambda captures k, so every button acts on its own slot.
        connect(set, &QPushButton::clicked, this, [this, k] { setSlot(k); });
        connect(del, &QPushButton::clicked, this, [this, k] { deleteSlot(k); });
        // Slots are lettered from 'A': slot 0 is A and slot 2 is C.
        layout->addWidget(new QLabel(QString(QChar('A' + k)), frmClientInfo_), k, 0);
        layout->addWidget(box, k, 1);
        layout->addWidget(set, k, 2);
        layout->addWidget(del, k, 3);
        txtClientNumber_.append(box);
        btnClientNumber_.append(set);
        btnClientDel_.append(del);
    }
    return frmClientInfo_;
}

QWidget* frmKlientBaza::buildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    const struct {
        const char* name;
        const char* key;
        // A null member pointer marks Close, which is wired to QWidget::close so closeEvent runs.
        void (frmKlientBaza::*run)();
    } buttons[] = {
        {"Command2", "TxtKlientBaz_003", &frmKlientBaza::deleteRecords},
        {"Command3", "TxtFuel_002", &frmKlientBaza::showColumns},
        {"Command1", "TxtKlientBaz_004", &frmKlientBaza::addCustomer},
        {"Command4", "Txt_Close", nullptr},
        {"Command5", "TxtCustApp_005", &frmKlientBaza::deleteAllSlots},
    };
    for (const auto& b : buttons) {
        auto* button = captions_.add(new QPushButton(row), b.key);
        button->setObjectName(b.name);
        buttons_.insert(b.name, button);
        layout->addWidget(button);
        if (b.run) {
            connect(button, &QPushButton::clicked, this, b.run);
        } else {
            connect(button, &QPushButton::clicked, this, &QWidget::close);
        }
    }
    layout->addStretch();
    return row;
}

void frmKlientBaza::retranslate() {
    captions_.apply();
    writeHeaders();
    // Widths are refitted because new captions change the header texts.
    widths_.refit(grid_);
}

void frmKlientBaza::writeHeaders() {
    QStringList captions, units;
    NaglowkiNarodoweBazyKlientow(session_, captions, units);
    model_->setHeaders(captions, units);
}

void frmKlientBaza::applyWidths(const QList<int>& widths) {
    for (int c = 0; c < kBoilersColumnCount; ++c) {
        // A column missing from widths gets 0 through QList::value.
        widths_.apply(grid_, c, widths.value(c));
    }
}

int frmKlientBaza::currentRow() const {
    const QModelIndex current = grid_->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void frmKlientBaza::refill(qint64 selectKey) {
    QList<CustomerRow> rows;
    {
        ReportsDb db(session_);
        if (db.isOpen()) {
            ReadCustomers(db.db(), rows);
        }
    }
    model_->setRows(std::move(rows));
    model_->setSlots(ClientSlots_);
    int row = 0;
    // With selectKey 0 the loop is skipped. When no row matches, the first row is selected.
    for (int i = 0; i < model_->rows().size() && selectKey; ++i) {
        if (model_->rows()[i].rowId == selectKey) {
            row = i;
        }
    }
    if (model_->rowCount() > 0) {
        selectRows(row, row);
    }
    // When there are no rows, this blanks the detail labels.
    showDetails();
}

void frmKlientBaza::selectRows(int from, int to) {
    const QModelIndex first = model_->index(from, 0);
    const QModelIndex last = model_->index(to, model_->columnCount() - 1);
    // Setting the current index with NoUpdate leaves the selection alone; then whole rows from..to
    // are selected across every column.
    grid_->selectionModel()->setCurrentIndex(model_->index(to, 0), QItemSelectionModel::NoUpdate);
    grid_->selectionModel()->select(QItemSelection(first, last),
                                    QItemSelectionModel::ClearAndSelect);
    // This is called explicitly because currentRowChanged does not fire when the current row stays
    // the same.
    showDetails();
}

void frmKlientBaza::showDetails() {
    const int row = currentRow();
    // A row that is missing or out of range gives an empty list, so every label is cleared.
    // Columns 4 and 5 have no label here.
    const QStringList values =
        row >= 0 && row < model_->rows().size() ? model_->rows()[row].values : QStringList();
    const struct {
        const char* label;
        int column;
    } shown[] = {{"lblNumber", 0},  {"lblOrganization", 1}, {"lblFirstName", 2}, {"lblLastName", 3},
                 {"lblZipCode", 6}, {"lblCity", 7},         {"lblAddress", 8}};
    for (const auto& s : shown) {
        details_[s.label]->setText(values.value(s.column));
    }
}

void frmKlientBaza::ReadClientInfo() {
    // Disabling the window blocks input while the instrument's slots are read.
    setEnabled(false);
    ::ReadClientInfo(session_, ClientSlots_);
    setEnabled(true);
}

void frmKlientBaza::ReloadClientInfo() {
    // The slot panel appears only when the instrument has the CustomerInfo capability. The model
    // receives the same slots as the boxes.
    frmClientInfo_->setVisible(Has(session_.instrument, Capability::CustomerInfo));
    const auto colours = SlotColours(ClientSlots_);
    for (int k = 0; k < kSlotCount; ++k) {
        txtClientNumber_[k]->setText(SlotBoxText(ClientSlots_[k]));
        txtClientNumber_[k]->setStyleSheet(colourStyle(colours[k]));
    }
    model_->setSlots(ClientSlots_);
}

void frmKlientBaza::UpdateSlotButtons() {
    const SlotButtonState state =
        ::UpdateSlotButtons(session_, int(model_->rows().size()), ClientSlots_);
    for (int k = 0; k < kSlotCount; ++k) {
        btnClientNumber_[k]->setEnabled(state.setEnabled);
        btnClientDel_[k]->setEnabled(state.delEnabled[k]);
    }
    buttons_["Command5"]->setVisible(state.deleteAllVisible);
}

void frmKlientBaza::setSlot(int k) {
    const int row = currentRow();
    // Setting a slot needs a current customer. Only a Written result reloads the slots, but the
    // buttons are updated in every case.
    if (row < 0) {
        return;
    }
    setEnabled(false);
    const SlotSetResult result =
        SetSlotFromCustomer(session_, ClientSlots_, k, model_->rows()[row]);
    setEnabled(true);
    if (result == SlotSetResult::Written) {
        ReloadClientInfo();
    }
    UpdateSlotButtons();
}

void frmKlientBaza::deleteSlot(int k) {
    setEnabled(false);
    const bool deleted = DeleteSlot(session_, ClientSlots_, k);
    setEnabled(true);
    // Nothing is repainted when the delete did not happen.
    if (deleted) {
        ReloadClientInfo();
        UpdateSlotButtons();
    }
}

void frmKlientBaza::deleteAllSlots() {
    setEnabled(false);
    DeleteAllSlots(session_, ClientSlots_);
    setEnabled(true);
    // The slots are repainted whatever the outcome.
    ReloadClientInfo();
    UpdateSlotButtons();
}

void frmKlientBaza::deleteRecords() {
    const QModelIndexList selected = grid_->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return;
    }
    // Example: a selection of rows 3 to 7 gives a = 3 and b = 7, which removes five rows.
    int a = selected.first().row();
    int b = a;
    for (const QModelIndex& index : selected) {
        a = qMin(a, index.row());
        b = qMax(b, index.row());
    }
    // Only Yes deletes, and No is the default answer. Deleting more than one row also requires
    // BackupBeforeChange to succeed first, while a single row skips the backup.
    if (session_.frontend.ask(session_.Texts["TxtMsg_038"], session_.Texts["TxtMsg_039"],
                              MessageButtons::YesNoCancel, MessageIcon::Exclamation,
                              MessageAnswer::No) == MessageAnswer::Yes &&
        (a == b || BackupBeforeChange(session_))) {
        ReportsDb db(session_);
        const QString error = db.isOpen()
                                  ? DeleteCustomers(db.db(), RowIdsBetween(model_->rows(), a, b))
                                  : db.error();
        if (!error.isEmpty()) {
            session_.frontend.showMessage(error, session_.TitleText, MessageIcon::Critical);
        }
    }
    // The grid is reread in every case, including a declined delete, and the first row is
    // selected.
    refill();
    UpdateSlotButtons();
}

void frmKlientBaza::runCard(bool newCustomer) {
    const int row = currentRow();
    // A new customer gets an empty row; otherwise the card gets the current row.
    frmKlient card(session_, row >= 0 && !newCustomer ? model_->rows().value(row) : CustomerRow{},
                   this);
    if (card.opened()) {
        card.exec();
    }
    // The row the card saved is selected, or else the row that was current, or else the first row.
    refill(card.savedKey() ? card.savedKey() : (row >= 0 ? model_->rows().value(row).rowId : 0));
    writeHeaders();
    ReloadClientInfo();
}

void frmKlientBaza::addCustomer() {
    runCard(true);
    // Adding a customer changes the row count, which the slot buttons depend on.
    UpdateSlotButtons();
}

void frmKlientBaza::editCurrent() {
    if (currentRow() < 0) {
        return;
    }
    runCard(false);
}

void frmKlientBaza::showColumns() {
    QList<int> widths;
    for (int c = 0; c < kBoilersColumnCount; ++c) {
        // Hidden columns are reported as 0 and visible ones in twips; for example, 80 pixels
        // becomes 1200.
        widths.append(grid_->isColumnHidden(c) ? 0 : grid_->columnWidth(c) * 15);
    }
    QStringList captions, units;
    NaglowkiNarodoweBazyKlientow(session_, captions, units);
    frmColumns chooser(session_, kWidthSection, captions, widths, this);
    // Widths change only if the chooser is accepted.
    if (chooser.exec() == QDialog::Accepted) {
        applyWidths(chooser.widths());
    }
}

void frmKlientBaza::closeEvent(QCloseEvent* event) {
    if (opened_) {
        for (int c = 0; c < kBoilersColumnCount; ++c) {
            // A hidden column keeps the width the column chooser remembered.
            if (!grid_->isColumnHidden(c)) {
                // Column numbers are stored one-based.
                SaveColumnWidth(session_, kWidthSection, c + 1, widths_.stored(grid_, c));
            }
        }
    }
    event->accept();
}
