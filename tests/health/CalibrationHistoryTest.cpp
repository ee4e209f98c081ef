/*
 * Tests how gas-calibration blocks read from a simulated analyser are kept as history snapshots in
 * the reports database, and how sensor health is computed from that history. HistoryInstrument
 * identifies the simulator, gives it a database file and sensor table of its own, and reads
 * settings so the sensor serials are known. Its helpers write the CO signal or a sensor serial
 * straight into memory area 18, so the next read sees a changed block. The tests then count stored
 * snapshots and check drift, serials and snapshot counts per slot.
 */
#include <gtest/gtest.h>

#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "health/CalibrationHistory.h"
#include "health/SensorHealthRead.h"
#include "session/Session.h"
#include "settings/ReadSettings.h"
#include "support/SimInstrument.h"

namespace {

// An identified analyser of the simulator with a reports database of its own.
struct HistoryInstrument : SimInstrument {
    // The type defaults to 40; the tests also use 21 and 0.
    explicit HistoryInstrument(quint8 type = 40) : SimInstrument(type) {
        identify();
        t->ConnectionString = t->DataFolder + "/qb70.db";
        WriteFile(t->DataFolder + "/Sensors.tab", ReadFile(BIN_DIR "/Sensors.tab"));
        EXPECT_TRUE(ReadSettings(s()));  // the serial numbers, as a calibration read begins
    }
    MemoryArea& eeprom() { return sim->memory(18); }
    // The own signal of the CO sensor at the CO test gas, as stored.
    void setCOSignal(int signal) {
        // The signal is stored as two little-endian bytes offset by 0x8000, at offset 1030: for
        // example, 2400 becomes 0x8960 and is written as 0x60 then 0x89.
        const int stored = signal + 0x8000;
        QByteArray bytes;
        bytes.append(char(stored & 0xFF)).append(char(stored >> 8));
        eeprom().write(1030, bytes);
    }
    // The serial is written as four little-endian bytes; the records lie 6 bytes apart from 758,
    // so slot 1 starts at 764.
    void setSerial(int slot, quint32 serial) {
        QByteArray bytes;
        for (int i = 0; i < 4; ++i) {
            bytes.append(char((serial >> (8 * i)) & 0xFF));
        }
        eeprom().write(758 + 6 * slot, bytes);
    }
    // Counts only the snapshots stored under this instrument's serial number.
    qsizetype storedSnapshots() {
        return LoadCalibrationHistory(s(), s().instrument.serialNumber).snapshots.size();
    }
    // Reads health as on 2024-02-14 and returns the given slot, or a default SensorHealth if there
    // is none; the counts in the tests show that each read also stores a snapshot when the block
    // has changed.
    SensorHealth slot(int slot) {
        const SensorHealthReport report = ReadSensorHealth(s(), QDate(2024, 2, 14));
        EXPECT_TRUE(report.answered && report.historyRead);
        return report.sensors.value(slot);
    }
};

}  // namespace

TEST(CalibrationHistory, ASnapshotIsStoredOnlyWhenTheBlockChanged) {
    HistoryInstrument in;
    // Two reads of an unchanged block store one snapshot; after the signal changes, two more reads
    // add exactly one.
    ASSERT_TRUE(ReadAndRecordGasCalibration(in.s()));
    ASSERT_TRUE(ReadAndRecordGasCalibration(in.s()));
    EXPECT_EQ(in.storedSnapshots(), 1);
    in.setCOSignal(2400);
    ASSERT_TRUE(ReadAndRecordGasCalibration(in.s()));
    ASSERT_TRUE(ReadAndRecordGasCalibration(in.s()));
    EXPECT_EQ(in.storedSnapshots(), 2);
    const QList<CalibrationSnapshot> stored =
        LoadCalibrationHistory(in.s(), in.s().instrument.serialNumber).snapshots;
    // The simulator's CO signal starts at 2450, and the references stay 1000, 500 and 800.
    EXPECT_EQ(stored[0].dig[0], 2450);
    EXPECT_EQ(stored[1].dig[0], 2400);
    EXPECT_EQ(stored[1].refs, (std::array<int, 3>{1000, 500, 800}));
    EXPECT_TRUE(in.messageTexts().isEmpty());
    // Another analyser's history is its own.
    EXPECT_TRUE(LoadCalibrationHistory(in.s(), "OTHER").snapshots.isEmpty());
}

TEST(CalibrationHistory, SensorHealthFollowsTheSensitivityAndARenewedSensor) {
    HistoryInstrument in;
    // The first read stores one snapshot, so there is nothing to drift from yet.
    EXPECT_EQ(in.slot(1).driftPercent, 0.0);
    in.setCOSignal(1715);  // 70 % of 2450 at the same reference
    const SensorHealth worn = in.slot(1);
    EXPECT_EQ(worn.gas, "CO");
    EXPECT_EQ(worn.snapshots, 2);
    // The drift is (1715 / 2450 - 1) × 100 = -30.
    EXPECT_EQ(ShownDrift(worn), -30.0);
    EXPECT_TRUE(worn.drifting);
    // A new CO cell, calibrated: its history starts again; the NO cell's goes on.
    in.setSerial(1, 30600001);
    in.setCOSignal(2500);
    // The new serial in slot 1 restarts CO's history at one snapshot with no drift, while the NO
    // slot keeps all three; the database holds three in total.
    const SensorHealthReport renewed = ReadSensorHealth(in.s(), QDate(2024, 2, 14));
    ASSERT_EQ(renewed.sensors.size(), 4);
    EXPECT_EQ(renewed.sensors[1].serial, 30600001u);
    EXPECT_EQ(renewed.sensors[1].snapshots, 1);
    EXPECT_EQ(renewed.sensors[1].driftPercent, 0.0);
    EXPECT_EQ(renewed.sensors[2].snapshots, 3);
    EXPECT_EQ(in.storedSnapshots(), 3);
}

TEST(CalibrationHistory, ThePressureMeterHasNoSensorsAndNoGasCalibration) {
    HistoryInstrument meter(21);
    // A type-21 meter answers but has no gas sensors, never reads 18@1024 and stores nothing.
    const SensorHealthReport report = ReadSensorHealth(meter.s());
    EXPECT_TRUE(report.answered);
    EXPECT_FALSE(report.gasSensors);
    EXPECT_TRUE(report.sensors.isEmpty());
    EXPECT_FALSE(meter.reads().contains("18@1024"));
    EXPECT_EQ(meter.storedSnapshots(), 0);
}

TEST(CalibrationHistory, AnAnalyserWithoutTheBlockListsItsSensorsWithoutDrift) {
    HistoryInstrument qb70(0);
    // A type-0 analyser still lists four sensors with production dates, for example O2 made
    // 2023-03 is 11 months old on 2024-02-14, but it has no drift and the block is never read.
    const SensorHealthReport report = ReadSensorHealth(qb70.s(), QDate(2024, 2, 14));
    ASSERT_TRUE(report.answered);
    ASSERT_EQ(report.sensors.size(), 4);
    EXPECT_EQ(report.sensors[0].gas, "O2");
    EXPECT_EQ(ProducedText(report.sensors[0]), "2023-03");
    EXPECT_EQ(report.sensors[0].ageMonths, 11);
    EXPECT_EQ(report.sensors[1].gas, "CO");
    EXPECT_FALSE(report.sensors[1].driftPercent);
    EXPECT_FALSE(qb70.reads().contains("18@1024"));
}

TEST(CalibrationHistory, AnOlderFileGetsTheTableWhenItIsOpened) {
    HistoryInstrument in;
    ASSERT_EQ(CreateReportsDatabase(in.s().ConnectionString), "");
    // Dropping the history table and adding one report stands in for a file from before the table
    // existed.
    ASSERT_EQ(RunSqlOnFile(in.s().ConnectionString, {"DROP TABLE CalibrationHistory",
                                                     "INSERT INTO Reports ([Number]) VALUES (7)"}),
              "");
    // Recording must create the table again and keep the existing report.
    ASSERT_TRUE(ReadAndRecordGasCalibration(in.s()));
    EXPECT_EQ(in.storedSnapshots(), 1);
    EXPECT_EQ(CountReports(in.s()), 1);
}
