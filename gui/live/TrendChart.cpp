#include "live/TrendChart.h"

#include <cmath>

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "app/FileUtil.h"
#include "session/Session.h"

namespace {
constexpr int kDefaultMinutes = 5;
constexpr int kMaxMinutes = 60;
}  // namespace

TrendChart::TrendChart(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), buffer_(kMaxMinutes * 60) {
    setObjectName("TrendChart");
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    timeAxis_ = new QDateTimeAxis(chart_);
    timeAxis_->setFormat("hh:mm:ss");
    valueAxis_ = new QValueAxis(chart_);
    chart_->addAxis(timeAxis_, Qt::AlignBottom);
    chart_->addAxis(valueAxis_, Qt::AlignLeft);
    view_ = new QChartView(chart_, this);
    view_->setObjectName("chartTrend");
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(420, 220);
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
    layout->addWidget(view_);
    layout->addLayout(controls);
    connect(pause_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && !buffer_.samples().empty()) {
            shownTo_ = buffer_.samples().back().time;
        }
        redraw();
    });
    connect(minutes_, &QSpinBox::valueChanged, this, &TrendChart::redraw);
    connect(save_, &QPushButton::clicked, this, &TrendChart::saveAs);
}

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
    chart_->removeAllSeries();
    const auto samples = buffer_.span(shownFrom(), shownTo());
    double low = 0;
    double high = 1;
    bool any = false;
    for (int c = 0; c < buffer_.channels().size(); ++c) {
        auto* series = new QLineSeries;
        series->setName(buffer_.texts().value(c).simplified());
        for (const TrendSample& sample : samples) {
            const double v = sample.values.value(c, std::nan(""));
            if (std::isnan(v)) {
                continue;
            }
            series->append(double(sample.time.toMSecsSinceEpoch()), v);
            low = any ? qMin(low, v) : v;
            high = any ? qMax(high, v) : v;
            any = true;
        }
        chart_->addSeries(series);
        series->attachAxis(timeAxis_);
        series->attachAxis(valueAxis_);
    }
    timeAxis_->setRange(shownFrom(), shownTo());
    const double margin = qMax(1e-3, (high - low) * 0.05);
    valueAxis_->setRange(low - margin, high + margin);
}

QString TrendChart::saveShown(const QString& path) const {
    return WriteFileAtomically(path,
                               TrendCsv(buffer_.texts(), buffer_.span(shownFrom(), shownTo())));
}

void TrendChart::saveAs() {
    const QString path = QFileDialog::getSaveFileName(this, text("TxtLiveApp_005", "Save trend..."),
                                                      session_.DataFolder + "/trend.csv",
                                                      text("TxtLiveApp_008", "CSV files (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    const QString error = saveShown(path);
    if (!error.isEmpty()) {
        session_.frontend.showMessage(
            text("TxtLiveApp_007", "The trend could not be saved to %1: %2").arg(path, error),
            session_.TitleText, MessageIcon::Critical);
    }
}
