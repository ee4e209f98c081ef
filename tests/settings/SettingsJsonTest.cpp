/*
 * Builds a settings image by hand and decodes it as a plus model on firmware 6.0.1 with a null
 * date. It converts the result to JSON, then checks that every field appears under its name and
 * that sample values come through in the expected JSON type.
 */
#include <gtest/gtest.h>

#include <QJsonArray>

#include "settings/SettingsImage.h"
#include "settings/SettingsJson.h"

TEST(SettingsJson, EveryFieldUnderItsName) {
    SettingsImage image;
    // The 16-byte config block; byte 1 (0x19 = 25) is the contrast, and bytes 9 to 11 are the
    // printout format.
    image.put(kAreaConfigBlock, 0, QByteArray::fromHex("00190000050000000001020300000000"));
    // QByteArray::fromHex skips the spaces, giving two 6-byte sensor records; the second is serial
    // 2, date code 129, type 5.
    image.put(kAreaEeprom, 758, QByteArray::fromHex("0100000082 01 0200000081 05"));
    // Slot 1 range: code 0, then 0x8FA0 - 32768 = 4000.
    image.put(kAreaEeprom, 1183, QByteArray::fromHex("00A08F"));
    const QJsonObject json =
        SettingsToJson(DecodeSettings(image, {.family = "QB70p", .firmware = "6.0.1"}, QDate()));

    for (const char* key :
         {"ConfigBlock",      "Contrast",          "ModeFlags",         "ResolutionFlags",
          "FunctionFlags",    "PrintoutFormat",    "BacklightOffDelay", "HardwareFlags",
          "AveragingTime",    "PpmToMgFactor",     "SerialNumber",      "SerialPrefix",
          "NOinNOx",          "MenuLanguage",      "CORangeIndex",      "COSensorLimit",
          "ReportCounter",    "CalibrationStatus", "SensorRecord",      "Backlight",
          "NewDisplay",       "BatteryType",       "SlotRange",         "PressureRangeHigh",
          "FixedO2Reference", "CalibrationLock",   "HiResTox4",         "StopPumpOnHold",
          "USDateFormat"}) {
        EXPECT_TRUE(json.contains(key)) << key;
    }
    EXPECT_EQ(json["ConfigBlock"].toString(), "00190000050000000001020300000000");
    EXPECT_EQ(json["Contrast"].toInt(), 25);
    EXPECT_TRUE(json["CalibrationLock"].toBool());
    EXPECT_EQ(json["PrintoutFormat"].toArray(), QJsonArray({1, 2, 3}));
    EXPECT_EQ(json["AveragingTime"].toArray().size(), 11);
    // The limit word was never filled, so 0 on the plus family decodes to -32768.
    EXPECT_EQ(json["COSensorLimit"].toInt(), -32768);
    const QJsonArray sensors = json["SensorRecord"].toArray();
    ASSERT_EQ(sensors.size(), 4);
    EXPECT_EQ(
        sensors[1].toObject(),
        QJsonObject(
            {{"Serial", 2}, {"DateCode", 129}, {"TypeCode", 5}, {"Month", 12}, {"Year", 2009}}));
    const QJsonArray ranges = json["SlotRange"].toArray();
    ASSERT_EQ(ranges.size(), 3);  // slots 1 to 3
    EXPECT_EQ(ranges[0].toObject(), QJsonObject({{"Code", 0}, {"Range", 4000}}));
    // The keys come back in sorted order.
    EXPECT_EQ(json["PpmToMgFactor"].toObject().keys(),
              QStringList({"CO", "H2S", "NO", "NO2", "NOx", "SO2"}));
}
