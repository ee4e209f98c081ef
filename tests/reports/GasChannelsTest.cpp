/*
 * GasColumnName gives extra-channel columns the name of the fitted sensor, or of the standard gas
 * when the sensor field is blank or "---", trimming spaces; columns of other channels get an empty
 * name.
 */
#include <gtest/gtest.h>

#include "reports/GasChannels.h"

TEST(GasChannels, ColumnsOfTheExtraChannelsGoByTheirSensorOrTheStandardGas) {
    struct Case {
        const char* column;
        const char* third;
        const char* fourth;
        const char* name;
    };
    const Case cases[] = {
        {"V_NO", "NO2", "SO2", "NO2"},  {"NOu", "---", "", "NOu"}, {"NOrel", "", "", "NOrel"},
        {"XXXm", "NO2", "H2S", "H2Sm"}, {"XXX", "", "---", "SO2"}, {"XXXu", " ", " --- ", "SO2u"},
        {"NOx", "NO2", "SO2", ""},      {"O2", "NO2", "SO2", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GasColumnName(c.column, c.third, c.fourth), c.name) << c.column;
    }
}
