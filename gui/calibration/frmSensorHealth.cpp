/*
 * Builds the sensor health dialog. The constructor reads the health report from the session once,
 * lays out the table, a note label, the chart and a Close button, and then fills the table and the
 * chart from that stored report. The note label is shown only when a step gave it text: either the
 * instrument answered but has no gas sensors, or it has gas sensors but no stored calibration
 * traces. Each caption comes from the session's text dictionary, with a built-in English fallback
 * when the dictionary text is empty.
 */
#include "calibration/frmSensorHealth.h"

#include <algorithm>

#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

#include "controls/UnitChart.h"
#include "session/Session.h"

namespace {

// These are the columns in table order. ColumnCount sizes the header and cell arrays, so kHeaders
// and the cells in fillTable must list their entries in this same order.
enum Column { Slot, Gas, Serial, Produced, Age, Life, Status, Drift, Calibrations, ColumnCount };

// Holds a dictionary key and an English fallback for each column, in Column order.
const std::pair<const char*, const char*> kHeaders[] = {
    {"TxtHealth_002", "Slot"},          {"TxtHealth_003", "Gas"},
    {"TxtHealth_004", "Serial number"}, {"TxtHealth_005", "Produced"},
    {"TxtHealth_006", "Age [months]"},  {"TxtHealth_007", "Life [months]"},
    {"TxtHealth_008", "Status"},        {"TxtHealth_009", "Drift [%]"},
    {"TxtHealth_011", "Calibrations"}};

// Green, amber and red, light enough for black text on them.
QColor statusColour(LifeStatus status) {
    switch (status) {
        case LifeStatus::ReplaceSoon:
            return QColor(255, 214, 102);
        case LifeStatus::Replace:
            return QColor(244, 130, 130);
        // Any other status is shown green.
        default:
            return QColor(160, 220, 160);
    }
}

template <typename T>
QString orDashes(const std::optional<T>& value) {
    // An absent value shows as three dashes; a present one is printed with QString::number.
    return value ? QString::number(*value) : QStringLiteral("---");
}

}  // namespace

frmSensorHealth::frmSensorHealth(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      report_(ReadSensorHealth(session)),
      table_(new QTableWidget(this)),
      chart_(new UnitChart(this)),
      note_(new QLabel(this)) {
    setObjectName("frmSensorHealth");
    setWindowTitle(text("TxtHealth_001", "Sensor health"));
    table_->setObjectName("gridSensors");
    chart_->view()->setObjectName("chartSensitivity");
    chart_->view()->setMinimumSize(640, 280);
    note_->setObjectName("lblNote");
    auto* close = new QPushButton(text("Txt_Close", "Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(note_);
    layout->addWidget(chart_, 1);
    layout->addLayout(buttons);
    // The two notes exclude each other: fillChart sets its note only when there are gas sensors,
    // and the check below sets its note only when there are none.
    fillTable();
    fillChart();
    if (!report_.gasSensors && report_.answered) {
        note_->setText(text("TxtHealth_010", "The instrument has no gas sensors."));
    }
    // When neither note applies, the label stays hidden and takes no room.
    note_->setVisible(!note_->text().isEmpty());
}

QString frmSensorHealth::text(const char* key, const char* fallback) const {
    // An empty dictionary text falls back to the built-in English text.
    const QString t = session_.Texts[key];
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

void frmSensorHealth::fillTable() {
    table_->setColumnCount(ColumnCount);
    QStringList headers;
    for (const auto& [key, fallback] : kHeaders) {
        headers << text(key, fallback);
    }
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setRowCount(int(report_.sensors.size()));
    // This array is indexed by int(h.status), so its order must follow the values of LifeStatus.
    const QString statusTexts[] = {text("TxtHealth_013", "OK"),
                                   text("TxtHealth_014", "Replace soon"),
                                   text("TxtHealth_015", "Replace")};
    for (int row = 0; row < report_.sensors.size(); ++row) {
        const SensorHealth& h = report_.sensors[row];
        const QString cells[ColumnCount] = {
            QString::number(h.slot),     h.gas,
            QString::number(h.serial),   h.produced ? ProducedText(h) : QStringLiteral("---"),
            orDashes(h.ageMonths),       orDashes(h.lifeMonths),
            statusTexts[int(h.status)],  orDashes(ShownDrift(h)),
            QString::number(h.snapshots)};
        for (int c = 0; c < ColumnCount; ++c) {
            table_->setItem(row, c, new QTableWidgetItem(cells[c]));
        }
        // The status cell takes the colour of the life status. A drifting sensor also gets a red
        // drift cell, whatever its status.
        table_->item(row, Status)->setBackground(statusColour(h.status));
        if (h.drifting) {
            table_->item(row, Drift)->setBackground(statusColour(LifeStatus::Replace));
        }
    }
    table_->resizeColumnsToContents();
    // The height fits the header, four default rows and four pixels, so from a fifth sensor on the
    // table scrolls instead of growing the dialog.
    table_->setFixedHeight(table_->horizontalHeader()->height() +
                           4 * table_->verticalHeader()->defaultSectionSize() + 4);
}

void frmSensorHealth::fillChart() {
    chart_->chart()->setTitle(
        text("TxtHealth_012",
             "Sensitivity at each stored gas calibration (signal per unit of the reference)"));
    chart_->setTimeFormat("yyyy-MM-dd");
    QList<ChartTrace> traces;
    // first starts at now and last at zero, so the min/max scan narrows them to the span of the
    // points. For example, points on day 10 and day 20 give exactly that span.
    qint64 first = QDateTime::currentMSecsSinceEpoch();
    qint64 last = 0;
    for (const SensorHealth& h : report_.sensors) {
        // A sensor without stored sensitivities gets no trace.
        if (h.sensitivity.isEmpty()) {
            continue;
        }
        ChartTrace trace;
        trace.name = QStringLiteral("%1 (%2)").arg(h.gas).arg(h.serial);
        trace.markers = true;
        for (const auto& [time, value] : h.sensitivity) {
            const qint64 ms = time.toMSecsSinceEpoch();
            trace.points.append(QPointF(double(ms), value));
            first = std::min(first, ms);
            last = std::max(last, ms);
        }
        traces.append(trace);
    }
    if (traces.isEmpty()) {
        // With no points at all, the range collapses to the present moment, and the padding below
        // then widens it.
        last = first;
    }
    if (traces.isEmpty() && report_.gasSensors) {
        note_->setText(text("TxtHealth_017", "No stored gas calibration yet."));
    }
    chart_->setTraces(traces);
    // A day either side, so a single calibration does not sit on the frame.
    const qint64 pad = 24LL * 3600 * 1000;
    chart_->setTimeRange(first - pad, last + pad);
}
