#pragma once

#include <QHash>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QWidget>

class QChart;
class QChartView;
class QCheckBox;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
class QVBoxLayout;

// One quantity over time; x is milliseconds since the epoch.
struct ChartTrace {
    QString name;
    QString unit;
    QList<QPointF> points;
    QPen pen = QPen(Qt::NoPen);  // none: the chart's next colour
    bool markers = false;
};

// Quantities over time with a value axis per unit, so a temperature and a
// concentration are not squeezed onto one scale, and a legend of check boxes
// that names each trace with its unit and switches it on and off.
class UnitChart : public QWidget {
    Q_OBJECT

  public:
    explicit UnitChart(QWidget* parent = nullptr);

    void setTimeFormat(const QString& format);
    // Axes from zero (values that are never negative), else fitted to the values.
    void setFromZero(bool on) { fromZero_ = on; }
    // Traces with the names and units of the last call only get new points:
    // the user's switches and the colours stay.
    void setTraces(const QList<ChartTrace>& traces);
    void setTimeRange(qint64 fromMs, qint64 toMs);

    int traceCount() const { return int(series_.size()); }
    bool traceShown(int trace) const;
    void setTraceShown(int trace, bool shown);
    // "name [unit]", or the name alone for a quantity without a unit.
    static QString LegendText(const QString& name, const QString& unit);

    QChart* chart() const { return chart_; }
    QChartView* view() const { return view_; }
    QDateTimeAxis* timeAxis() const { return timeAxis_; }
    QList<QCheckBox*> legend() const { return legend_; }
    QLineSeries* series(int trace) const { return series_.value(trace); }
    // The axis of a unit; null when no trace has that unit.
    QValueAxis* valueAxis(const QString& unit) const { return axes_.value(unit); }
    QList<QValueAxis*> valueAxes() const;

  private:
    void rebuild(const QList<ChartTrace>& traces);
    void addSeries(const ChartTrace& trace);
    QValueAxis* axisFor(const QString& unit);
    void addLegendEntry(int trace, const QString& text);
    void rescale();

    QChart* chart_;
    QChartView* view_;
    QDateTimeAxis* timeAxis_;
    QWidget* legendPanel_;
    QVBoxLayout* legendLayout_;
    QList<QLineSeries*> series_;
    QStringList units_;  // by trace
    QHash<QString, QValueAxis*> axes_;
    QList<QCheckBox*> legend_;
    QSet<QString> switchedOff_;  // legend texts, so a rebuilt set keeps them
    bool fromZero_ = false;
};
