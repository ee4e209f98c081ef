/*
 * A group box that runs the configured checks on a shown report and lists each check's name,
 * value, limit and verdict in a read-only four-column table. The limits are loaded once at
 * construction and reused for every report, and showReport rebuilds every row each time it is
 * called.
 */
#include "reports/CheckDisplay.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "reports/ReportViewData.h"
#include "session/Session.h"

QColor VerdictColour(Verdict verdict) {
    return QColor::fromRgb(VerdictRgb(verdict));
}

ChecksPanel::ChecksPanel(Session& session, QWidget* parent)
    : QGroupBox(session.Texts["TxtCheck_030"], parent),
      session_(session),
      limits_(LoadLimits(session)),
      table_(new QTableWidget(0, 4, this)) {
    setObjectName("checksPanel");
    table_->setObjectName("checks");
    table_->setHorizontalHeaderLabels({session.Texts["TxtCheck_031"], session.Texts["TxtCheck_032"],
                                       session.Texts["TxtCheck_033"],
                                       session.Texts["TxtCheck_034"]});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    (new QVBoxLayout(this))->addWidget(table_);
}

void ChecksPanel::showReport(const ShownReport& report) {
    CheckInputs inputs{report.stored, std::nullopt};
    // Boiler power is looked up only for a positive customer number; otherwise it stays nullopt.
    if (report.customer > 0) {
        inputs.boilerPowerKw = BoilerPower(session_, report.customer);
    }
    const QList<CheckResult> results = RunChecks(limits_, inputs);
    // Setting the row count to the result count drops rows left from an earlier report.
    table_->setRowCount(static_cast<int>(results.size()));
    for (int i = 0; i < results.size(); ++i) {
        const CheckResult& r = results[i];
        const QStringList cells = {session_.Texts[CheckTextKey(r.check)],
                                   CheckNumberText(session_, r.value), CheckLimitText(session_, r),
                                   session_.Texts[VerdictTextKey(r.verdict)]};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The verdict cell shows white text on the verdict's colour and stores the
            // untranslated verdict name under Qt::UserRole.
            if (c == 3) {
                item->setForeground(Qt::white);
                item->setBackground(VerdictColour(r.verdict));
                item->setData(Qt::UserRole, VerdictName(r.verdict));
            }
            table_->setItem(i, c, item);
        }
    }
}
