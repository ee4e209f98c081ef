/*
 * Keeps the trend samples of the chosen channels in a time-ordered deque, turning value texts into
 * numbers, dropping samples older than the keep time and writing spans as CSV.
 */
#include "live/TrendBuffer.h"

#include <limits>

#include "live/ResultsLog.h"

void TrendBuffer::setChannels(const QVector<int>& channels, const QStringList& texts) {
    // The texts are replaced even when the channels stay the same, so a renamed quantity keeps its
    // samples.
    if (channels != channels_) {
        samples_.clear();
    }
    channels_ = channels;
    texts_ = texts;
}

void TrendBuffer::add(const QDateTime& time, const QVector<QString>& values) {
    TrendSample sample{time, {}};
    for (const QString& text : values) {
        sample.values.append(TrendValue(text));
    }
    samples_.push_back(sample);
    // Age is measured from the new sample's time: with 3600 seconds kept, a sample 3601 seconds
    // older is dropped and one exactly 3600 older stays.
    while (!samples_.empty() && samples_.front().time.secsTo(time) > keepSeconds_) {
        samples_.pop_front();
    }
}

std::deque<TrendSample> TrendBuffer::span(const QDateTime& from, const QDateTime& to) const {
    std::deque<TrendSample> result;
    for (const TrendSample& sample : samples_) {
        if (sample.time >= from && sample.time <= to) {
            result.push_back(sample);
        }
    }
    return result;
}

double TrendValue(const QString& text) {
    QString t = text.trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

QByteArray TrendCsv(const QStringList& texts, const std::deque<TrendSample>& samples) {
    QString csv = QuotedField("Time");
    for (const QString& text : texts) {
        csv += QuotedField(text);
    }
    csv += "\r\n";
    for (const TrendSample& sample : samples) {
        csv += QuotedField(sample.time.toString("yyyy-MM-dd hh:mm:ss"));
        for (double value : sample.values) {
            // NaN prints as an empty quoted field, and numbers use QString::number's default of
            // six significant digits.
            csv +=
                std::isnan(value) ? QStringLiteral("\"\";") : QuotedField(QString::number(value));
        }
        csv += "\r\n";
    }
    return csv.toUtf8();
}
