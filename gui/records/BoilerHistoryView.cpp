#include "records/BoilerHistoryView.h"

#include <QDateTime>
#include <QHeaderView>
#include <QPen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "reports/CheckDisplay.h"
#include "reports/LimitsFile.h"
#include "reports/ReportChecks.h"
#include "session/Session.h"

namespace {

// Caption keys by HistoryColumns(); CO is in ppm and gets an axis of its own.
const char* const kCaptionKeys[] = {"TxtCheck_044", "TxtCheck_045", "TxtCheck_046", "TxtCheck_047"};
enum { kPercentAxis, kEfficiencyAxis, kPpmAxis, kAxisCount };
const int kAxisOf[] = {kPercentAxis, kEfficiencyAxis, kPercentAxis, kPpmAxis};

qint64 when(const HistoryRow& row) {
    const QDateTime at(QDate::fromString(row.date.left(10), Qt::ISODate),
                       QTime::fromString(row.time.left(8), Qt::ISODate));
    return at.toMSecsSinceEpoch();
}

}  // namespace

BoilerHistoryView::BoilerHistoryView(Session& session, int customerNo, QWidget* parent)
    : QWidget(parent),
      session_(session),
      chart_(new QChart),
      view_(new QChartView(chart_, this)),
      table_(new QTableWidget(this)) {
    setObjectName("boilerHistory");
    bool ok = false;
    rows_ = ReadBoilerHistory(session, customerNo, &ok);
    view_->setObjectName("chartHistory");
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(560, 260);
    table_->setObjectName("gridHistory");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 2);
    layout->addWidget(table_, 1);
    fillChart(customerNo);
    fillTable();
}

void BoilerHistoryView::fillChart(int customerNo) {
    chart_->setTitle(session_.Texts["TxtCheck_040"]);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    auto* dates = new QDateTimeAxis(chart_);
    dates->setFormat("yyyy-MM-dd");
    chart_->addAxis(dates, Qt::AlignBottom);
    // Efficiency sits near 90 % and CO runs to hundreds of ppm: each gets a
    // scale of its own so the stack loss and its limit stay readable.
    QValueAxis* axes[kAxisCount];
    double high[kAxisCount] = {};
    for (int a = 0; a < kAxisCount; ++a) {
        axes[a] = new QValueAxis(chart_);
        axes[a]->setTitleText(a == kPpmAxis ? "ppm" : "%");
        chart_->addAxis(axes[a], a == kPpmAxis ? Qt::AlignRight : Qt::AlignLeft);
    }
    for (int c = 0; c < HistoryColumns().size(); ++c) {
        auto* series = new QLineSeries;
        series->setName(session_.Texts[kCaptionKeys[c]]);
        series->setPointsVisible(true);
        for (const HistoryRow& row : rows_) {
            if (row.values[c]) {
                series->append(double(when(row)), *row.values[c]);
                high[kAxisOf[c]] = qMax(high[kAxisOf[c]], *row.values[c]);
            }
        }
        chart_->addSeries(series);
        series->attachAxis(dates);
        series->attachAxis(axes[kAxisOf[c]]);
        if (kAxisOf[c] != kPercentAxis) {
            axes[kAxisOf[c]]->setLabelsColor(series->color());
            axes[kAxisOf[c]]->setTitleBrush(series->color());
        }
    }
    const qint64 first =
        rows_.isEmpty() ? QDateTime::currentMSecsSinceEpoch() : when(rows_.first());
    const qint64 last = rows_.isEmpty() ? first : when(rows_.last());
    // A month either side, so the first and last report do not sit on the frame.
    const qint64 pad = 30LL * 24 * 3600 * 1000;
    dates->setRange(QDateTime::fromMSecsSinceEpoch(first - pad),
                    QDateTime::fromMSecsSinceEpoch(last + pad));
    const auto power = BoilerPower(session_, customerNo);
    const auto limit = power ? LoadLimits(session_).stackLossFor(*power) : std::nullopt;
    if (limit) {
        auto* line = new QLineSeries;
        line->setName(session_.Texts["TxtCheck_048"]);
        line->setPen(QPen(VerdictColour(Verdict::Fail), 2, Qt::DashLine));
        line->append(double(first - pad), *limit);
        line->append(double(last + pad), *limit);
        chart_->addSeries(line);
        line->attachAxis(dates);
        line->attachAxis(axes[kPercentAxis]);
        high[kPercentAxis] = qMax(high[kPercentAxis], *limit);
    }
    for (int a = 0; a < kAxisCount; ++a) {
        axes[a]->setRange(0, qMax(1.0, high[a] * 1.15));
        axes[a]->applyNiceNumbers();
    }
}

void BoilerHistoryView::fillTable() {
    QStringList headers = {session_.Texts["TxtCheck_041"], session_.Texts["TxtCheck_042"],
                           session_.Texts["TxtCheck_043"]};
    for (const char* key : kCaptionKeys) {
        headers.append(session_.Texts[key]);
    }
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->setRowCount(static_cast<int>(rows_.size()));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rows_.size(); ++r) {
        const HistoryRow& row = rows_[r];
        QStringList cells = {row.date.left(10), row.time.left(8), QString::number(row.number)};
        for (const auto& value : row.values) {
            cells.append(CheckNumberText(session_, value));
        }
        for (int c = 0; c < cells.size(); ++c) {
            table_->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
}
