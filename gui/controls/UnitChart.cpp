/*
 * Shows quantities over time as a chart view with a scrolling column of check boxes beside it, one
 * box per trace. setTraces either only swaps the points, when the names and units match the last
 * call in order, or runs rebuild, which drops every series, axis and box and adds each trace again
 * through addSeries, axisFor and addLegendEntry. Each unit gets one value axis, shared by all its
 * traces. Switched-off traces are kept in switchedOff_ by legend text, so they stay off across
 * rebuilds. rescale runs after every setTraces and every switch, and fits each axis to the traces
 * of its unit that are shown.
 */
#include "controls/UnitChart.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <iterator>
#include <limits>

namespace {

// Twelve lines can be on at once: the chart theme's five colours would repeat.
const char* const kColours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b",
                                "#e377c2", "#7f7f7f", "#bcbd22", "#17becf", "#000080", "#637939"};

// Draws a 14 by 14 icon for a legend box: a transparent border, a 12 by 12 block of the trace
// colour and a dark grey outline.
QPixmap swatch(const QColor& colour) {
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(1, 1, 12, 12, colour);
    painter.setPen(Qt::darkGray);
    painter.drawRect(1, 1, 11, 11);
    return picture;
}

}  // namespace

UnitChart::UnitChart(QWidget* parent)
    : QWidget(parent),
      chart_(new QChart),
      view_(new QChartView(chart_, this)),
      timeAxis_(new QDateTimeAxis(chart_)),
      legendPanel_(new QWidget),
      legendLayout_(new QVBoxLayout(legendPanel_)) {
    // The chart's own legend cuts long names to a letter; the check boxes
    // beside it keep them whole.
    chart_->legend()->hide();
    // The time axis goes in before any series, because every series attaches to it in addSeries.
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    view_->setRenderHint(QPainter::Antialiasing);
    legendLayout_->setContentsMargins(4, 4, 4, 4);
    legendLayout_->addStretch(1);
    auto* legendArea = new QScrollArea(this);
    // rebuild finds this area by its object name to set its width.
    legendArea->setObjectName("legendArea");
    legendArea->setWidget(legendPanel_);
    legendArea->setWidgetResizable(true);
    // There is no horizontal bar, because rebuild makes the area as wide as its boxes need.
    legendArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legendArea->setFrameShape(QFrame::NoFrame);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(legendArea);
}

QString UnitChart::LegendText(const QString& name, const QString& unit) {
    // Also serves as the key of a trace, both in the sameness test of setTraces and in
    // switchedOff_.
    return unit.isEmpty() ? name : name + " [" + unit + "]";
}

void UnitChart::setTimeFormat(const QString& format) {
    timeAxis_->setFormat(format);
}

void UnitChart::setTimeRange(qint64 fromMs, qint64 toMs) {
    timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(fromMs),
                        QDateTime::fromMSecsSinceEpoch(toMs));
}

QList<QValueAxis*> UnitChart::valueAxes() const {
    // Lists axes in trace order, each once; for example, units "C", "ppm", "C" give two axes.
    QList<QValueAxis*> axes;
    for (const QString& unit : units_) {
        if (!axes.contains(axes_.value(unit))) {
            axes.append(axes_.value(unit));
        }
    }
    return axes;
}

void UnitChart::setTraces(const QList<ChartTrace>& traces) {
    // Traces are the same only if their count and their legend texts in order match, so the same
    // traces in a new order trigger a rebuild. When they match, the pen and markers of the new
    // list are not applied.
    bool same = traces.size() == series_.size();
    for (int i = 0; same && i < traces.size(); ++i) {
        same = series_[i]->name() == LegendText(traces[i].name, traces[i].unit);
    }
    if (same) {
        for (int i = 0; i < traces.size(); ++i) {
            series_[i]->replace(traces[i].points);
        }
    } else {
        rebuild(traces);
    }
    rescale();
}

void UnitChart::rebuild(const QList<ChartTrace>& traces) {
    // Series go before axes. removeAllSeries deletes the series, but removeAxis only detaches an
    // axis, so each axis is deleted here.
    chart_->removeAllSeries();
    for (QValueAxis* axis : std::as_const(axes_)) {
        chart_->removeAxis(axis);
        delete axis;
    }
    axes_.clear();
    units_.clear();
    series_.clear();
    // Deleting the boxes takes them out of the legend layout. Its trailing stretch stays for the
    // next entries.
    qDeleteAll(legend_);
    legend_.clear();
    for (const ChartTrace& trace : traces) {
        addSeries(trace);
    }
    // An axis of one trace takes its colour, so it reads which line it scales.
    for (auto it = axes_.cbegin(); it != axes_.cend(); ++it) {
        // Only a unit with exactly one trace takes a colour. indexOf then finds that trace, and
        // the series colour is read after addSeries has set its pen.
        if (units_.count(it.key()) == 1) {
            const QColor colour = series_[units_.indexOf(it.key())]->color();
            it.value()->setLabelsColor(colour);
            it.value()->setTitleBrush(colour);
        }
    }
    auto* area = findChild<QScrollArea*>("legendArea");
    // Adds room for the vertical bar, so a bar that appears does not cover the ends of the texts.
    area->setFixedWidth(legendPanel_->sizeHint().width() +
                        area->verticalScrollBar()->sizeHint().width());
}

void UnitChart::addSeries(const ChartTrace& trace) {
    auto* series = new QLineSeries;
    const QString text = LegendText(trace.name, trace.unit);
    series->setName(text);
    series->setPointsVisible(trace.markers);
    series->replace(trace.points);
    // The series is added to the chart before its pen is set and its axes are attached, so the pen
    // set here replaces the theme colour.
    chart_->addSeries(series);
    // The palette index is the trace index before it is appended, taken modulo 12; the thirteenth
    // trace, index 12, reuses the first colour.
    const QColor colour(kColours[series_.size() % std::size(kColours)]);
    series->setPen(trace.pen.style() != Qt::NoPen ? trace.pen : QPen(colour, 2));
    series->attachAxis(timeAxis_);
    series->attachAxis(axisFor(trace.unit));
    // A trace whose legend text was switched off earlier starts hidden.
    series->setVisible(!switchedOff_.contains(text));
    series_.append(series);
    units_.append(trace.unit);
    addLegendEntry(int(series_.size()) - 1, text);
}

QValueAxis* UnitChart::axisFor(const QString& unit) {
    // A unit that already has an axis reuses it.
    if (QValueAxis* axis = axes_.value(unit)) {
        return axis;
    }
    auto* axis = new QValueAxis(chart_);
    axis->setTitleText(unit);
    // Left and right in turn, so no side gets crowded.
    chart_->addAxis(axis, axes_.size() % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight);
    axes_.insert(unit, axis);
    return axis;
}

void UnitChart::addLegendEntry(int trace, const QString& text) {
    auto* box = new QCheckBox(text, legendPanel_);
    box->setObjectName(QStringLiteral("chkTrace%1").arg(trace));
    box->setIcon(swatch(series_[trace]->color()));
    // The box is checked before it is connected, so setting its first state does not call
    // setTraceShown.
    box->setChecked(series_[trace]->isVisible());
    // The lambda captures the trace index. This stays valid because rebuild drops every box before
    // the indexes change.
    connect(box, &QCheckBox::toggled, this, [this, trace](bool on) { setTraceShown(trace, on); });
    // Inserting at the trace index keeps the boxes in trace order and above the stretch.
    legendLayout_->insertWidget(trace, box);
    legend_.append(box);
}

bool UnitChart::traceShown(int trace) const {
    // An index out of range reads as not shown.
    return trace >= 0 && trace < series_.size() && series_[trace]->isVisible();
}

void UnitChart::setTraceShown(int trace, bool shown) {
    if (trace < 0 || trace >= series_.size()) {
        return;
    }
    series_[trace]->setVisible(shown);
    // A box toggled by the user already matches, so only a call from code sets it. This keeps box
    // and series in step.
    if (legend_[trace]->isChecked() != shown) {
        legend_[trace]->setChecked(shown);
    }
    if (shown) {
        // Visibility is stored by legend text, so a later rebuild with the same trace restores it.
        switchedOff_.remove(series_[trace]->name());
    } else {
        switchedOff_.insert(series_[trace]->name());
    }
    rescale();
}

void UnitChart::rescale() {
    for (auto it = axes_.cbegin(); it != axes_.cend(); ++it) {
        // Starts with an empty range, so any point narrows it; low stays above high when no shown
        // trace of the unit has points.
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        bool shown = false;
        for (int i = 0; i < series_.size(); ++i) {
            if (units_[i] != it.key() || !series_[i]->isVisible()) {
                continue;
            }
            for (const QPointF& p : series_[i]->points()) {
                low = qMin(low, p.y());
                high = qMax(high, p.y());
                shown = true;
            }
        }
        // An axis with nothing to scale, its traces switched off or without
        // values, gives its room to the others.
        it.value()->setVisible(shown);
        if (low > high) {
            // With no values, the axis is given 0 to 1.
            low = 0;
            high = 1;
        }
        if (fromZero_) {
            // Values 2 to 10 give 0 to 11.5, and values -3 to 0.5 give -3 to 1, because the top is
            // at least 1 and the bottom at most 0.
            it.value()->setRange(qMin(0.0, low), qMax(1.0, high * 1.15));
        } else {
            // A five per cent margin on each side: values 20 to 30 give 19.5 to 30.5. A flat line
            // at 5 gets the 0.001 floor and shows 4.999 to 5.001.
            const double margin = qMax(1e-3, (high - low) * 0.05);
            it.value()->setRange(low - margin, high + margin);
        }
        it.value()->applyNiceNumbers();
    }
}
