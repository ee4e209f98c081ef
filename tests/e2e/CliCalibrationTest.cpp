/*
 * Starts the simulator as three device types with their firmware and reads the calibration through
 * "--json calibration". For each type it checks one field in displayed units and the start of
 * Base. It also checks Base's 128-character length, twelve AdcZero entries and a TgasRef of 12.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/CliHarness.h"

TEST(CliCalibration, EachKindShowsItsFieldsInTheWindowsUnits) {
    struct Case {
        const char* type;
        const char* firmware;
        const char* field;
        double shown;
        const char* base;  // start of the raw hex
    } const cases[] = {
        {"1", "5.9.7", "Rh1Ref", 11.3, "7880f17f"},
        {"40", "6.0.1", "PressXRef", 1600.0, "2380f87f"},
        {"21", "5.5.3", "AbsPressRef2", 1015, "2880f47f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SimulatorProcess sim;
        ASSERT_TRUE(sim.start({"--type", c.type, "--firmware", c.firmware}));
        QTemporaryDir data;
        const CliRun run = RunCli(sim.pty(), data.path(), {"--json", "calibration"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(run.out).object();
        EXPECT_DOUBLE_EQ(o[c.field].toDouble(), c.shown);
        EXPECT_TRUE(o["Base"].toString().startsWith(c.base));
        EXPECT_EQ(o["Base"].toString().size(), 128);
        EXPECT_EQ(o["AdcZero"].toArray().size(), 12);
        EXPECT_DOUBLE_EQ(o["TgasRef"].toDouble(), 12.0);
    }
}
