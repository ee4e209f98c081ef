/*
 * Lets the user tick which catalogue columns to show, with one check box per chooser slot and
 * buttons that toggle whole groups of columns. Ticks and group toggles go into choice_, the
 * working selection, and each one calls refresh, which redraws every box from choice_ and marks in
 * red the columns the open print preview has no line for. The catalogue itself is written only in
 * accept, through choice_.apply. entryOfBox_ maps a box index to a catalogue entry, with a
 * negative value for a slot that stands for no column.
 */
#include "reports/frmReportColumns.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ChooserButtons.h"
#include "session/Session.h"

namespace {

// Boxes fill a column of 15 before the next column starts: box 17 lands at row 2, column 1.
constexpr int kBoxRows = 15;

}  // namespace

frmReportColumns::frmReportColumns(Session& session, QList<ReportColumnDef>& columns,
                                   QWidget* parent)
    : QDialog(parent),
      session_(session),
      columns_(columns),
      choice_(columns),
      entryOfBox_(ReportChooserBoxes(columns)) {
    setObjectName("frmReportColumns");
    setWindowTitle(session_.Texts["TxtRap_028"]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildBoxes());
    layout->addWidget(buildSetButtons());
    layout->addWidget(buildButtons());
    // Runs once the boxes exist, so they open showing the initial choice.
    refresh();
}

QWidget* frmReportColumns::buildBoxes() {
    auto* frame = new QGroupBox(session_.Texts["TxtCol_002"], this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < kReportChooserBoxes; ++i) {
        auto* box = new QCheckBox(frame);
        box->setObjectName(QString("Check1_%1").arg(i));
        grid->addWidget(box, i % kBoxRows, i / kBoxRows);
        boxes_.append(box);
        const int entry = entryOfBox_[i];
        // A slot with no column still gets a box, kept hidden, so box indices always equal slot
        // indices.
        if (entry < 0) {
            box->hide();
            continue;
        }
        const ReportColumnDef& column = columns_[entry];
        box->setText(ReportColumnLabel(session_, column));
        box->setToolTip("[" + column.Name + "]," + column.Unit);
        connect(box, &QCheckBox::clicked, this, [this, entry](bool on) {
            choice_.setTicked(entry, on);
            refresh();
        });
    }
    return frame;
}

void frmReportColumns::addSetButton(QGridLayout* grid, const QString& name, const QString& text,
                                    ReportColumnSet set) {
    auto* button = new QPushButton(text, grid->parentWidget());
    button->setObjectName(name);
    // Buttons are placed five to a row by how many the grid already holds: the sixth one (count 5)
    // goes to row 1, column 0.
    const int at = grid->count();
    grid->addWidget(button, at / 5, at % 5);
    connect(button, &QPushButton::clicked, this, [this, set] {
        choice_.toggle(set);
        refresh();
    });
}

QWidget* frmReportColumns::buildSetButtons() {
    auto* frame = new QGroupBox(session_.Texts["TxtFuel_002"], this);
    auto* grid = new QGridLayout(frame);
    addSetButton(grid, "cmdBaroxa2Results", "Baroxa II", ReportColumnSet::Baroxa2);
    addSetButton(grid, "cmdCO", "CO", ReportColumnSet::CO);
    addSetButton(grid, "cmdNO", "NO", ReportColumnSet::NO);
    addSetButton(grid, "cmdXXX", "XXX", ReportColumnSet::XXX);
    addSetButton(grid, "cmdEfficiency", session_.Texts["TxtRap_030"], ReportColumnSet::Efficiency);
    addSetButton(grid, "cmdEvidence", session_.Texts["TxtRap_029"], ReportColumnSet::Evidence);
    addSetButton(grid, "cmdPercent", "%", ReportColumnSet::Percent);
    addSetButton(grid, "cmdPpm", "ppm", ReportColumnSet::Ppm);
    addSetButton(grid, "cmdMg", "mg/m3", ReportColumnSet::MgPerM3);
    addSetButton(grid, "cmdCelsius", QString::fromUtf8("°C"), ReportColumnSet::Celsius);
    return frame;
}

QWidget* frmReportColumns::buildButtons() {
    return BuildChooserButtons(
        this, session_, choice_, [this] { refresh(); }, "Txt_Close");
}

// Takes effect at once, so the red marks follow the preview while the dialog is open.
void frmReportColumns::setAvailableLines(int lines) {
    availableLines_ = lines;
    refresh();
}

void frmReportColumns::showEvent(QShowEvent* event) {
    refresh();
    QDialog::showEvent(event);
}

void frmReportColumns::refresh() {
    const QList<int> beyond = choice_.beyondPreview(availableLines_);
    for (int i = 0; i < boxes_.size(); ++i) {
        const int entry = entryOfBox_[i];
        if (entry < 0) {
            boxes_[i]->setChecked(false);
            continue;
        }
        boxes_[i]->setChecked(choice_.ticked(entry));
        // Mandatory columns are shown but greyed, so their tick cannot be removed here.
        boxes_[i]->setEnabled(!columns_[entry].Mandatory);
        const bool marked = beyond.contains(entry);
        boxes_[i]->setProperty("beyondPreview", marked);
        // Columns the preview has no line for stand out in red.
        boxes_[i]->setStyleSheet(marked ? "color: #c00000;" : QString());
    }
}

void frmReportColumns::accept() {
    // The choice is applied before QDialog::accept ends the dialog, so the catalogue is already
    // updated when control returns to the caller.
    choice_.apply(columns_);
    QDialog::accept();
}

QCheckBox* frmReportColumns::box(int i) const {
    // value(i, -1) also makes an index outside the list give nullptr instead of reading past
    // boxes_.
    return entryOfBox_.value(i, -1) < 0 ? nullptr : boxes_[i];
}

QCheckBox* frmReportColumns::boxFor(const QString& name) const {
    for (int i = 0; i < boxes_.size(); ++i) {
        // The first box whose column has this name wins, and nullptr comes back if none has it.
        if (entryOfBox_[i] >= 0 && columns_[entryOfBox_[i]].Name == name) {
            return boxes_[i];
        }
    }
    return nullptr;
}

QPushButton* frmReportColumns::button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}
