#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "e2e/CliHarness.h"

namespace {

QJsonObject settingsJson(const SimulatorProcess& sim, const QString& data) {
    const CliRun run = RunCli(sim.pty(), data, {"--json", "settings"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
}

// The settings memory of the instrument: configuration block, flag byte and
// the data EEPROM's settings fields.
QByteArray settingsMemory(const SimulatorProcess& sim, const QString& data) {
    QByteArray all;
    for (const QStringList& read :
         {QStringList{"21", "0", "1"}, QStringList{"20", "0", "1"}, QStringList{"18", "384", "26"},
          QStringList{"18", "1088", "7"}}) {
        const CliRun run = RunCli(sim.pty(), data, QStringList{"memory", "read"} + read);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        all += run.out;
    }
    return all;
}

quint8 memoryByte(const SimulatorProcess& sim, const QString& data, const QString& area,
                  const QString& address) {
    const CliRun run = RunCli(sim.pty(), data, {"--json", "memory", "read", area, address, "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString hex = QJsonDocument::fromJson(run.out).object()["bytes"].toString();
    return quint8(hex.left(2).toUInt(nullptr, 16));
}

}  // namespace

TEST(CliSettings, SetChangesEachKindOfFieldAndReadsItBack) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40", "--firmware", "5.9.7"}));
    QTemporaryDir data;
    const CliRun set =
        RunCli(sim.pty(), data.path(),
               {"settings", "set", "Contrast=30", "NOinNOx=900", "FastPrinter=false",
                "USDateFormat=true", "AveragingTime[3]=6", "PpmToMgFactor.SO2=2900",
                "SerialNumber=4000999888", "PrintoutFormat[2]=5", "COSensorLimit=15000",
                "CalibrationStatus=85", "BatteryType=3", "MenuLanguage=2"});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    const QJsonObject s = settingsJson(sim, data.path());
    EXPECT_EQ(s["Contrast"].toInt(), 30);
    EXPECT_EQ(s["NOinNOx"].toInt(), 900);
    EXPECT_FALSE(s["FastPrinter"].toBool());
    EXPECT_TRUE(s["USDateFormat"].toBool());
    EXPECT_EQ(s["AveragingTime"].toArray()[3].toInt(), 6);
    EXPECT_EQ(s["PpmToMgFactor"].toObject()["SO2"].toInt(), 2900);
    EXPECT_EQ(s["SerialNumber"].toString(), "4000999888");
    EXPECT_EQ(s["PrintoutFormat"].toArray()[2].toInt(), 5);
    EXPECT_EQ(s["COSensorLimit"].toInt(), 15000);
    EXPECT_EQ(s["CalibrationStatus"].toInt(), 85);
    EXPECT_EQ(s["BatteryType"].toInt(), 3);
    EXPECT_EQ(s["MenuLanguage"].toInt(), 2);
}

TEST(CliSettings, QB70AndThePressureMeterUseTheirOwnRules) {
    struct Case {
        const char* type;
        const char* firmware;
        QStringList assignments;
        const char* field;
        int value;
    };
    const Case cases[] = {
        // No contrast check on the QB70: 70 is written.
        {"0", "0.15", {"Contrast=70", "HiResCO=true"}, "Contrast", 70},
        {"21", "6.0.1", {"ReportCounter=77", "HiResPressure=true"}, "ReportCounter", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SimulatorProcess sim;
        ASSERT_TRUE(sim.start({"--type", c.type, "--firmware", c.firmware}));
        QTemporaryDir data;
        const CliRun set =
            RunCli(sim.pty(), data.path(), QStringList{"settings", "set"} + c.assignments);
        ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
        const QJsonObject s = settingsJson(sim, data.path());
        EXPECT_EQ(s[c.field].toInt(), c.value);
        EXPECT_TRUE(s[c.assignments[1].section('=', 0, 0)].toBool());
    }
}

TEST(CliSettings, AStoredBatteryTypeOutsideTheListIsNoSelection) {
    struct Case {
        const char* type;
        const char* stored;
        quint8 after;  // the pressure meter writes alkaline, the QB70p leaves the byte
    };
    for (const Case& c : {Case{"21", "FF", 1}, Case{"21", "09", 1}, Case{"40", "FF", 0xFF}}) {
        SCOPED_TRACE(std::string(c.type) + " " + c.stored);
        SimulatorProcess sim;
        ASSERT_TRUE(sim.start({"--type", c.type, "--firmware", "6.0.1"}));
        QTemporaryDir data;
        ASSERT_EQ(
            RunCli(sim.pty(), data.path(), {"memory", "write", "18", "1182", c.stored}).exitCode,
            0);
        const CliRun set = RunCli(sim.pty(), data.path(), {"settings", "set", "Contrast=30"});
        ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
        EXPECT_EQ(memoryByte(sim, data.path(), "21", "1"), 30);
        EXPECT_EQ(memoryByte(sim, data.path(), "18", "1182"), c.after);
    }
}

TEST(CliSettings, ARefusedFieldChangesNothing) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40", "--firmware", "5.9.7"}));
    QTemporaryDir data;
    const QByteArray before = settingsMemory(sim, data.path());
    const struct {
        QStringList assignments;
        const char* message;
    } cases[] = {
        {{"Contrast=30", "NOinNOx=400"}, "NOinNOx"},       // 40.0 % is below 50
        {{"AveragingTime[2]=20"}, "AveragingTime[2]"},     // 40 s is not in the list
        {{"PpmToMgFactor.CO=12000"}, "PpmToMgFactor.CO"},  // 12.000 is above 10
        {{"MenuLanguage=9"}, "MenuLanguage"},              // no such language
        {{"CheckUSDate=true"}, "CheckUSDate"},             // not a field
        {{"HiResTemperature=maybe"}, "HiResTemperature"},
        {{"RechargeableBatteries=true"}, "RechargeableBatteries"},  // not on this model
        {{"BatteryType=4"}, "BatteryType"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun set =
            RunCli(sim.pty(), data.path(), QStringList{"settings", "set"} + c.assignments);
        EXPECT_EQ(set.exitCode, 2);
        EXPECT_TRUE(set.err.contains(c.message)) << set.err.toStdString();
    }
    EXPECT_EQ(settingsMemory(sim, data.path()), before);
}

TEST(CliSettings, AWriteThatDoesNotVerifyExitsThreeNamingIt) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40", "--read-only", "18:575-576"}));
    QTemporaryDir data;
    const CliRun set = RunCli(sim.pty(), data.path(), {"settings", "set", "NOinNOx=900"});
    EXPECT_EQ(set.exitCode, 3);
    EXPECT_TRUE(set.err.contains("NOinNOx")) << set.err.toStdString();
}

TEST(CliSettings, SensorsListsEverySlot) {
    SimulatorProcess sim;
    ASSERT_TRUE(sim.start({"--type", "40", "--firmware", "6.0.1"}));
    QTemporaryDir data;
    const CliRun run = RunCli(sim.pty(), data.path(), {"--json", "sensors"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray slots = QJsonDocument::fromJson(run.out).array();
    ASSERT_EQ(slots.size(), 4);
    const QJsonObject co = slots[1].toObject();
    EXPECT_EQ(co["TypeCode"].toInt(), 5);
    EXPECT_EQ(co["TypeName"].toString(), "CO");
    EXPECT_EQ(co["ListName"].toString(), "CO-H2 comp 4000ppm");
    EXPECT_EQ(co["Serial"].toInteger(), 30511288);
    EXPECT_EQ(co["Month"].toInt(), 11);
    EXPECT_EQ(co["Year"].toInt(), 2022);
    EXPECT_EQ(co["Range"].toInt(), 4000);
    EXPECT_EQ(slots[3].toObject()["TypeName"].toString(), "SO2");
}
