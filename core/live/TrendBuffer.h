#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <deque>

// The live values of the chosen channels over the last minutes, for the trend
// chart: one sample per received frame, older samples dropped.
struct TrendSample {
    QDateTime time;
    QVector<double> values;  // per channel; NaN where the instrument had no value
};

class TrendBuffer {
  public:
    explicit TrendBuffer(int keepSeconds = 3600) : keepSeconds_(keepSeconds) {}

    // A new channel set starts a new trend: old samples do not fit its columns.
    void setChannels(const QVector<int>& channels, const QStringList& texts);
    void add(const QDateTime& time, const QVector<QString>& values);

    const QVector<int>& channels() const { return channels_; }
    const QStringList& texts() const { return texts_; }
    const std::deque<TrendSample>& samples() const { return samples_; }
    // The samples from `from` to `to`, both included.
    std::deque<TrendSample> span(const QDateTime& from, const QDateTime& to) const;

  private:
    int keepSeconds_;
    QVector<int> channels_;
    QStringList texts_;
    std::deque<TrendSample> samples_;
};

// A value text as a number: "12.5" or "12,5"; NaN when it is no number.
double TrendValue(const QString& text);
// Semicolon-separated: a header of "Time" and the channel texts, then one line
// per sample with the date-time and the values (empty where there was none).
QByteArray TrendCsv(const QStringList& texts, const std::deque<TrendSample>& samples);
