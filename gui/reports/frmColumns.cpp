/*
 * Shows a dialog of check boxes, one per grid column, that edits a GridColumnChoice. Each click
 * changes the choice, and refresh copies the choice back onto the boxes; the shared chooser
 * buttons do the same through their callback. OK saves the choice and Cancel restores it.
 */
#include "reports/frmColumns.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "controls/ChooserButtons.h"
#include "session/Session.h"

namespace {

constexpr int kBoxRows = 10;

// Widths passed in are used only when there is one per caption. For example, the default empty
// list with seven captions falls back to the stored widths.
QList<int> openingWidths(Session& session, const QString& section, const QStringList& captions,
                         QList<int> widths) {
    if (widths.size() == captions.size()) {
        return widths;
    }
    return StoredGridWidths(session, section, captions.size());
}

}  // namespace

frmColumns::frmColumns(Session& session, const QString& section, const QStringList& captions,
                       QList<int> widths, QWidget* parent)
    : QDialog(parent),
      session_(session),
      choice_(session, section, openingWidths(session, section, captions, std::move(widths))) {
    setObjectName("frmColumns");
    setWindowTitle(session_.Texts["TxtCol_001"]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildBoxes(captions));
    layout->addWidget(buildButtons());
    refresh();
}

QWidget* frmColumns::buildBoxes(const QStringList& captions) {
    auto* frame = new QGroupBox(session_.Texts["TxtCol_002"], this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < kGridChooserBoxes; ++i) {
        auto* box = new QCheckBox(frame);
        box->setObjectName(QString("Check1_%1").arg(i));
        // Ten boxes per column: box 13 goes to row 3, column 1.
        grid->addWidget(box, i % kBoxRows, i / kBoxRows);
        boxes_.append(box);
        // Boxes past the choice's count are made but hidden, so box(i) returns a box for every
        // index below kGridChooserBoxes.
        if (i >= choice_.boxes()) {
            box->hide();
            continue;
        }
        box->setText(captions[i]);
        connect(box, &QCheckBox::clicked, this, [this, i](bool on) {
            choice_.setTicked(i, on);
            refresh();
        });
    }
    return frame;
}

QWidget* frmColumns::buildButtons() {
    return BuildChooserButtons(
        this, session_, choice_, [this] { refresh(); }, "TxtCol_003");
}

void frmColumns::refresh() {
    for (int i = 0; i < boxes_.size(); ++i) {
        // Hidden boxes are always unchecked.
        boxes_[i]->setChecked(i < choice_.boxes() && choice_.ticked(i));
    }
}

void frmColumns::accept() {
    choice_.save();
    QDialog::accept();
}

void frmColumns::reject() {
    choice_.restore();
    refresh();
    QDialog::reject();
}

QPushButton* frmColumns::button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}
