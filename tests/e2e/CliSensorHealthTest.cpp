#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/CliHarness.h"

TEST(CliSensorHealth, FourSensorsOfAPlusAnalyserAndTheirCalibrationKeptOnce) {
    QTemporaryDir data;
    CliRun run;
    for (int i = 0; i < 2; ++i) {  // the second reading finds nothing new to keep
        run = RunCli("sim:40", data.path(), {"--json", "sensor-health"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    const QJsonArray sensors = QJsonDocument::fromJson(run.out).object()["Sensors"].toArray();
    ASSERT_EQ(sensors.size(), 4) << run.out.toStdString();
    const struct {
        const char* gas;
        qint64 serial;
        QDate produced;
        int snapshots;
    } expected[] = {{"O2", 21104517, QDate(2023, 3, 1), 0},
                    {"CO", 30511288, QDate(2022, 11, 1), 1},
                    {"NO", 30587012, QDate(2023, 1, 1), 1},
                    {"SO2", 40211876, QDate(2023, 2, 1), 1}};
    const QDate today = QDate::currentDate();
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const QJsonObject o = sensors[slot].toObject();
        const auto& e = expected[slot];
        EXPECT_EQ(o["Slot"].toInt(), slot);
        EXPECT_EQ(o["Gas"].toString(), e.gas);
        EXPECT_EQ(o["Serial"].toInteger(), e.serial);
        EXPECT_EQ(o["Produced"].toString(), e.produced.toString("yyyy-MM"));
        EXPECT_EQ(o["AgeMonths"].toInt(),
                  (today.year() - e.produced.year()) * 12 + today.month() - e.produced.month());
        EXPECT_TRUE(o["LifeMonths"].isDouble());
        EXPECT_TRUE(
            QStringList({"ok", "replace-soon", "replace"}).contains(o["Status"].toString()));
        EXPECT_EQ(o["Snapshots"].toInt(), e.snapshots);
        EXPECT_EQ(o["DriftPercent"].isNull(), slot == 0);
        EXPECT_EQ(o["DriftStatus"].toString(), "ok");
    }

    const QString exported = data.path() + "/all.json";
    ASSERT_EQ(RunCli("", data.path(), {"export", "--json", exported}).exitCode, 0);
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray history =
        QJsonDocument::fromJson(file.readAll()).object()["CalibrationHistory"].toArray();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].toObject()["GasRefCO"].toInt(), 1000);
    EXPECT_EQ(history[0].toObject()["Sensor1"].toString(), "30511288");
}

TEST(CliSensorHealth, ThePressureMeterListsNoSensorsAndSaysSo) {
    QTemporaryDir data;
    const CliRun run = RunCli("sim:21", data.path(), {"--json", "sensor-health"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(run.out).object(), QJsonObject({{"Sensors", QJsonArray()}}));
    EXPECT_TRUE(run.err.contains("has no gas sensors")) << run.err.toStdString();
}
