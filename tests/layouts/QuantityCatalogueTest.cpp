/*
 * Tests for QuantityCatalogue, which gives each quantity code a name, unit, scale and screen label
 * from a context: the instrument kind and firmware, the sensor names in slots 1 to 3 and the slot
 * range codes. context builds that from a kind and firmware, with CO, NO and SO2 sensors and
 * ranges {0, 1, 1, 1} unless a case says otherwise. check compares all four lookups for one code
 * and names the case and code on failure. The last test builds the catalogue straight from a
 * session.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "instrument/InstrumentOfKind.h"
#include "layouts/QuantityCatalogue.h"
#include "settings/AnalyzerSettings.h"
#include "support/KindNames.h"

namespace {

QuantityContext context(InstrumentKind kind, const char* firmware, const char* tox1 = "CO",
                        const char* tox2 = "NO", const char* tox3 = "SO2",
                        std::array<quint8, 4> ranges = {0, 1, 1, 1}) {
    return {InstrumentOfKind(kind, firmware), tox1, tox2, tox3, ranges};
}

// Expected name, unit, scale and label of one code in one context; an empty label is expected
// where the catalogue offers none.
struct Case {
    const char* what;
    QuantityContext context;
    int code;
    const char* name;
    const char* unit;
    int scale;
    const char* label;
};

void check(const Case& c) {
    const QuantityCatalogue catalogue(c.context);
    const auto code = quint8(c.code);
    SCOPED_TRACE(std::string(c.what) + ", code " + std::to_string(c.code));
    EXPECT_EQ(catalogue.QuantityName(code), QString::fromUtf8(c.name));
    EXPECT_EQ(catalogue.QuantityUnit(code), QString::fromUtf8(c.unit));
    EXPECT_EQ(catalogue.QuantityScale(code), c.scale);
    EXPECT_EQ(catalogue.ScreenLabel(code), QString::fromUtf8(c.label));
}

}  // namespace

TEST(QuantityCatalogue, AnalyzerFamiliesDifferInTheExtraChannels) {
    const Case cases[] = {
        {"QB70", context(QB70, "0.15"), 27, "???", "[mg/Nm3]", 1, "???"},
        {"QB70", context(QB70, "0.15"), 31, "???", "[ppm]", 1, "???"},
        {"QB70", context(QB70, "0.15"), 33, "***", "[mg/Nm3]", 1, ""},
        {"QB70", context(QB70, "0.15"), 25, "Flow", "[m/s]", 10, "25 FLOW "},
        {"QB70", context(QB70, "0.15"), 39, "***", "[Pa]", 1, ""},
        {"QB70p", context(QB70p, "5.9.7"), 36, "PressX", "[hPa]", 10, "36 PressX"},
        {"QB70p", context(QB70p, "5.9.7"), 37, "T comp", "[°C]", 10, "37 Tcomp"},
        {"QB70p", context(QB70p, "5.9.7"), 38, "T dew", "[°C]", 1, "38 Td"},
        {"QB70p", context(QB70p, "5.9.7"), 39, "***", "[Pa]", 1, "39 Last Press"},
        {"QB70p", context(QB70p, "5.9.7"), 40, "***", "[???]", 1, "40 CO ambient"},
        {"QB70p", context(QB70p, "5.9.7"), 42, "***", "[???]", 1, "42 Last Draft"},
        {"QB70p", context(QB70p, "5.9.7"), 43, "***", "[???]", 1, ""},
        {"QB70p", context(QB70p, "5.9.7"), 0, "O2", "[%]", 100, "0 O2"},
        {"QB70p", context(QB70p, "5.9.7"), 22, "Lambda", "[]", 100, "22 Lambda "},
        {"QB70p", context(QB70p, "5.9.7"), 15, "Ubat", "[V]", 1000, "15 Ubat"},
        {"unknown kind", context(InstrumentKind::Unknown, "6.0.1", "H2S"), 4, "H2S in mg",
         "[mg/Nm3]", 1, ""},
        {"unknown kind", context(InstrumentKind::Unknown, "6.0.1"), 27, "???", "[mg/Nm3]", 1, ""},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

TEST(QuantityCatalogue, SensorNamesAndRangesFollowTheFirmware) {
    // H2S in slot 1 on 6.0.1, with range code 2 for slot 1 and 3 for slot 3.
    const auto h2s = context(QB70p, "6.0.1", "H2S", "NO", "SO2", {0, 2, 0, 3});
    // Before 5.9.0, code 27 is NOm and CO has scale 10. On 6.0.1, the slot 1 codes 2, 4, 6, 8 and
    // 10 take the sensor name, giving "H2S", "H2S in mg", "H2Srel", "Emm. H2S" and "H2Su". There,
    // NO in slot 2 on range 0 keeps scale 10, while slot 1 on range 2 and slot 3 on range 3 give
    // scale 1. A slot named "---" passes that name into its codes' names and labels.
    const Case cases[] = {
        {"older than 5.9.0", context(QB70p, "5.8.9"), 27, "NOm", "[mg/Nm3]", 1, "27 NOm"},
        {"older than 5.9.0", context(QB70p, "5.8.9"), 2, "CO", "[ppm]", 10, "2 CO"},
        {"before 6.0.1, range 0", context(QB70p, "5.9.7", "CO", "NO2", "SO2", {0, 2, 0, 0}), 26,
         "NO2", "[ppm]", 1, "26 NO2"},
        {"6.0.1 H2S", h2s, 2, "H2S", "[ppm]", 1, "2 H2S"},
        {"6.0.1 H2S", h2s, 4, "H2S in mg", "[mg/Nm3]", 1, "4 H2Sm"},
        {"6.0.1 H2S", h2s, 6, "H2Srel", "[mg/Nm3]", 1, "6 H2Srel"},
        {"6.0.1 H2S", h2s, 8, "Emm. H2S", "[g/GJ]", 1, "8 EH2S"},
        {"6.0.1 H2S", h2s, 10, "H2Su", "[ppm]", 1, "10 H2Su"},
        {"6.0.1 H2S", h2s, 26, "NO", "[ppm]", 10, "26 NO"},
        {"6.0.1 H2S", h2s, 30, "ENO", "[g/GJ]", 1, "30 ENO"},
        {"6.0.1 H2S", h2s, 31, "SO2", "[ppm]", 1, "31 SO2"},
        {"6.0.1 H2S", h2s, 35, "ESO2", "[g/GJ]", 1, "35 ESO2"},
        {"no sensor in slot 3", context(QB70p, "6.0.1", "CO", "NO", "---"), 31, "---", "[ppm]", 1,
         "31 ---"},
        // The QB70 labels never name the sensor.
        {"QB70 on 6.0.1", context(QB70, "6.0.1", "H2S"), 4, "H2S in mg", "[mg/Nm3]", 1, "4 COm"},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

TEST(QuantityCatalogue, PressureMeterReplacesItsOwnCodesOnly) {
    // A pressure meter on 6.0.1 with the default sensors and ranges.
    const auto meter = context(Meter, "6.0.1");
    const Case cases[] = {
        {"meter", meter, 13, "T1", "[°C]", 10, "0 T1"},
        {"meter", meter, 12, "T2", "[°C]", 10, "2 T2"},
        {"meter", meter, 16, "%RH", "[%]", 10, "3 Humidity"},
        {"meter", meter, 17, "PressLo", "[Pa]", 10, "4 Press Lo"},
        {"meter", meter, 36, "PressHi", "[hPa]", 10, "5 Press Hi"},
        {"meter", meter, 38, "PressAbs", "[hPa]", 1, "6 Press Abs"},
        {"meter", meter, 39, "PressCor", "[Pa]", 1, "7 Press Cor"},
        {"meter", meter, 25, "Flow", "[m/s]", 10, "8 Flow"},
        {"meter", meter, 15, "Ubat", "[V]", 1000, "9 Ubat"},
        {"meter", meter, 37, "Tcomp", "[°C]", 10, ""},
        {"meter", meter, 0, "O2", "[%]", 100, ""},
        {"meter", meter, 26, "???", "[ppm]", 1, ""},
        {"meter", meter, 33, "***", "[mg/Nm3]", 1, ""},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

TEST(QuantityCatalogue, CodesBeyondTheCatalogueNameNothing) {
    for (auto kind : {InstrumentKind::Unknown, QB70, QB70p, Meter}) {
        for (int code = QuantityCatalogue::kLastCatalogued + 1; code <= 255; ++code) {
            check({InstrumentKindName(kind), context(kind, "6.0.1"), code, "***", "[???]", 1, ""});
        }
    }
}

TEST(QuantityCatalogue, AnalyzerUnitsDoNotDependOnFamilyOrFirmware) {
    // Units for all 256 codes must match between a QB70 on 0.15 and a QB70p on 6.0.1.
    for (int code = 0; code <= 255; ++code) {
        const QString unit = QuantityCatalogue(context(QB70, "0.15")).QuantityUnit(quint8(code));
        EXPECT_EQ(QuantityCatalogue(context(QB70p, "6.0.1")).QuantityUnit(quint8(code)), unit)
            << code;
    }
}

TEST(QuantityCatalogue, TakesTheConnectedInstrumentFromTheSession) {
    // Tox1Name and Tox3Name set the sensors of slots 1 and 3, and SlotRange[n].Code sets the range
    // of slot n.
    TestSession t;
    t->instrument.type = 40;
    t->instrument.family = "QB70p";
    t->instrument.firmware = "6.0.1";
    t->Tox1Name = "H2S";
    t->Tox3Name = "Cl2";
    t->Settings.SlotRange[1].Code = 0;
    t->Settings.SlotRange[3].Code = 2;
    // The session's type, family, firmware, slot names and ranges give the context.
    const QuantityCatalogue catalogue(*t);
    EXPECT_EQ(catalogue.kind(), QB70p);
    EXPECT_EQ(catalogue.QuantityName(2), "H2S");
    // With slot 1 on range 0, code 2 has scale 10, while slot 3 on range 2 gives code 31 a scale
    // of 1.
    EXPECT_EQ(catalogue.QuantityScale(2), 10);
    EXPECT_EQ(catalogue.QuantityScale(31), 1);
    // Code 33 takes slot 3's sensor name, Cl2.
    EXPECT_EQ(catalogue.ScreenLabel(33), "33 Cl2rel");
}
