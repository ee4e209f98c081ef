/*
 * Builds a widget that shows a customer's stored boiler reports twice: as a time chart above and
 * as a read-only table below. The constructor reads the rows once through ReadBoilerHistory.
 * fillChart and fillTable then both draw from that same rows_ list, so the chart and the table
 * always show the same reports. The chart has one trace per history column. When the boiler's
 * power and a stack-loss limit for it are both known, it also gets a dashed horizontal limit line.
 */
#include "records/BoilerHistoryView.h"

#include <QDateTime>
#include <QHeaderView>
#include <QPen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "app/UnitText.h"
#include "controls/UnitChart.h"
#include "reports/CheckDisplay.h"
#include "reports/LimitsFile.h"
#include "reports/ReportChecks.h"
#include "session/Session.h"

namespace {

// Caption keys and units by HistoryColumns().
const char* const kCaptionKeys[] = {"TxtCheck_044", "TxtCheck_045", "TxtCheck_046", "TxtCheck_047"};
// kCaptionKeys and kUnits are indexed by the same column number c as HistoryColumns() and
// HistoryRow::values, so a new column needs an entry in both arrays at the same position.
const char* const kUnits[] = {"%", "%", "%", "ppm"};

// Gives a row's x position on the chart. It parses the first 10 characters of the date and the
// first 8 of the time as ISO date and time, and returns milliseconds since the epoch.
qint64 when(const HistoryRow& row) {
    const QDateTime at(QDate::fromString(row.date.left(10), Qt::ISODate),
                       QTime::fromString(row.time.left(8), Qt::ISODate));
    return at.toMSecsSinceEpoch();
}

}  // namespace

BoilerHistoryView::BoilerHistoryView(Session& session, int customerNo, QWidget* parent)
    : QWidget(parent),
      session_(session),
      chart_(new UnitChart(this)),
      table_(new QTableWidget(this)) {
    setObjectName("boilerHistory");
    bool ok = false;
    rows_ = ReadBoilerHistory(session, customerNo, &ok);
    chart_->view()->setObjectName("chartHistory");
    chart_->view()->setMinimumSize(560, 260);
    table_->setObjectName("gridHistory");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch factors 2 and 1 give the chart two thirds of the spare height and the table one
    // third.
    layout->addWidget(chart_, 2);
    layout->addWidget(table_, 1);
    fillChart(customerNo);
    fillTable();
}

QChart* BoilerHistoryView::chart() const {
    return chart_->chart();
}

void BoilerHistoryView::fillChart(int customerNo) {
    chart_->chart()->setTitle(session_.Texts["TxtCheck_040"]);
    chart_->setTimeFormat("yyyy-MM-dd");
    chart_->setFromZero(true);
    QList<ChartTrace> traces;
    for (int c = 0; c < HistoryColumns().size(); ++c) {
        ChartTrace trace;
        trace.name = SplitUnit(session_.Texts[kCaptionKeys[c]]).name;
        trace.unit = kUnits[c];
        trace.markers = true;
        for (const HistoryRow& row : rows_) {
            // A row whose value for this column is empty is skipped, so a trace may have fewer
            // points than rows_ has rows.
            if (row.values[c]) {
                trace.points.append(QPointF(double(when(row)), *row.values[c]));
            }
        }
        traces.append(trace);
    }
    // With no rows, both ends fall on the current time, so the axis still gets a valid span once
    // the padding is added.
    const qint64 first =
        rows_.isEmpty() ? QDateTime::currentMSecsSinceEpoch() : when(rows_.first());
    const qint64 last = rows_.isEmpty() ? first : when(rows_.last());
    // A month either side, so the first and last report do not sit on the frame.
    const qint64 pad = 30LL * 24 * 3600 * 1000;
    const auto power = BoilerPower(session_, customerNo);
    // The limit line needs both a known boiler power and a stack-loss limit for that power; if
    // either is missing, no line is added.
    const auto limit = power ? LoadLimits(session_).stackLossFor(*power) : std::nullopt;
    if (limit) {
        ChartTrace line;
        line.name = session_.Texts["TxtCheck_048"];
        line.unit = "%";
        // Two points at the padded ends make a flat line across the whole visible time range.
        line.points = {QPointF(double(first - pad), *limit), QPointF(double(last + pad), *limit)};
        line.pen = QPen(VerdictColour(Verdict::Fail), 2, Qt::DashLine);
        traces.append(line);
    }
    chart_->setTraces(traces);
    chart_->setTimeRange(first - pad, last + pad);
}

void BoilerHistoryView::fillTable() {
    // The three fixed headers come first, then one per caption key, in the same order as the cells
    // built for each row below.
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
        // Each row's cells follow the header order: date cut to 10 characters, time cut to 8, the
        // report number, then one text per value as CheckNumberText renders it.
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
