/*
 * Tests reading sensor lives in months per gas, and the largest allowed drift, from a [SensorLife]
 * section of INI text. Gas keys are matched regardless of case, and other sections are ignored.
 * One bad value is named in the problem string, and then all built-in values apply, including
 * those of the valid lines. LoadSensorLife reads limits.ini from the data folder and reports a bad
 * file as a message; the shipped file is checked against every gas in the shipped sensor table.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/IniFile.h"
#include "health/SensorLife.h"
#include "settings/SensorTable.h"

TEST(SensorLife, LivesAndTheDriftAreReadFromTheSection) {
    // The problem string starts non-empty so the test shows that a clean parse clears it.
    QString problem = "x";
    const SensorLifeLimits limits = ParseSensorLife(
        "[co_co2_ratio]\nadvise = 0.004\n[SensorLife]\nco = 60\nNH3 = 18\nO2 =\n"
        "MaxDriftPercent = 12.5\n",
        &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(limits.lifeFor("CO"), 60);
    EXPECT_EQ(limits.lifeFor("nh3"), 18);
    // Keys such as "co" and "nh3" match regardless of case.
    EXPECT_EQ(limits.lifeFor("O2"), 24);  // empty: the built-in life
    EXPECT_EQ(limits.lifeFor("SO2"), 36);
    // "---" has no life at all.
    EXPECT_FALSE(limits.lifeFor("---"));
    EXPECT_DOUBLE_EQ(limits.maxDriftPercent, 12.5);
}

TEST(SensorLife, ABadValueIsNamedAndTheBuiltInValuesApply) {
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"CO = forty", "[SensorLife] CO = forty"},
        {"CO = 0", "[SensorLife] CO = 0"},
        {"CO = 36.5", "[SensorLife] CO = 36.5"},
        {"CO = 601", "[SensorLife] CO = 601"},
        {"MaxDriftPercent = -5", "[SensorLife] MaxDriftPercent = -5"},
        {"MaxDriftPercent = nan", "[SensorLife] MaxDriftPercent = nan"},
    };
    for (const auto& c : cases) {
        QString problem;
        const SensorLifeLimits limits =
            ParseSensorLife(QByteArray("[SensorLife]\nNO = 12\n") + c.line + "\n", &problem);
        EXPECT_EQ(problem, c.problem);
        // Even the valid NO line is dropped: NO, CO and the drift limit fall back to 36, 48 and
        // 25.
        EXPECT_EQ(limits.lifeFor("NO"), 36);
        EXPECT_EQ(limits.lifeFor("CO"), 48);
        EXPECT_DOUBLE_EQ(limits.maxDriftPercent, 25);
    }
}

TEST(SensorLife, TheDataFoldersFileIsReadAndABadOneReported) {
    TestSession t;
    WriteFile(t->DataFolder + "/limits.ini", "[SensorLife]\nCO = 30\n");
    EXPECT_EQ(LoadSensorLife(*t).lifeFor("CO"), 30);
    EXPECT_TRUE(t.ui.messages.isEmpty());
    t->Texts.set("TxtCheck_001", "<%1: %2>");
    WriteFile(t->DataFolder + "/limits.ini", "[SensorLife]\nCO = 30\nH2S = long\n");
    // A bad file is reported once, through TxtCheck_001 with its path and the offending line, and
    // the good CO value is discarded with the rest.
    EXPECT_EQ(LoadSensorLife(*t).lifeFor("CO"), 48);
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "<" + t->DataFolder + "/limits.ini: [SensorLife] H2S = long>");
}

TEST(SensorLife, TheShippedFileGivesALifeToEveryGasOfTheSensorTable) {
    QString problem;
    const SensorLifeLimits shipped = ParseSensorLife(ReadFile(BIN_DIR "/limits.ini"), &problem);
    EXPECT_EQ(problem, "");
    const QStringList section =
        IniKeys(IniLines(ReadFile(BIN_DIR "/limits.ini")), QStringLiteral("SensorLife"));
    const SensorTable table = LoadSensorTable(BIN_DIR "/Sensors.tab");
    // More than ten lines are required so that a failed or empty table load cannot make the loop
    // below pass with nothing checked.
    ASSERT_GT(table.lines.size(), 10);
    for (auto it = table.lines.cbegin(); it != table.lines.cend(); ++it) {
        // Field 1 of each table line is the gas, and "---" marks a line with no gas.
        const QString gas = SensorTableField(it.value(), 1);
        if (gas != "---") {
            EXPECT_TRUE(section.contains(gas, Qt::CaseInsensitive)) << gas.toStdString();
            EXPECT_TRUE(shipped.lifeFor(gas)) << gas.toStdString();
        }
    }
    EXPECT_TRUE(section.contains("MaxDriftPercent"));
}
