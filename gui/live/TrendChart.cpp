/*
 * Plots the values passed to addFrame as one line per distinct channel, over the last N minutes
 * ending at shownTo_. Each frame is stored in the TrendBuffer. Unless the chart is paused,
 * shownTo_ then moves to the frame's time and redraw rebuilds every trace from the buffer's span
 * between shownFrom and shownTo. Pausing freezes shownTo_ while samples keep arriving, and
 * unpausing moves it to the newest stored sample. The minutes spin box moves only the start of the
 * span, and saving writes that same span as CSV.
 */
#include "live/TrendChart.h"

#include <cmath>

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtCharts/QChartView>

#include "app/FileUtil.h"
#include "controls/UnitChart.h"
#include "live/LiveFrame.h"
#include "session/Session.h"

namespace {
constexpr int kDefaultMinutes = 5;
constexpr int kMaxMinutes = 60;
}  // namespace

TrendChart::TrendChart(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), buffer_(kMaxMinutes * 60) {
    setObjectName("TrendChart");
    chart_ = new UnitChart(this);
    chart_->setTimeFormat("hh:mm:ss");
    chart_->view()->setObjectName("chartTrend");
    chart_->view()->setMinimumSize(420, 220);
    pause_ = new QCheckBox(text("TxtLiveApp_004", "Pause"), this);
    pause_->setObjectName("chkPause");
    minutes_ = new QSpinBox(this);
    minutes_->setObjectName("spnMinutes");
    minutes_->setRange(1, kMaxMinutes);
    minutes_->setValue(kDefaultMinutes);
    save_ = new QPushButton(text("TxtLiveApp_005", "Save trend..."), this);
    save_->setObjectName("cmdSaveTrend");
    auto* controls = new QHBoxLayout;
    controls->addWidget(pause_);
    controls->addWidget(new QLabel(text("TxtLiveApp_006", "Minutes shown"), this));
    controls->addWidget(minutes_);
    controls->addStretch();
    controls->addWidget(save_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart_);
    layout->addLayout(controls);
    // Resuming sets the end of the span to the newest stored sample, so frames that arrived during
    // the pause show at once. With an empty buffer the old end is kept. Pausing only redraws the
    // same span.
    connect(pause_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && !buffer_.samples().empty()) {
            shownTo_ = buffer_.samples().back().time;
        }
        redraw();
    });
    // Only shownFrom changes here: with 5 minutes and shownTo at 12:10:00, the chart shows
    // 12:05:00 to 12:10:00.
    connect(minutes_, &QSpinBox::valueChanged, this, &TrendChart::redraw);
    connect(save_, &QPushButton::clicked, this, &TrendChart::saveAs);
}

// A missing or empty translation in the session's texts falls back to the built-in UTF-8 text.
QString TrendChart::text(const char* key, const char* fallback) const {
    const QString t = session_.Texts[key];
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

int TrendChart::minutes() const {
    return minutes_->value();
}

bool TrendChart::paused() const {
    return pause_->isChecked();
}

void TrendChart::setPaused(bool paused) {
    pause_->setChecked(paused);
}

void TrendChart::setChannels(const QVector<int>& channels, const QStringList& texts) {
    buffer_.setChannels(channels, texts);
    redraw();
}

void TrendChart::addFrame(const QDateTime& time, const QVector<QString>& values) {
    buffer_.add(time, values);
    // A paused chart keeps its span; the samples are still collected.
    if (!paused()) {
        shownTo_ = time;
        redraw();
    }
}

void TrendChart::redraw() {
    const auto samples = buffer_.span(shownFrom(), shownTo());
    QList<ChartTrace> traces;
    QList<int> charted;
    // c indexes both the channel list and each sample's values, so the first tile that uses a
    // channel supplies that channel's points.
    for (int c = 0; c < buffer_.channels().size(); ++c) {
        const int channel = buffer_.channels()[c];
        // Two tiles on one quantity draw one line.
        if (charted.contains(channel)) {
            continue;
        }
        charted.append(channel);
        const NameAndUnit quantity = LiveQuantity(channel, buffer_.texts().value(c));
        ChartTrace trace;
        trace.name = quantity.name;
        trace.unit = quantity.unit;
        for (const TrendSample& sample : samples) {
            // A sample with fewer than c + 1 values yields NaN, and NaN values are left out of the
            // line. The x value of each point is milliseconds since the epoch.
            const double v = sample.values.value(c, std::nan(""));
            if (!std::isnan(v)) {
                trace.points.append(QPointF(double(sample.time.toMSecsSinceEpoch()), v));
            }
        }
        traces.append(trace);
    }
    chart_->setTraces(traces);
    // The axis always covers the whole span, even when samples fill only part of it.
    chart_->setTimeRange(shownFrom().toMSecsSinceEpoch(), shownTo().toMSecsSinceEpoch());
}

// Writes the span that is on screen, so a paused chart saves its frozen view.
QString TrendChart::saveShown(const QString& path) const {
    return WriteFileAtomically(path,
                               TrendCsv(buffer_.texts(), buffer_.span(shownFrom(), shownTo())));
}

void TrendChart::saveAs() {
    // Suggests trend.csv in the session's data folder. A cancelled dialog returns an empty path,
    // and then nothing is written.
    const QString path = QFileDialog::getSaveFileName(this, text("TxtLiveApp_005", "Save trend..."),
                                                      session_.DataFolder + "/trend.csv",
                                                      text("TxtLiveApp_008", "CSV files (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    // An empty string means success. Any other text is shown in the message after the path.
    const QString error = saveShown(path);
    if (!error.isEmpty()) {
        session_.frontend.showMessage(
            text("TxtLiveApp_007", "The trend could not be saved to %1: %2").arg(path, error),
            session_.TitleText, MessageIcon::Critical);
    }
}
