#pragma once

#include <QDateTime>
#include <QWidget>

#include "live/TrendBuffer.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class UnitChart;
struct Session;

// The trend of the results window's tiles over the last minutes, with pause
// and a CSV save of the span shown.
class TrendChart : public QWidget {
    Q_OBJECT

  public:
    TrendChart(Session& session, QWidget* parent = nullptr);

    void setChannels(const QVector<int>& channels, const QStringList& texts);
    void addFrame(const QDateTime& time, const QVector<QString>& values);
    // Writes the span shown; an error text, empty on success.
    QString saveShown(const QString& path) const;

    bool paused() const;
    void setPaused(bool paused);
    const TrendBuffer& buffer() const { return buffer_; }
    UnitChart* chart() const { return chart_; }
    // The span on the chart: the last minutes up to the newest sample, or
    // frozen at the moment of the pause.
    QDateTime shownFrom() const { return shownTo_.addSecs(-60 * minutes()); }
    QDateTime shownTo() const { return shownTo_; }

  private:
    int minutes() const;
    void redraw();
    void saveAs();
    QString text(const char* key, const char* fallback) const;

    Session& session_;
    TrendBuffer buffer_;
    QDateTime shownTo_ = QDateTime::currentDateTime();
    UnitChart* chart_ = nullptr;
    QCheckBox* pause_ = nullptr;
    QSpinBox* minutes_ = nullptr;
    QPushButton* save_ = nullptr;
};
