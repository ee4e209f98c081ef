/*
 * Checks the sensor health window on a simulated analyser whose life limits put each sensor in a
 * known state, and on a pressure meter with no sensors. The AgedSensors constructor identifies the
 * instrument and supplies the sensor table and limits. It also replaces the three status texts
 * with their own keys, so the table shows which status each row got.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

#include "calibration/frmSensorHealth.h"
#include "controls/UnitChart.h"
#include "session/Session.h"
#include "support/SimInstrument.h"

namespace {

// A plus analyser whose limits make its O2 and SO2 cells good, its NO cell
// due soon and its CO cell due, whatever the date.
struct AgedSensors : SimInstrument {
    AgedSensors() : SimInstrument(40) {
        identify();
        t->ConnectionString = t->DataFolder + "/qb70.db";
        WriteFile(t->DataFolder + "/Sensors.tab", ReadFile(BIN_DIR "/Sensors.tab"));
        const QDate today = QDate::currentDate();
        // Months since January 2023: March 2025, for example, gives (2025 − 2023) × 12 + 3 − 1 =
        // 26.
        const int noAge = (today.year() - 2023) * 12 + today.month() - 1;  // made 1/2023
        // NO gets two months more than its age, so it is due soon on any date. CO's limit of 1 has
        // passed, while 600 leaves O2 and SO2 good.
        WriteFile(t->DataFolder + "/limits.ini",
                  QStringLiteral("[SensorLife]\nO2 = 600\nCO = 1\nNO = %1\nSO2 = 600\n")
                      .arg(noAge + 2)
                      .toUtf8());
        for (const char* key : {"TxtHealth_013", "TxtHealth_014", "TxtHealth_015"}) {
            t->Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
    }
};

}  // namespace

TEST(SensorHealthWindow, ARowPerSensorWithItsStatusInColourAndTheSensitivityChart) {
    AgedSensors in;
    frmSensorHealth w(in.s());
    QTableWidget* table = w.table();
    ASSERT_EQ(table->rowCount(), 4);
    // Column 6 holds the status text.
    const int status = 6;
    QStringList gases, texts;
    for (int row = 0; row < 4; ++row) {
        gases << table->item(row, 1)->text();
        texts << table->item(row, status)->text();
    }
    EXPECT_EQ(gases, QStringList({"O2", "CO", "NO", "SO2"}));
    EXPECT_EQ(texts, QStringList({"<TxtHealth_013>", "<TxtHealth_015>", "<TxtHealth_014>",
                                  "<TxtHealth_013>"}));
    const QColor ok = table->item(0, status)->background().color();
    const QColor replace = table->item(1, status)->background().color();
    const QColor soon = table->item(2, status)->background().color();
    EXPECT_NE(ok, replace);
    EXPECT_NE(ok, soon);
    EXPECT_NE(soon, replace);
    // Both good sensors share one colour.
    EXPECT_EQ(table->item(3, status)->background().color(), ok);
    // The three toxic channels, one calibration each so far.
    EXPECT_EQ(w.chart()->traceCount(), 3);
    EXPECT_FALSE(w.note()->isVisibleTo(&w));
}

TEST(SensorHealthWindow, ThePressureMeterShowsNoRowsAndSaysWhy) {
    SimInstrument meter(21);
    meter.identify();
    meter.s().ConnectionString = meter.s().DataFolder + "/qb70.db";
    // Tagging the text lets the note be checked against that exact key.
    meter.s().Texts.set("TxtHealth_010", "<no sensors>");
    frmSensorHealth w(meter.s());
    EXPECT_EQ(w.table()->rowCount(), 0);
    EXPECT_EQ(w.note()->text(), "<no sensors>");
    EXPECT_TRUE(w.note()->isVisibleTo(&w));
}
