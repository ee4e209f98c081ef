/*
 * Reads the gas calibration as JSON: type 40 on firmware 6.0.1 must give three gas references and
 * nine signal values, while type 21 on 5.5.3 must exit 3 with nothing on standard output.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/CliHarness.h"

TEST(CliGasCalibration, ReferencesInTheWindowsUnitsAndTheNineSignals) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40", "--firmware", "6.0.1"}));
    QTemporaryDir data;
    const CliRun run = RunCli(sim.pty(), data.path(), {"--json", "gas-calibration"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    EXPECT_DOUBLE_EQ(o["GasRefCO"].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(o["GasRefNO"].toDouble(), 500);
    EXPECT_DOUBLE_EQ(o["GasRefTox"].toDouble(), 800);
    const QJsonArray dig = o["GasDig"].toArray();
    // Exactly nine signals; the first, third and last are spot-checked, the third being negative.
    ASSERT_EQ(dig.size(), 9);
    EXPECT_EQ(dig[0].toInt(), 2450);
    EXPECT_EQ(dig[2].toInt(), -8);
    EXPECT_EQ(dig[8].toInt(), 1620);
}

TEST(CliGasCalibration, RefusedForAnInstrumentWithoutIt) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "21", "--firmware", "5.5.3"}));
    QTemporaryDir data;
    const CliRun run = RunCli(sim.pty(), data.path(), {"--json", "gas-calibration"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.out.isEmpty());
}
