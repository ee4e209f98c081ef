#include "reports/CheckDisplay.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "reports/ReportViewData.h"
#include "session/Session.h"

QColor VerdictColour(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return QColor(0x2e, 0x7d, 0x32);
        case Verdict::Advise:
            return QColor(0xef, 0x8f, 0x00);
        case Verdict::Fail:
            return QColor(0xc6, 0x28, 0x28);
        case Verdict::NotApplicable:
            break;
    }
    return QColor(0x75, 0x75, 0x75);
}

QString CheckNumberText(Session& session, const std::optional<double>& value) {
    if (!value) {
        return QStringLiteral("---");
    }
    QString text = QString::number(*value, 'g', 4);
    return text.replace(QChar('.'), session.Lang.strSepDecimental.left(1).isEmpty()
                                        ? QChar('.')
                                        : session.Lang.strSepDecimental.at(0));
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

QString ChecksPanel::limitText(const CheckResult& result) const {
    if (result.advise && result.fail) {
        return session_.Texts["TxtCheck_050"].arg(CheckNumberText(session_, result.advise),
                                                  CheckNumberText(session_, result.fail));
    }
    return CheckNumberText(session_, result.limit);
}

void ChecksPanel::showReport(const ShownReport& report) {
    CheckInputs inputs{report.stored, std::nullopt};
    if (report.customer > 0) {
        inputs.boilerPowerKw = BoilerPower(session_, report.customer);
    }
    const QList<CheckResult> results = RunChecks(limits_, inputs);
    table_->setRowCount(static_cast<int>(results.size()));
    for (int i = 0; i < results.size(); ++i) {
        const CheckResult& r = results[i];
        const QStringList cells = {session_.Texts[CheckTextKey(r.check)],
                                   CheckNumberText(session_, r.value), limitText(r),
                                   session_.Texts[VerdictTextKey(r.verdict)]};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 3) {
                item->setForeground(Qt::white);
                item->setBackground(VerdictColour(r.verdict));
                item->setData(Qt::UserRole, VerdictName(r.verdict));
            }
            table_->setItem(i, c, item);
        }
    }
}
