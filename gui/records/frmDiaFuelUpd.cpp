/*
 * Dialog that lists fuel records in a read-only 12-column grid, with column 0 holding an "x" mark
 * for each row. marks_ runs in parallel with entries_ and starts all true. A click on any cell of
 * a row flips that row's flag and its mark. marked() returns the flagged entries for the caller to
 * use once exec() reports the dialog accepted.
 */
#include "frmDiaFuelUpd.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "lang/Lang.h"
#include "session/Session.h"

namespace {

// Fixed, untranslated headers: column 0 is the mark, 1 the name, 2 to 10 the numbers, 11 the
// gaseous flag.
const char* const kHeaders[] = {"Import", "Fuel name", "CO2max", "HV",   "A",         "B",
                                "Alpha",  "O2ref",     "Vss",    "Vair", "Eta bonus", "Gaseous"};

}  // namespace

frmDiaFuelUpd::frmDiaFuelUpd(Session& session, QList<FuelRecord> entries, QWidget* parent)
    : QDialog(parent),
      entries_(std::move(entries)),
      marks_(entries_.size(), true),
      grid_(new QTableWidget(int(entries_.size()), 12, this)) {
    setObjectName("frmDiaFuelUpd");
    const QString caption = session.Texts["TxtFuelApp_009"];
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Import fuels") : caption);
    QStringList headers;
    for (const char* h : kHeaders) {
        headers << h;
    }
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Numbers use the language's decimal separator, or "." when that is empty; with "," the value
    // 1.5 is shown as 1,5.
    const QString sep =
        session.Lang.strSepDecimental.isEmpty() ? "." : session.Lang.strSepDecimental;
    for (int r = 0; r < entries_.size(); ++r) {
        const FuelRecord& f = entries_[r];
        // These nine values fill columns 2 to 10 in this order, which must match kHeaders.
        const double numbers[] = {f.CO2max, f.HV,  f.A1,   f.B,       f.Alpha,
                                  f.O2ref,  f.Vss, f.Vair, f.DewPoint};
        grid_->setItem(r, 1, new QTableWidgetItem(f.name));
        for (int i = 0; i < 9; ++i) {
            grid_->setItem(r, 2 + i,
                           new QTableWidgetItem(QString::number(numbers[i]).replace('.', sep)));
        }
        grid_->setItem(r, 11, new QTableWidgetItem(f.gaseous() ? "True" : "False"));
        auto* mark = new QTableWidgetItem("x");
        QFont font = mark->font();
        font.setPointSize(14);
        font.setBold(true);
        mark->setFont(font);
        mark->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(r, 0, mark);
    }
    grid_->resizeColumnsToContents();
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { toggle(row); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    resize(900, 400);
}

void frmDiaFuelUpd::toggle(int row) {
    // Ignores rows outside the grid.
    if (row < 0 || row >= marks_.size()) {
        return;
    }
    marks_[row] = !marks_[row];
    // Column 0 always has an item, since the constructor puts a mark item in every row.
    grid_->item(row, 0)->setText(marks_[row] ? "x" : "");
}

QList<FuelRecord> frmDiaFuelUpd::marked() const {
    QList<FuelRecord> list;
    for (int i = 0; i < entries_.size(); ++i) {
        if (marks_[i]) {
            list.append(entries_[i]);
        }
    }
    return list;
}
