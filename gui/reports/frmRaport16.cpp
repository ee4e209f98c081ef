/*
 * Shows the reports read from the instrument in a read-only grid and, on request, stores them in
 * the database. fill builds the rows from the session's report table, and addToDatabase closes the
 * dialog whether storing worked or not.
 */
#include "reports/frmRaport16.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "reports/ReportViewData.h"
#include "session/Session.h"

namespace {

struct GridColumn {
    const char* header;
    int twips;
};
// Widths are in twips and become pixels at 15 twips per pixel: 1000 gives 66 pixels and 300 gives
// 20.
const GridColumn kColumns[] = {{"#", 300},     {"Report No", 1000}, {"Type", 1000},
                               {"Date", 1200}, {"Time", 800},       {"Customer #", 1200}};

}  // namespace

frmRaport16::frmRaport16(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      found_(new QLabel(this)),
      grid_(new QTableWidget(this)),
      Command2_(new QPushButton(session.Texts["TxtRap_021"], this)),
      Command1_(new QPushButton(session.Texts["Txt_Close"], this)) {
    setObjectName("frmRaport16");
    setWindowTitle(session.Texts["TxtRap_020"]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(found_);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2_);
    buttons->addWidget(Command1_);
    layout->addLayout(buttons);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    fill();
    resize(420, 480);
    connect(Command2_, &QPushButton::clicked, this, &frmRaport16::addToDatabase);
    connect(Command1_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRaport16::fill() {
    const QList<QStringList> rows = DownloadedReportRows(session_.ReportTable);
    grid_->setColumnCount(static_cast<int>(std::size(kColumns)));
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int c = 0; c < grid_->columnCount(); ++c) {
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(kColumns[c].header));
        grid_->setColumnWidth(c, kColumns[c].twips / 15);
    }
    for (int r = 0; r < rows.size(); ++r) {
        // Each row fills as many cells as it has texts.
        for (int c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    }
    found_->setText(QStringLiteral("Found reports: %1").arg(rows.size()));
}

void frmRaport16::addToDatabase() {
    // The count of newly stored reports is announced only on success; on failure no message is
    // shown here.
    const StoreResult result = StoreDownloadedReports(session_);
    if (result.ok) {
        session_.frontend.showMessage(
            QString::number(result.stored) + " " + session_.Texts["TxtMsg_068"],
            session_.Texts["TxtMDIG_039"], MessageIcon::Information);
    }
    accept();
}
