/*
 * Tests the sensor table file. It covers comma-separated field extraction and loading numbered
 * lines up to the first missing number. It checks how type names and slot names follow the
 * firmware: built-in names on older firmware, table entries from 6.0.1. It also checks that the
 * table shipped with the program has the shape the sensor window relies on.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SensorTable.h"

namespace {

// Writes a [Sensors] section to the path the session would load from.
void writeTable(TestSession& s, const QByteArray& lines) {
    WriteFile(SensorTablePath(*s), "[Sensors]\n" + lines);
}

}  // namespace

TEST(SensorTable, FieldsAreTrimmedAndMissingOnesEmpty) {
    // Fields are numbered from 1 and trimmed; field 0, an empty field and a field past the end all
    // give "".
    const QString line = " CO , Carbon monoxide,,2, 2000";
    EXPECT_EQ(SensorTableField(line, 1), "CO");
    EXPECT_EQ(SensorTableField(line, 2), "Carbon monoxide");
    EXPECT_EQ(SensorTableField(line, 3), "");
    EXPECT_EQ(SensorTableField(line, 5), "2000");
    EXPECT_EQ(SensorTableField(line, 6), "");
    EXPECT_EQ(SensorTableField(line, 0), "");
}

TEST(SensorTable, LoadingStopsAtTheFirstGap) {
    TestSession s;
    writeTable(s, "0=a\n1=b\n2=c\n3=d\n4=e\n5=f\n7=h\n");
    const SensorTable table = LoadSensorTable(SensorTablePath(*s));
    EXPECT_EQ(table.lines.keys(), QList<int>({0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(LoadSensorTable(s.dir.path() + "/missing.tab").lines.isEmpty());
}

TEST(SensorTable, TypeNamesFollowTheFirmware) {
    TestSession s;
    writeTable(s, "7=NOx-A, Nitric oxide\n9=, Empty name\n");
    s->instrument.firmware = "5.9.7";
    struct Case {
        int code;
        const char* name;
    } builtIn[] = {{7, "NO"},   {14, "NO"},  {8, "SO2"},  {9, "SO2"}, {10, "NO2"}, {15, "NO2"},
                   {11, "H2S"}, {12, "H2S"}, {13, "CL2"}, {0, "---"}, {16, "---"}};
    for (const Case& c : builtIn) {
        EXPECT_EQ(SensorTypeName(*s, c.code), c.name) << c.code;
    }
    s->instrument.firmware = "6.0.1";
    // On 6.0.1 the name is field 1 of the table line: empty when that field is blank or the line
    // is absent.
    EXPECT_EQ(SensorTypeName(*s, 7), "NOx-A");
    EXPECT_EQ(SensorTypeName(*s, 9), "");
    EXPECT_EQ(SensorTypeName(*s, 8), "");  // no line for the type
}

TEST(SensorTable, SlotNamesByFirmware) {
    TestSession s;
    writeTable(s, "5=CO-T\n8=SO2-T\n13=CL2-T\n");
    auto& sensors = s->Settings.SensorRecords;
    sensors[1].TypeCode = 5;
    sensors[2].TypeCode = 8;
    sensors[3].TypeCode = 13;
    struct Case {
        const char* firmware;
        const char* tox1;
        const char* tox2;
        const char* tox3;
    } cases[] = {
        {"5.8.9", "CO", "NO", "CL2"},
        {"5.9.0", "CO", "SO2", "CL2"},
        {"6.0.1", "CO-T", "SO2-T", "CL2-T"},
    };
    for (const Case& c : cases) {
        s->instrument.firmware = c.firmware;
        UpdateSensorSlotNames(*s);
        EXPECT_EQ(s->Tox1Name, c.tox1) << c.firmware;
        EXPECT_EQ(s->Tox2Name, c.tox2) << c.firmware;
        EXPECT_EQ(s->Tox3Name, c.tox3) << c.firmware;
    }
}

// The table shipped with the program has to fit what the sensor window assumes.
TEST(SensorTable, ShippedTableIsConsistent) {
    const SensorTable table = LoadSensorTable(SOURCE_DIR "/data/Sensors.tab");
    // At least 16 lines, each with exactly 15 fields. Bit value 2 in field 4 marks the types that
    // go in the CO slot.
    ASSERT_GE(table.lines.size(), 16);
    QList<int> coSlot;
    for (auto it = table.lines.begin(); it != table.lines.end(); ++it) {
        EXPECT_EQ(it.value().count(','), 14) << it.key();
        if (table.field(it.key(), 4).toInt() & 2) {
            coSlot << it.key();
        }
    }
    EXPECT_EQ(table.field(0, 4), "15");
    EXPECT_EQ(coSlot, QList<int>({0, 4, 5, 6}));  // the list index is the CO variant
    for (int o2 : {1, 2, 3}) {
        EXPECT_EQ(table.field(o2, 11), "21%");
        EXPECT_EQ(table.field(o2, 12), "25%");
    }
    TestSession s;
    s->instrument.firmware = "5.9.7";
    // Table names for codes 7 to 15 match the built-in ones, so a firmware change doesn't rename
    // these sensors.
    for (int code = 7; code <= 15; ++code) {
        EXPECT_EQ(table.field(code, 1), SensorTypeName(*s, code)) << code;
    }
}
