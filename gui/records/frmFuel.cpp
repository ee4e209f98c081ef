/*
 * Window for editing the fuel table. fillGrid loads all fuels from SelectFuels into a grid, and
 * each selection change refills the side value boxes through showSelected. EditOrSave unlocks the
 * boxes and locks the grid. Saving writes the boxes back through SaveFuel and then calls Refresh,
 * which reloads both the grid and the slot panel. The slot panel mirrors session_.UserFuels:
 * ChangeSlot puts the selected fuel number into a slot, and SendToAnalyzer and ReadFromAnalyzer
 * exchange the slots with the instrument. Column widths are kept in twips under kSection, applied
 * on open and stored on close.
 */
#include "frmFuel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>

#include <optional>

#include "controls/InvalidField.h"
#include "controls/NamedWidgets.h"
#include "controls/ScreenFit.h"
#include "frmDiaFuelUpd.h"
#include "records/FuelCodecs.h"
#include "records/FuelStore.h"
#include "records/FuelUpdateFile.h"
#include "records/UserFuels.h"
#include "reports/ColumnChooser.h"
#include "reports/frmColumns.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"

namespace {

// Settings section for the grid's column widths, shared by the stored widths, the column chooser
// and closeEvent.
const QString kSection = QStringLiteral("FuelColWidth");
// Widths are handled in twips and converted with integer division, so 1000 twips become 1000 / 15
// = 66 pixels.
constexpr int kTwipsPerPixel = 15;
constexpr int kDefaultColumnWidth = 1000;  // twips, what ReadColumnWidth gives for none

// The value boxes: object name, column of Fuels, tooltip key.
struct ValueBox {
    const char* name;
    const char* caption;
    const char* tooltip;
};
// The order matters: entries 1 to 8 match the values array in showSelected, and entries 1 to 9
// match the targets in saveEdited, with eta bonus as the ninth.
const ValueBox kBoxes[] = {
    {"txtName", "TxtFuel_018", "TxtFuel_008"},
    {"txtCO2max", "CO2max", "TxtFuel_007"},
    {"txtHV", "HV", "TxtFuel_013"},
    {"txtA", "A1", "TxtFuel_012"},
    {"txtB", "B", "TxtFuel_012"},
    {"txtAlpha", "Alpha", "TxtFuel_014"},
    {"txtO2ref", "O2ref", "TxtFuel_017"},
    {"txtVss", "Vss", "TxtFuel_011"},
    {"txtVair", "Vair", "TxtFuel_009"},
    {"txtEtaBonus", "TxtFuel_019", "TxtFuel_010"},
};

// Background by fuel number range: 0 to 5, 200 to 205, 210 to 214 and kUnusedFuel each get a
// shade. Every other number gets an invalid colour, which fillGrid leaves unpainted.
QColor rowColour(int number) {
    if (number >= 0 && number <= 5) {
        return QColor(224, 224, 255);
    }
    if (number >= 200 && number <= 205) {
        return QColor(208, 208, 255);
    }
    if (number >= 210 && number <= 214) {
        return QColor(230, 240, 255);
    }
    if (number == kUnusedFuel) {
        return QColor(192, 255, 192);
    }
    return {};
}

QColor slotColour(int slot) {
    // Shade per slot: slot 0 is (255, 255, 128), slot 2 is (191, 191, 128); the shade grows darker
    // in red and green as the slot index rises.
    return QColor(255 - 32 * slot, 255 - 32 * slot, 128);
}

QString text(Session& s, const char* keyOrText) {
    const QString t = s.Texts[keyOrText];
    // Falls back to the key itself, so literal column names such as "CO2max" appear as written.
    return t.isEmpty() ? QString::fromUtf8(keyOrText) : t;
}

QString numberText(double value) {
    // Up to 10 significant digits, so stored values show without trailing zeros.
    return QString::number(value, 'g', 10);
}

std::optional<double> number(const QString& text) {
    bool ok = false;
    // Accepts a comma or a dot as the decimal mark and ignores surrounding spaces; the replace
    // works on a copy, not on the box text.
    const double v = QString(text).replace(',', '.').trimmed().toDouble(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

}  // namespace

frmFuel::frmFuel(Session& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      grid_(new QTableWidget(this)),
      captions_(session.Texts),
      widths_(kDefaultColumnWidth) {
    setObjectName("frmFuel");
    // The window deletes itself when closed, so a caller must not keep the pointer past closing.
    setAttribute(Qt::WA_DeleteOnClose);
    captions_.add(this, "TxtFuel_001");
    grid_->setObjectName("Grid");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    connect(grid_, &QTableWidget::itemSelectionChanged, this, &frmFuel::showSelected);
    // A double-click on a row acts like the Edit button.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { EditOrSave(); });

    auto* side = new QVBoxLayout;
    side->addWidget(buildEditor());
    side->addWidget(buildSlots());
    side->addWidget(buildButtons());
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(ScrollingColumn(side, this));
    captions_.apply();
    // Refresh fills the grid before applyWidths runs, because applying widths needs the final
    // column count.
    Refresh();
    applyWidths();
    setEditing(false);
    if (grid_->rowCount() > 0) {
        grid_->setCurrentCell(0, 0);
    }
}

frmFuel* frmFuel::Open(Session& session) {
    // Returns nullptr when CheckFuelsDatabase fails, so callers must test the result before
    // showing it.
    return CheckFuelsDatabase(session) ? new frmFuel(session) : nullptr;
}

QWidget* frmFuel::buildEditor() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    int row = 0;
    for (const ValueBox& b : kBoxes) {
        QLineEdit* edit = MakeNamed(boxes_, b.name, panel);
        captions_.addTip(edit, b.tooltip);
        grid->addWidget(captions_.addKeyOrText(new QLabel(panel), b.caption), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    boxes_["txtName"]->setMaxLength(kFuelNameLength);
    hvUnit_ = new QLabel("MJ/kg", panel);
    // Row 2 is the HV box, the third entry of kBoxes, so the unit label sits beside it and follows
    // the gaseous check box.
    grid->addWidget(hvUnit_, 2, 2);
    gaseous_ = captions_.add(new QCheckBox(panel), "TxtFuel_015");
    gaseous_->setObjectName("chkGaseous");
    captions_.addTip(gaseous_, "TxtFuel_016");
    connect(gaseous_, &QCheckBox::toggled, this,
            [this](bool on) { hvUnit_->setText(on ? "MJ/m3" : "MJ/kg"); });
    grid->addWidget(gaseous_, row, 1);
    // Only an edit is confirmed; a locked box also "finishes" when it loses focus.
    connect(boxes_["txtEtaBonus"], &QLineEdit::editingFinished, this, [this] {
        if (!editing_) {
            return;
        }
        // A parsable value is rewritten with one decimal; unparsable text is left for saveEdited
        // to report.
        if (const auto v = number(boxes_["txtEtaBonus"]->text())) {
            boxes_["txtEtaBonus"]->setText(QString::number(*v, 'f', 1));
        }
        session_.frontend.beep();
    });
    connect(boxes_["txtName"], &QLineEdit::editingFinished, this, [this] {
        // Only a name that parses entirely as a number beeps; it is still kept.
        if (editing_ && number(boxes_["txtName"]->text())) {
            session_.frontend.beep();  // a number for a name is accepted, but probably a slip
        }
    });
    return panel;
}

QWidget* frmFuel::buildSlots() {
    slotPanel_ = captions_.add(new QGroupBox(this), "TxtFuel_003");
    slotPanel_->setObjectName("Frame1");
    auto* grid = new QGridLayout(slotPanel_);
    for (int i = 0; i < kUserFuelSlots; ++i) {
        auto* numberBox = new QLineEdit(slotPanel_);
        auto* nameBox = new QLineEdit(slotPanel_);
        for (QLineEdit* e : {numberBox, nameBox}) {
            e->setReadOnly(true);
            e->setStyleSheet(QStringLiteral("background: %1").arg(slotColour(i).name()));
        }
        numberBox->setMaximumWidth(50);
        slotNumbers_.append(numberBox);
        slotNames_.append(nameBox);
        // Each slot's button is stored in buttons_ as Command4_ followed by the slot index, and it
        // passes that index to ChangeSlot.
        QPushButton* change = MakeNamed(buttons_, QStringLiteral("Command4_%1").arg(i), slotPanel_);
        captions_.add(change, "TxtFuel_022");
        connect(change, &QPushButton::clicked, this, [this, i] { ChangeSlot(i); });
        grid->addWidget(
            captions_.add(new QLabel(slotPanel_), "TxtFuel_021", QStringLiteral(" #%1").arg(6 + i)),
            i, 0);
        grid->addWidget(numberBox, i, 1);
        grid->addWidget(nameBox, i, 2);
        grid->addWidget(change, i, 3);
    }
    auto* note = captions_.add(new QLabel(slotPanel_), "TxtFuel_020");
    note->setWordWrap(true);
    grid->addWidget(note, kUserFuelSlots, 0, 1, 4);
    fixedO2ref_ = captions_.add(new QCheckBox(slotPanel_), "TxtPar_055");
    fixedO2ref_->setObjectName("ChkFixedO2ref");
    captions_.addTip(fixedO2ref_, "TxtPar_056");
    grid->addWidget(fixedO2ref_, kUserFuelSlots + 1, 0, 1, 4);
    return slotPanel_;
}

QWidget* frmFuel::buildButtons() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    // Each entry ties an object name and caption key to a member function that the button's
    // clicked signal calls directly.
    const struct {
        const char* name;
        const char* key;
        void (frmFuel::*action)();
    } kButtons[] = {
        {"Command1", "TxtCal_002", &frmFuel::ReadFromAnalyzer},
        {"Command2", "TxtCal_013", &frmFuel::SendToAnalyzer},
        {"Command5", "TxtFuel_004", &frmFuel::EditOrSave},
        {"Command8", "TxtFuel_005", &frmFuel::AddNewFuel},
        {"Command9", "TxtFuel_006", &frmFuel::DeleteSelected},
        {"Command3", "TxtFuel_002", &frmFuel::chooseColumns},
        {"cmdImport", "TxtFuelApp_008", &frmFuel::import},
    };
    for (const auto& b : kButtons) {
        QPushButton* button = captions_.addKeyOrText(MakeNamed(buttons_, b.name, panel), b.key);
        connect(button, &QPushButton::clicked, this, b.action);
        layout->addWidget(button);
    }
    QPushButton* close = captions_.add(MakeNamed(buttons_, "Command6", panel), "Txt_Close");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close);
    return panel;
}

void frmFuel::Refresh(int selectNumber) {
    // A negative number means "keep the current selection", read before the grid is rebuilt.
    if (selectNumber < 0) {
        selectNumber = selectedNumber();
    }
    MergeUserFuelsAndWarn(session_);
    fillGrid(selectNumber);
    fillSlots();
    grid_->setFocus();
}

void frmFuel::setHeaders(const QStringList& columns) {
    const char* const units[] = {"", "", "%", "MJ/m3 MJ/kg", "", "", "", "%", "m3", "m3", "°C", ""};
    const char* const captions[] = {"TxtFuel_021", "TxtFuel_018", "CO2max",      "HV",
                                    "A1",          "B",           "Alpha",       "O2ref",
                                    "Vss",         "Vair",        "TxtFuel_019", "TxtFuel_015"};
    for (int c = 0; c < columns.size(); ++c) {
        // The first 12 columns get translated captions and a unit on a second header line; further
        // columns keep their database name with no unit. Other code splits at the line break and
        // takes the first line.
        QString caption = c < 12 ? text(session_, captions[c]) : columns[c];
        if (c == 0) {
            caption += " #";
        }
        grid_->setHorizontalHeaderItem(
            c, new QTableWidgetItem(caption + '\n' + (c < 12 ? units[c] : "")));
    }
}

void frmFuel::retranslate() {
    captions_.apply();
    buttons_["Command5"]->setText(session_.Texts[editing_ ? "Txt_Save" : "TxtFuel_004"]);
    QStringList columns;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        columns << grid_->horizontalHeaderItem(c)->text().section('\n', 0, 0);
    }
    setHeaders(columns);
    for (int r = 0; r < grid_->rowCount(); ++r) {
        // Built-in fuels, found by the number in column 0, get their name replaced by the text for
        // the current language.
        const QString key = BuiltInFuelNameKey(grid_->item(r, 0)->text().toInt());
        if (!key.isEmpty()) {
            grid_->item(r, 1)->setText(session_.Texts[key]);
        }
    }
    widths_.refit(grid_);
    // While editing, showSelected would overwrite the boxes, so it runs only outside editing.
    if (!editing_) {
        showSelected();
    }
}

void frmFuel::fillGrid(int selectNumber) {
    const FuelTable table = SelectFuels(session_);
    // On a failed query a message is shown and the grid is left as it was.
    if (!table.ok) {
        session_.frontend.showMessage(table.error, session_.Texts["TxtMsg_032"],
                                      MessageIcon::Critical);
        return;
    }
    const QList<int> widths =
        grid_->columnCount() == table.columns.size() ? widthsInTwips() : QList<int>();
    // Clearing and refilling would otherwise fire itemSelectionChanged for each step and run
    // showSelected against a half-built grid; after unblocking, showSelected is called once.
    QSignalBlocker quiet(grid_);
    grid_->clear();
    grid_->setColumnCount(int(table.columns.size()));
    grid_->setRowCount(int(table.rows.size()));
    setHeaders(table.columns);
    // Stays 0, the first row, when no row has the requested number.
    int selectRow = 0;
    for (int r = 0; r < table.rows.size(); ++r) {
        const FuelRecord f = FuelFromRow(table.columns, table.rows[r]);
        for (int c = 0; c < table.columns.size(); ++c) {
            QString cell = table.rows[r].value(c).toString();
            if (c == 1 && !BuiltInFuelNameKey(f.number).isEmpty()) {
                cell = session_.Texts[BuiltInFuelNameKey(f.number)];
            } else if (c == 11) {
                cell = f.gaseous() ? "True" : "False";
            }
            auto* item = new QTableWidgetItem(cell);
            item->setTextAlignment(Qt::AlignCenter);
            if (rowColour(f.number).isValid()) {
                item->setBackground(rowColour(f.number));
            }
            grid_->setItem(r, c, item);
        }
        if (f.number == selectNumber) {
            selectRow = r;
        }
    }
    // Slot colours are painted after rowColour and override it. The loop is skipped until the
    // slots have been read, and a number held by two slots ends up in the later slot's colour.
    for (int i = 0; i < kUserFuelSlots && session_.UserFuelsRead; ++i) {
        for (int r = 0; r < grid_->rowCount(); ++r) {
            const int n = grid_->item(r, 0)->text().toInt();
            if (n == session_.UserFuels[i].number && n != kUnusedFuel) {
                for (int c = 0; c < grid_->columnCount(); ++c) {
                    grid_->item(r, c)->setBackground(slotColour(i));
                }
            }
        }
    }
    if (!widths.isEmpty()) {
        for (int c = 0; c < widths.size(); ++c) {
            grid_->setColumnWidth(c, widths[c] / kTwipsPerPixel);
        }
        widths_.refit(grid_);
    }
    // The last column is always hidden, here and in applyWidths.
    grid_->setColumnHidden(grid_->columnCount() - 1, true);
    if (grid_->rowCount() > 0) {
        grid_->setCurrentCell(selectRow, 0);
    }
    quiet.unblock();
    showSelected();
}

void frmFuel::fillSlots() {
    slotPanel_->setVisible(session_.UserFuelsRead);
    buttons_["Command2"]->setEnabled(session_.UserFuelsRead && !editing_);
    for (int i = 0; i < kUserFuelSlots; ++i) {
        slotNumbers_[i]->setText(QString::number(session_.UserFuels[i].number));
        slotNames_[i]->setText(session_.UserFuels[i].name);
    }
    // Bit 0 of ModeFlags drives this check box; SendToAnalyzer writes it back into the same bit.
    fixedO2ref_->setChecked(session_.Settings.ModeFlags & 1);
}

int frmFuel::selectedNumber() const {
    const int row = grid_->currentRow();
    // Returns -1 when no row is current or the row has no item in column 0.
    if (row < 0 || !grid_->item(row, 0)) {
        return -1;
    }
    return grid_->item(row, 0)->text().toInt();
}

void frmFuel::showSelected() {
    // Moving to another fuel while editing first saves the fuel being edited.
    if (editing_ && selectedNumber() != editedNumber_) {
        saveEdited();
    }
    const int row = grid_->currentRow();
    // Values are read again from the database, not from the grid cells; only the name comes from
    // the grid, so built-in fuels show their translated name. If no fuel matches, the boxes keep
    // their old values.
    const FuelTable table = SelectFuels(session_);
    for (const QVariantList& r : table.rows) {
        const FuelRecord f = FuelFromRow(table.columns, r);
        if (row < 0 || f.number != selectedNumber()) {
            continue;
        }
        boxes_["txtName"]->setText(grid_->item(row, 1)->text());
        const double values[] = {f.CO2max, f.HV, f.A1, f.B, f.Alpha, f.O2ref, f.Vss, f.Vair};
        for (int i = 0; i < 8; ++i) {
            boxes_[kBoxes[i + 1].name]->setText(numberText(values[i]));
        }
        boxes_["txtEtaBonus"]->setText(QString::number(f.DewPoint, 'f', 1));
        gaseous_->setChecked(f.gaseous());
        return;
    }
}

void frmFuel::setEditing(bool on) {
    editing_ = on;
    for (QLineEdit* e : std::as_const(boxes_)) {
        e->setReadOnly(!on);
        e->setStyleSheet(on ? "background: white" : "background: palette(button)");
    }
    gaseous_->setEnabled(on);
    // Disabling the grid keeps the selection fixed for the whole edit, and sending to the analyzer
    // is blocked until the edit ends.
    grid_->setEnabled(!on);
    buttons_["Command5"]->setText(session_.Texts[on ? "Txt_Save" : "TxtFuel_004"]);
    buttons_["Command2"]->setEnabled(session_.UserFuelsRead && !on);
    if (on) {
        boxes_["txtName"]->setFocus();
    }
}

bool frmFuel::saveEdited() {
    FuelRecord f;
    f.number = editedNumber_;
    f.name = boxes_["txtName"]->text().trimmed();
    double* targets[] = {&f.CO2max, &f.HV,  &f.A1,   &f.B,       &f.Alpha,
                         &f.O2ref,  &f.Vss, &f.Vair, &f.DewPoint};
    // Fields are parsed in kBoxes order. The first one that fails to parse is reported and stops
    // the save, so the window stays in editing with nothing written.
    for (int i = 0; i < 9; ++i) {
        QLineEdit* box = boxes_[kBoxes[i + 1].name];
        const auto v = number(box->text());
        if (!v) {
            ReportInvalidField(session_, box, session_.Texts["TxtMsg_033"], std::nullopt, QString(),
                               MessageIcon::Exclamation);
            return false;
        }
        *targets[i] = *v;
    }
    // Kind is 0 for a gaseous fuel and 1 otherwise.
    f.Kind = gaseous_->isChecked() ? 0 : 1;
    const FuelChange saved = SaveFuel(session_, f);
    if (!saved.ok()) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_013"] + '\n' + saved.error,
                                      session_.Texts["TxtMsg_033"], MessageIcon::Exclamation);
        return false;
    }
    setEditing(false);
    // On success the window leaves editing and reselects the same fuel number after reloading.
    Refresh(editedNumber_);
    return true;
}

void frmFuel::EditOrSave() {
    if (editing_) {
        saveEdited();
        return;
    }
    const int n = selectedNumber();
    if (n < 0) {
        return;
    }
    // Protected fuel numbers cannot be edited; a message is shown instead.
    if (IsProtectedFuel(n)) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_031"], session_.Texts["TxtMsg_032"],
                                      MessageIcon::Exclamation);
        return;
    }
    editedNumber_ = n;
    setEditing(true);
}

void frmFuel::ReadFromAnalyzer() {
    session_.UserFuelsRead = ReadUserFuels(session_);
    Refresh();
}

void frmFuel::SendToAnalyzer() {
    session_.Settings.ModeFlags =
        (session_.Settings.ModeFlags & ~1) | (fixedO2ref_->isChecked() ? 1 : 0);
    if (!WriteUserFuels(session_)) {
        return;
    }
    // After a successful write the slots are read back, so the panel shows what the instrument now
    // holds.
    session_.UserFuelsRead = ReadUserFuels(session_);
    session_.frontend.showMessage(session_.Texts["TxtMsg_034"], session_.Texts["TxtMsg_035"],
                                  MessageIcon::Information);
    Refresh();
}

void frmFuel::ChangeSlot(int slot) {
    const int n = selectedNumber();
    if (n < 0) {
        return;
    }
    // A refused change only beeps and leaves the slot as it was.
    if (!CanPutIntoSlot(n, session_.UserFuels[slot].number)) {
        session_.frontend.beep();
        return;
    }
    session_.UserFuels[slot].number = n;
    Refresh(n);
}

void frmFuel::AddNewFuel() {
    // The qualified call reaches the free function, not this member, which would call itself.
    const FuelChange added = ::AddNewFuel(session_);
    if (!added.ok()) {
        session_.frontend.showMessage(added.error, session_.Texts["TxtMsg_032"],
                                      MessageIcon::Exclamation);
        return;
    }
    Refresh(added.number);
    editedNumber_ = added.number;
    setEditing(true);
}

void frmFuel::DeleteSelected() {
    QList<int> numbers;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows()) {
        numbers.append(grid_->item(index.row(), 0)->text().toInt());
    }
    // Nothing happens with no selected rows; only Yes goes on, and No is the preselected answer.
    if (numbers.isEmpty() ||
        session_.frontend.ask(session_.Texts["TxtMsg_038"], session_.Texts["TxtMsg_039"],
                              MessageButtons::YesNoCancel, MessageIcon::Exclamation,
                              MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    const FuelDeletion done = DeleteFuels(session_, numbers);
    if (done.refusedNumber >= 0) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_040"], session_.Texts["TxtMsg_039"],
                                      MessageIcon::Exclamation);
    } else if (!done.error.isEmpty()) {
        session_.frontend.showMessage(done.error, session_.Texts["TxtMsg_039"],
                                      MessageIcon::Critical);
    }
    // The grid is reloaded after any attempt, so rows that were deleted disappear even when a
    // message was shown.
    Refresh();
}

void frmFuel::ImportEntries(const QList<FuelRecord>& entries) {
    frmDiaFuelUpd dialog(session_, entries, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Only the entries still marked in the dialog are passed to ImportFuels.
    const FuelChange done = ImportFuels(session_, dialog.marked());
    if (!done.ok()) {
        session_.frontend.showMessage(session_.Texts["TxtFuelApp_005"].arg(done.error),
                                      session_.Texts["TxtMsg_032"], MessageIcon::Critical);
        return;
    }
    Refresh();
    session_.frontend.showMessage(session_.Texts["TxtFuelApp_006"].arg(done.number),
                                  session_.Texts["TxtMsg_032"], MessageIcon::None);
}

void frmFuel::import() {
    const QString path = QFileDialog::getOpenFileName(this, {}, session_.DataFolder,
                                                      session_.Texts["TxtFuelApp_007"] + ";;*.upd");
    if (path.isEmpty()) {
        return;
    }
    const FuelUpdate update = ReadFuelUpdateFile(session_, path);
    if (!update.ok()) {
        // A file refused as a whole has no line to blame.
        const QString text =
            update.errorLine > 0
                ? session_.Texts["TxtFuelApp_004"].arg(update.errorLine).arg(update.error)
                : session_.Texts["TxtFuelApp_005"].arg(path + ": " + update.error);
        session_.frontend.showMessage(text, session_.Texts["TxtMsg_032"], MessageIcon::Critical);
        return;
    }
    ImportEntries(update.entries);
}

void frmFuel::chooseColumns() {
    QStringList captions;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        captions << grid_->horizontalHeaderItem(c)->text().section('\n', 0, 0);
    }
    frmColumns dialog(session_, kSection, captions, widthsInTwips(), this);
    if (dialog.exec() == QDialog::Accepted) {
        const QList<int> widths = dialog.widths();
        for (int c = 0; c < widths.size(); ++c) {
            grid_->setColumnWidth(c, widths[c] / kTwipsPerPixel);
            // A width of 0 or less hides the column; the other widths are converted from twips to
            // pixels.
            grid_->setColumnHidden(c, widths[c] <= 0);
        }
    }
}

QList<int> frmFuel::widthsInTwips() const {
    QList<int> widths;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        // A hidden column counts as 0 twips, the same convention chooseColumns uses to hide one.
        widths << (grid_->isColumnHidden(c) ? 0 : grid_->columnWidth(c) * kTwipsPerPixel);
    }
    return widths;
}

void frmFuel::applyWidths() {
    const QList<int> widths = StoredGridWidths(session_, kSection, grid_->columnCount());
    for (int c = 0; c < widths.size(); ++c) {
        widths_.apply(grid_, c, widths[c]);
    }
    grid_->setColumnHidden(grid_->columnCount() - 1, true);
}

void frmFuel::closeEvent(QCloseEvent* event) {
    if (editing_) {
        // Closing while editing tries to save and always refuses this close, so the user must
        // close again after the edit ends.
        saveEdited();
        event->ignore();
        return;
    }
    QList<int> widths;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        widths << widths_.stored(grid_, c);
    }
    GridColumnChoice(session_, kSection, widths).save();
    QWidget::closeEvent(event);
}
