/*
 * Gives names, units, scales and screen-editor labels for one-byte quantity codes, choosing among
 * table columns by instrument kind and firmware. kAnalyzer is indexed directly by codes 0-42.
 * kPressureMeter is searched by code and overrides name, unit and label only on a pressure meter,
 * and kRangedChannels overrides the scale on new firmware. The context is copied at construction,
 * and the new-firmware flag is worked out once from it. The placeholders {1} to {3} are replaced
 * with the context's sensor names whenever a text is returned.
 */
#include "layouts/QuantityCatalogue.h"

#include "instrument/Capabilities.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"

namespace {

// One analyzer quantity. Texts may name the gas sensors of slots 1 to 3 as
// {1}, {2} and {3}. A null text means "as the column before it".
struct AnalyzerEntry {
    const char* name;      // "QB70" and instruments of no known kind
    const char* newName;   // from firmware 6.0.1
    const char* plusName;  // "QB70p"
    // Returned as written, brackets included.
    const char* unit;
    // Divisor of the stored value: with scale 100 a stored O2 of 2095 shows 20.95. QuantityScale
    // can override it for codes 2, 26 and 31.
    int scale;
    const char* plusLabel;     // "QB70p"
    const char* plusNewLabel;  // "QB70p" from firmware 6.0.1
    // For a QB70 a null here gives no label at all: ScreenLabel returns an empty string.
    const char* label;         // "QB70"
};

// clang-format off
const AnalyzerEntry kAnalyzer[QuantityCatalogue::kLastCatalogued + 1] = {
    {"O2",         nullptr,     nullptr,   "[%]",      100,  "0 O2",          nullptr,     "0 O2"},
    {"CO2",        nullptr,     nullptr,   "[%]",      100,  "1 CO2",         nullptr,     "1 CO2"},
    {"CO",         "{1}",       nullptr,   "[ppm]",    10,   "2 CO",          "2 {1}",     "2 CO"},
    {"NOx",        nullptr,     nullptr,   "[ppm]",    10,   "3 NOx",         nullptr,     "3 NOx"},
    {"CO in mg",   "{1} in mg", nullptr,   "[mg/Nm3]", 1,    "4 COm",         "4 {1}m",    "4 COm"},
    {"NOx in mg",  nullptr,     nullptr,   "[mg/Nm3]", 1,    "5 NOxm",        nullptr,     "5 NOxm"},
    {"COrel",      "{1}rel",    nullptr,   "[mg/Nm3]", 1,    "6 COrel",       "6 {1}rel",  "6 COrel"},
    {"NOxrel",     nullptr,     nullptr,   "[mg/Nm3]", 1,    "7 NOxrel",      nullptr,     "7 NOxrel"},
    {"Emm. CO",    "Emm. {1}",  nullptr,   "[g/GJ]",   1,    "8 ECO",         "8 E{1}",    "8 ECO"},
    {"Emm. NOx",   nullptr,     nullptr,   "[g/GJ]",   1,    "9 ENOx",        nullptr,     "9 ENOx"},
    {"COu",        "{1}u",      nullptr,   "[ppm]",    1,    "10 COu",        "10 {1}u",   "10 COu"},
    {"NOxu",       nullptr,     nullptr,   "[ppm]",    1,    "11 NOxu",       nullptr,     "11 NOxu"},
    {"Tgas",       nullptr,     nullptr,   "[°C]",     10,   "12 TGAS",       nullptr,     "12 TGAS"},
    {"Tamb",       nullptr,     nullptr,   "[°C]",     10,   "13 TAMB",       nullptr,     "13 TAMB"},
    {"Tint",       nullptr,     nullptr,   "[°C]",     10,   "14 Tint",       nullptr,     "14 Tint"},
    {"Ubat",       nullptr,     nullptr,   "[V]",      1000, "15 Ubat",       nullptr,     "15 Ubat"},
    {"%RH",        nullptr,     nullptr,   "[%]",      10,   "16 Humidity",   nullptr,     "16 Humidity"},
    {"Press",      nullptr,     nullptr,   "[Pa]",     10,   "17 Press",      nullptr,     "17 Press"},
    {"Stack loss", nullptr,     nullptr,   "[%]",      10,   "18 SL",         nullptr,     "18 SL"},
    {"CO loss",    nullptr,     nullptr,   "[%]",      10,   "19 Sco",        nullptr,     "19 Sco"},
    {"Eta",        nullptr,     nullptr,   "[%]",      10,   "20 Eta",        nullptr,     "20 Eta"},
    {"Eta*",       nullptr,     nullptr,   "[%]",      10,   "21 Eta1 ",      nullptr,     "21 Eta1 "},
    {"Lambda",     nullptr,     nullptr,   "[]",       100,  "22 Lambda ",    nullptr,     "22 Lambda "},
    {"Tox index",  nullptr,     nullptr,   "[%]",      1,    "23 TI ",        nullptr,     "23 TI "},
    {"Excess air", nullptr,     nullptr,   "[%]",      1,    "24 EA ",        nullptr,     "24 EA "},
    {"Flow",       nullptr,     nullptr,   "[m/s]",    10,   "25 FLOW ",      nullptr,     "25 FLOW "},
    {"???",        nullptr,     "{2}",     "[ppm]",    1,    "26 {2}",        nullptr,     "???"},
    {"???",        nullptr,     "{2}m",    "[mg/Nm3]", 1,    "27 {2}m",       nullptr,     "???"},
    {"???",        nullptr,     "{2}rel",  "[mg/Nm3]", 1,    "28 {2}rel",     nullptr,     "???"},
    {"???",        nullptr,     "{2}u",    "[ppm]",    1,    "29 {2}u",       nullptr,     "???"},
    {"???",        nullptr,     "E{2}",    "[g/GJ]",   1,    "30 E{2}",       nullptr,     "???"},
    {"???",        nullptr,     "{3}",     "[ppm]",    1,    "31 {3}",        nullptr,     "???"},
    {"***",        nullptr,     "{3}m",    "[mg/Nm3]", 1,    "32 {3}m",       nullptr,     nullptr},
    {"***",        nullptr,     "{3}rel",  "[mg/Nm3]", 1,    "33 {3}rel",     nullptr,     nullptr},
    {"***",        nullptr,     "{3}u",    "[ppm]",    1,    "34 {3}u",       nullptr,     nullptr},
    {"***",        nullptr,     "E{3}",    "[g/GJ]",   1,    "35 E{3}",       nullptr,     nullptr},
    {"***",        nullptr,     "PressX",  "[hPa]",    10,   "36 PressX",     nullptr,     nullptr},
    {"***",        nullptr,     "T comp",  "[°C]",     10,   "37 Tcomp",      nullptr,     nullptr},
    {"***",        nullptr,     "T dew",   "[°C]",     1,    "38 Td",         nullptr,     nullptr},
    {"***",        nullptr,     nullptr,   "[Pa]",     1,    "39 Last Press", nullptr,     nullptr},
    {"***",        nullptr,     nullptr,   "[???]",    1,    "40 CO ambient", nullptr,     nullptr},
    {"***",        nullptr,     nullptr,   "[???]",    1,    "41 Last Soot",  nullptr,     nullptr},
    {"***",        nullptr,     nullptr,   "[???]",    1,    "42 Last Draft", nullptr,     nullptr},
};

// The pressure meter's own quantities; every other code keeps the analyzer's
// name, unit and scale, and has no screen label.
struct PressureEntry {
    quint8 code;
    const char* name;
    const char* unit;
    const char* label;
};

// Row order follows the label numbers 0 to 9. Code 37 has no label, so the screen editor gets an
// empty text for it.
const PressureEntry kPressureMeter[] = {
    {13, "T1",       "[°C]",  "0 T1"},
    {14, "Tint",     "[°C]",  "1 Tint"},
    {12, "T2",       "[°C]",  "2 T2"},
    {16, "%RH",      "[%]",   "3 Humidity"},
    {17, "PressLo",  "[Pa]",  "4 Press Lo"},
    {36, "PressHi",  "[hPa]", "5 Press Hi"},
    {38, "PressAbs", "[hPa]", "6 Press Abs"},
    {39, "PressCor", "[Pa]",  "7 Press Cor"},
    {25, "Flow",     "[m/s]", "8 Flow"},
    {15, "Ubat",     "[V]",   "9 Ubat"},
    {37, "Tcomp",    "[°C]",  nullptr},
};
// clang-format on

// On new firmware the toxic channels' scale follows their slot's range: a
// range code of 0 measures in tenths of a ppm.
struct RangedChannel {
    quint8 code;
    int slot;
};
// Codes 2, 26 and 31 are the first-column quantity of slots 1, 2 and 3 (the plain ppm rows of
// kAnalyzer).
const RangedChannel kRangedChannels[] = {{2, 1}, {26, 2}, {31, 3}};

const AnalyzerEntry* analyzerEntry(quint8 code) {
    return code <= QuantityCatalogue::kLastCatalogued ? &kAnalyzer[code] : nullptr;
}

const PressureEntry* pressureEntry(quint8 code) {
    // Linear search; the first row with the code wins.
    for (const PressureEntry& e : kPressureMeter) {
        if (e.code == code) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace

QuantityContext QuantityContextOf(const Session& s) {
    QuantityContext c;
    c.instrument = s.instrument;
    c.tox1 = s.Tox1Name;
    c.tox2 = s.Tox2Name;
    c.tox3 = s.Tox3Name;
    // Slot 0 stays at the zero the array was initialised with.
    for (int slot = 1; slot <= 3; ++slot) {
        c.slotRangeCode[slot] = s.Settings.SlotRange[slot].Code;
    }
    return c;
}

QuantityCatalogue::QuantityCatalogue(QuantityContext context)
    : c_(std::move(context)), newFirmware_(Has(c_.instrument, Capability::NamedFirstSensor)) {}

QuantityCatalogue::QuantityCatalogue(const Session& session)
    : QuantityCatalogue(QuantityContextOf(session)) {}

QString QuantityCatalogue::withSensors(const char* pattern) const {
    // Each placeholder is replaced in turn. With the default empty tox3, the pattern "{3}m"
    // becomes just "m".
    return QString::fromUtf8(pattern)
        .replace("{1}", c_.tox1)
        .replace("{2}", c_.tox2)
        .replace("{3}", c_.tox3);
}

// Order of precedence: a pressure meter's own row, then "***" for uncatalogued codes, then the
// QB70p column, then the newer or older QB70 column. A code the pressure meter does not list falls
// through to the analyzer texts.
QString QuantityCatalogue::QuantityName(quint8 code) const {
    const PressureEntry* pressure = pressureEntry(code);
    if (c_.instrument.kind() == InstrumentKind::PressureMeter && pressure) {
        return QString::fromUtf8(pressure->name);
    }
    const AnalyzerEntry* e = analyzerEntry(code);
    if (!e) {
        return QStringLiteral("***");
    }
    if (c_.instrument.kind() == InstrumentKind::QB70p && e->plusName) {
        return withSensors(e->plusName);
    }
    return withSensors(newFirmware_ && e->newName ? e->newName : e->name);
}

QString QuantityCatalogue::QuantityUnit(quint8 code) const {
    const PressureEntry* pressure = pressureEntry(code);
    // Only the pressure meter's own codes get its units; its other codes keep the analyzer unit.
    if (c_.instrument.kind() == InstrumentKind::PressureMeter && pressure) {
        return QString::fromUtf8(pressure->unit);
    }
    const AnalyzerEntry* e = analyzerEntry(code);
    return QString::fromUtf8(e ? e->unit : "[???]");
}

int QuantityCatalogue::QuantityScale(quint8 code) const {
    for (const RangedChannel& ranged : kRangedChannels) {
        // Only on new firmware. A range code of 0 gives 10 (tenths of a ppm), any other gives 1;
        // old firmware uses the table, e.g. 10 for code 2.
        if (newFirmware_ && ranged.code == code) {
            return c_.slotRangeCode[ranged.slot] == 0 ? 10 : 1;
        }
    }
    const AnalyzerEntry* e = analyzerEntry(code);
    return e ? e->scale : 1;
}

QString QuantityCatalogue::ScreenLabel(quint8 code) const {
    const AnalyzerEntry* e = analyzerEntry(code);
    const char* label = nullptr;
    switch (c_.instrument.kind()) {
        case InstrumentKind::PressureMeter:
            // Pressure-meter codes missing from its table get no label.
            label = pressureEntry(code) ? pressureEntry(code)->label : nullptr;
            break;
        case InstrumentKind::QB70p:
            label =
                e ? (newFirmware_ && e->plusNewLabel ? e->plusNewLabel : e->plusLabel) : nullptr;
            break;
        case InstrumentKind::QB70:
            label = e ? e->label : nullptr;
            break;
        // Instruments of no known kind have no labels.
        default:
            break;
    }
    return label ? withSensors(label) : QString();
}
