/*
 * Checks ComputeMenuVisibility against a table of type codes, model families and service mode,
 * comparing every flag one by one.
 */
#include <gtest/gtest.h>

#include "app/MenuVisibility.h"
#include "instrument/Capabilities.h"

TEST(MenuVisibility, FollowsModeFamilyAndTypeCode) {
    struct Case {
        int type;
        const char* family;
        bool service;
        MenuVisibility expected;
    };
    // Builds the expected flags; the fuel toolbar always matches the fuel menu, and the mode menu
    // is enabled only outside service mode.
    auto v = [](bool svc, bool sensors, bool total, bool humi, bool gas, bool flow, bool lang,
                bool fuels) {
        MenuVisibility m;
        m.mnuService = svc;
        m.mnuGasSensors = sensors;
        m.mnuTotalTime = total;
        m.mnuHumiCal = humi;
        m.mnuGasCal = gas;
        m.mnuFlowCal = flow;
        m.mnuLanguage = lang;
        m.mnuUserFuels = m.toolbarFuels = fuels;
        m.mnuModeEnabled = !svc;
        return m;
    };
    //                    service sensors total  humi   gas    flow   lang   fuels
    const Case cases[] = {
        {0, "QB70", false, v(false, false, false, false, false, false, false, true)},
        {0, "QB70", true, v(true, true, false, false, false, false, false, true)},
        {4, "QB70p", false, v(false, false, true, false, true, false, true, true)},
        {4, "QB70p", true, v(true, true, true, false, true, false, true, true)},
        {5, "QB70p", false, v(false, false, true, false, true, false, true, true)},
        {5, "QB70p", true, v(true, true, true, false, true, false, true, true)},
        {21, "QB70p", false, v(false, false, false, true, false, false, true, false)},
        {21, "QB70p", true, v(true, false, true, true, false, false, true, false)},
        {40, "QB70p", false, v(false, false, true, false, true, true, true, true)},
        {40, "QB70p", true, v(true, true, true, false, true, true, true, true)},
        {0, "", false,
         v(false, false, false, false, false, false, false, true)},  // never connected
    };
    // Read from the table: service mode adds the service menu and, except on type 21, the gas
    // sensors. Type 21 shows humidity calibration without fuels, and total time only in service
    // mode. Only type 40 shows flow calibration. Type 0 of family QB70 has the same flags as an
    // instrument never connected, with no language menu.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.family + (c.service ? " service" : ""));
        // Designated initializers leave every other Instrument field at its default.
        const Instrument instrument{.type = static_cast<quint8>(c.type), .family = c.family};
        const MenuVisibility got = ComputeMenuVisibility(c.service, MenuInstrumentOf(instrument));
        EXPECT_EQ(got.mnuService, c.expected.mnuService);
        EXPECT_EQ(got.mnuGasSensors, c.expected.mnuGasSensors);
        EXPECT_EQ(got.mnuTotalTime, c.expected.mnuTotalTime);
        EXPECT_EQ(got.mnuHumiCal, c.expected.mnuHumiCal);
        EXPECT_EQ(got.mnuGasCal, c.expected.mnuGasCal);
        EXPECT_EQ(got.mnuFlowCal, c.expected.mnuFlowCal);
        EXPECT_EQ(got.mnuLanguage, c.expected.mnuLanguage);
        EXPECT_EQ(got.mnuUserFuels, c.expected.mnuUserFuels);
        EXPECT_EQ(got.toolbarFuels, c.expected.toolbarFuels);
        EXPECT_EQ(got.mnuModeEnabled, c.expected.mnuModeEnabled);
    }
}
