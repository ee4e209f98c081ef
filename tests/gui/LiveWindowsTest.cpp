#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>

#include "live/FrontPanels.h"
#include "live/TrendChart.h"
#include "live/frmKeyboard.h"
#include "live/frmResults.h"
#include "session/Connection.h"
#include "support/SimInstrument.h"

namespace {

struct Online {
    SimInstrument in;
    explicit Online(quint8 type) : in(type, "6.0.1") {
        QDir().mkpath(in.s().DataFolder);
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_TRUE(in.s().IsOnline);
        in.ui().messages.clear();
    }
};

}  // namespace

TEST(FrontPanels, EachModelGroupHasItsPictureAndEveryKey) {
    struct Case {
        quint8 type;
        const char* picture;
    };
    for (const Case& c : {Case{0, "panel_qb70.svg"}, Case{99, "panel_qb70.svg"},
                          Case{5, "panel_qb70a.svg"}, Case{21, "panel_baroxa.svg"},
                          Case{41, "panel_qb70plus.svg"}, Case{44, "panel_qb70plus44.svg"}}) {
        const FrontPanel panel = FrontPanelFor(c.type);
        EXPECT_EQ(panel.picture, c.picture) << int(c.type);
        EXPECT_TRUE(QFile::exists(QString(SOURCE_DIR "/data/panels/") + c.picture));
        QList<int> codes;
        for (const KeyArea& key : panel.keys) {
            codes << key.code;
            EXPECT_FALSE(key.rect.intersects(panel.display)) << int(key.code);
        }
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, QList<int>({1, 2, 4, 8, 16, 32, 64, 128}));
    }
}

TEST(KeyboardWindow, ClickedKeyReachesTheInstrumentAndTheMirrorFollowsItsDisplay) {
    Online o(40);
    frmKeyboard window(o.in.s());
    window.timer()->stop();
    window.keyArea(32)->click();
    window.tick();  // the display is read before the key is sent
    window.tick();
    EXPECT_EQ(o.in.sim->display().lastKey(), 32);
    ASSERT_EQ(window.shownImage().size(), QSize(256, 128));
    // The menu screen's selected line is a lit bar across page 2 (rows 17 to 24).
    const QRgb lit = window.shownImage().pixel(2 * 119, 2 * 16);
    EXPECT_NE(lit, window.shownImage().pixel(2 * 119, 2 * 12));

    const QString name = window.Capture();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith(o.in.s().DataFolder + "/printscreen/"));
    EXPECT_EQ(QImage(name).size(), QSize(256, 128));
    window.reject();
    EXPECT_TRUE(ReadFile(o.in.s().SettingsFilePath()).contains("Pixel=12"));
}

TEST(ResultsWindow, TilesShowTheFrameAndAChosenQuantityIsStored) {
    Online o(0);
    bool large = false;
    frmResults window(o.in.s(), large);
    window.timer()->stop();
    window.tick();
    EXPECT_NE(window.tileValue(0)->text(), "- - -");
    EXPECT_FALSE(window.quantityList()->isEnabled());

    window.selectTile(0);
    EXPECT_TRUE(window.quantityList()->isEnabled());
    EXPECT_EQ(window.quantityList()->currentIndex(), 0);
    window.chooseQuantity(12);
    EXPECT_EQ(ReadTileSelection(o.in.s())[0], 12);
    EXPECT_EQ(window.tileIcon(0)->pixmap().isNull(), false);

    window.setLogging(true);
    window.tick();
    EXPECT_TRUE(ReadFile(o.in.s().DataFolder + "/Results.csv").contains("\"Tgas     [°C]\""));
    EXPECT_EQ(window.trend()->buffer().samples().size(), 1u);  // the channel change began anew

    window.toggleSize();
    EXPECT_TRUE(large);
    EXPECT_TRUE(window.tile(3)->isVisibleTo(&window));
    window.toggleSize();
    EXPECT_FALSE(window.tile(3)->isVisibleTo(&window));
}

TEST(ResultsWindow, ThePressureMeterOpensOnItsOwnQuantities) {
    Online o(21);
    bool large = false;
    frmResults window(o.in.s(), large);
    window.timer()->stop();
    window.tick();
    EXPECT_EQ(window.tiles(), DefaultTileSelection(LiveInstrumentOf(o.in.s())));
    EXPECT_EQ(window.tiles()[0], 13);  // T1
    EXPECT_NE(window.tileValue(0)->text(), "- - -");
    EXPECT_FALSE(window.tileIcon(0)->pixmap().isNull());
    window.selectTile(0);
    EXPECT_EQ(window.quantityList()->currentIndex(), 0);
}

TEST(TrendChartWindow, LegendNamesEachQuantityWithItsUnitOnAnAxisPerUnitAndTracesSwitch) {
    TestSession t;
    TrendChart trend(*t);
    const QVector<LiveChannel> list =
        LiveChannels({{.type = 40, .family = "QB70p", .firmware = "6.0.1"}, "CO", "SO2", "---"});
    const QVector<int> channels = {12, 0, 2, 13, 27, 36};
    QStringList texts;
    for (int channel : channels) {
        texts << LiveChannelText(list, channel);
    }
    trend.setChannels(channels, texts);
    const QDateTime start = QDateTime::currentDateTime();
    for (int s = 0; s < 3; ++s) {
        trend.addFrame(start.addSecs(2 * s), {"152.0", "4.1", "37", "21.5", "12", "0.8"});
    }
    trend.resize(900, 400);
    trend.show();
    const QStringList expected = {"Tgas [°C]", "O2 [%]",       "CO [ppm]",
                                  "Tamb [°C]", "SO2m [mg/m3]", "PressX [mmH2O]"};
    for (int i = 0; i < expected.size(); ++i) {
        auto* entry = trend.findChild<QCheckBox*>(QStringLiteral("chkTrace%1").arg(i));
        ASSERT_TRUE(entry) << i;
        EXPECT_EQ(entry->text(), expected[i]);
        EXPECT_GE(entry->width(), entry->sizeHint().width()) << "cut: " << i;
    }
    QChart* chart = trend.findChild<QChartView*>("chartTrend")->chart();
    EXPECT_EQ(chart->axes(Qt::Vertical).size(), 5);
    const auto axisOf = [chart](int trace) {
        return chart->series()[trace]->attachedAxes().last();
    };
    EXPECT_EQ(axisOf(0), axisOf(3));  // both temperatures on the one °C axis
    EXPECT_GE(static_cast<QValueAxis*>(axisOf(0))->max(), 152.0);

    trend.findChild<QCheckBox*>("chkTrace0")->click();
    trend.addFrame(start.addSecs(6), {"153.0", "4.1", "37", "21.6", "12", "0.8"});
    EXPECT_FALSE(chart->series()[0]->isVisible());  // stays off as frames come
    EXPECT_LT(static_cast<QValueAxis*>(axisOf(3))->max(), 100.0);
}
