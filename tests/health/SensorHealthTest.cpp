/*
 * Tests AssessSensor and its helpers on plain records and snapshots, with no instrument. It covers
 * production date and age in whole months from a sensor's date code, life status from age against
 * a life, drift from a series of CO calibrations, and a history that restarts when a slot's serial
 * changes. sensorMade builds a SensorRecord with only serial and date code set. coCalibration
 * builds a snapshot dated in January 2024 at 09:00 with CO reference 1000 and the given CO signal.
 */
#include <gtest/gtest.h>

#include "health/SensorHealth.h"
#include "health/SensorLife.h"
#include "settings/AnalyzerSettings.h"

namespace {

// Fixed "today" so ages and statuses do not depend on the clock.
const QDate kToday(2024, 2, 14);

SensorRecord sensorMade(quint8 dateCode, quint32 serial = 1001) {
    SensorRecord r;
    r.Serial = serial;
    r.DateCode = dateCode;
    return r;
}

// A calibration of the CO channel at 1000 ppm with the given own signal.
CalibrationSnapshot coCalibration(int signal, quint32 serial, int day) {
    CalibrationSnapshot s;
    s.time = QDateTime(QDate(2024, 1, day), QTime(9, 0));
    s.refs = {1000, 500, 800};
    // Channel k is read from dig[4k] against refs[k]: a signal of 1800 gives 1800 / 1000 = 1.8,
    // and channel 2 gives 1620 / 800.
    s.dig = {signal, 12, -8, 35, 1875, 4, -15, 6, 1620};
    // The CO channel's serial comes from the argument, while the NO and third channels keep 2002
    // and 3003 in every snapshot.
    s.sensors = {serial, 2002, 3003};
    return s;
}

}  // namespace

TEST(SensorHealth, AgeInWholeMonthsFromBothDateCodeForms) {
    const struct {
        quint8 code;
        QDate today;
        const char* produced;
        int age;
    } cases[] = {
        {129, QDate(2010, 1, 31), "2009-12", 1},  // the older form, across a year end
        {10, QDate(2010, 1, 1), "2010-01", 0},    // month 1 of 2010
        {62, QDate(2013, 5, 2), "2012-06", 11},
        {130, QDate(2014, 1, 1), "2013-01", 12},  // the newer form from 2013
        {141, QDate(2014, 1, 20), "2013-12", 1},
        {0, QDate(2024, 2, 14), "2023-07", 7},
        {9, QDate(2024, 4, 30), "2024-04", 0},
    };
    const SensorLifeLimits limits;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.code));
        // Slot 1 with no history and default limits, so only the date fields are under test.
        const SensorHealth h = AssessSensor(1, "CO", sensorMade(c.code), {}, limits, c.today);
        EXPECT_EQ(ProducedText(h), c.produced);
        // Age counts whole months, for example from 2012-06 to 2013-05-02 is 11.
        EXPECT_EQ(h.ageMonths, c.age);
    }
}

TEST(SensorHealth, CodeTwoFiftyFiveHoldsNoDateAndNoAge) {
    // Code 255 gives no date and no age, yet O2 still gets its 24-month life and an Ok status.
    const SensorHealth h = AssessSensor(0, "O2", sensorMade(255), {}, SensorLifeLimits(), kToday);
    EXPECT_FALSE(h.produced);
    EXPECT_FALSE(h.ageMonths);
    EXPECT_EQ(h.lifeMonths, 24);
    EXPECT_EQ(h.status, LifeStatus::Ok);
}

TEST(SensorHealth, StatusByTheLifeLeft) {
    const struct {
        int age;
        const char* status;
    } cases[] = {{0, "ok"},       {44, "ok"},     {45, "replace-soon"}, {47, "replace-soon"},
                 {48, "replace"}, {60, "replace"}};
    for (const auto& c : cases) {
        // With a 48-month life, ages up to 44 are ok, 45 to 47 replace-soon, and 48 or more
        // replace.
        EXPECT_EQ(LifeStatusName(LifeStatusOf(c.age, 48)), c.status) << c.age;
    }
    // A label without a life is never due.
    const SensorHealth unknown =
        AssessSensor(3, "NH3", sensorMade(130), {}, SensorLifeLimits(), kToday);
    EXPECT_FALSE(unknown.lifeMonths);
    EXPECT_EQ(unknown.status, LifeStatus::Ok);
}

// The drift runs from the first snapshot to the last: 1400 / 2000 = 0.7, which is -30 %.
TEST(SensorHealth, DriftOfASignalFallenToSeventyPercentIsMinusThirty) {
    const QList<CalibrationSnapshot> history = {
        coCalibration(2000, 7, 2), coCalibration(1800, 7, 9), coCalibration(1400, 7, 16)};
    SensorLifeLimits limits;
    const SensorHealth h = AssessSensor(1, "CO", sensorMade(130, 7), history, limits, kToday);
    ASSERT_TRUE(h.driftPercent);
    EXPECT_NEAR(*h.driftPercent, -30, 1e-9);
    EXPECT_EQ(ShownDrift(h), -30.0);
    EXPECT_TRUE(h.drifting);
    EXPECT_EQ(h.snapshots, 3);
    ASSERT_EQ(h.sensitivity.size(), 3);
    EXPECT_DOUBLE_EQ(h.sensitivity[1].second, 1.8);
    // At a limit of exactly 30, a 30 % fall is not counted as drifting.
    limits.maxDriftPercent = 30;  // the border itself is still allowed
    EXPECT_FALSE(AssessSensor(1, "CO", sensorMade(130, 7), history, limits, kToday).drifting);
}

TEST(SensorHealth, ANewSensorInTheSlotStartsItsHistoryAgain) {
    const QList<CalibrationSnapshot> all = {coCalibration(2000, 7, 2), coCalibration(1400, 7, 9),
                                            coCalibration(2600, 8, 16)};
    // Only snapshots whose CO serial matches the fitted sensor (8) count, so the history is one
    // snapshot with zero drift.
    const SensorHealth fresh = AssessSensor(1, "CO", sensorMade(130, 8), all, {}, kToday);
    EXPECT_EQ(fresh.snapshots, 1);
    EXPECT_EQ(fresh.driftPercent, 0.0);
    EXPECT_FALSE(fresh.drifting);
    // The other channels kept their sensors all along.
    const SensorHealth no = AssessSensor(2, "NO", sensorMade(130, 2002), all, {}, kToday);
    EXPECT_EQ(no.snapshots, 3);
    // The O2 slot is not in the toxic-gas calibration.
    const SensorHealth o2 = AssessSensor(0, "O2", sensorMade(130, 7), all, {}, kToday);
    // Slot 0 has no channel in these snapshots, so it gets no snapshots and no drift.
    EXPECT_EQ(o2.snapshots, 0);
    EXPECT_FALSE(o2.driftPercent);
}

TEST(SensorHealth, ASnapshotWithoutAReferenceHasNoSensitivity) {
    CalibrationSnapshot s = coCalibration(2000, 7, 2);
    s.refs[0] = 0;
    // A zero reference gives channel 0 no sensitivity and therefore no drift, while channel 2 is
    // unaffected.
    EXPECT_FALSE(Sensitivity(s, 0));
    EXPECT_DOUBLE_EQ(*Sensitivity(s, 2), 1620.0 / 800);
    EXPECT_FALSE(DriftPercent({s, coCalibration(1400, 7, 3)}, 0));
}
