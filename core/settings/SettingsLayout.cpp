/*
 * Decides which controls of the main settings window are shown and usable for the connected
 * instrument and program mode. Each rule row gives per-model visibility and enabling, optional
 * capabilities that show or hide the control, and the mode each state needs.
 * BuildMainSettingsLayout picks the model column through ModelOf, evaluates every rule into a
 * MainSettingsLayout, then adds that model's averaging row labels and last conversion-factor
 * label.
 */
#include "settings/SettingsLayout.h"

#include <optional>

#include "instrument/Capabilities.h"

namespace {

// None is always granted. Service needs service mode, and ServiceAndFactory needs both service and
// factory mode.
enum class Need { None, Service, ServiceAndFactory };

// One control per row; the three columns are QB70, Compact, Plus.
struct ControlRule {
    const char* name;
    std::array<bool, 3> visible;
    std::array<bool, 3> enabled;
    // An empty entry means that column needs no capability to show the control.
    std::array<std::optional<Capability>, 3> shownWith{};  // shown only with this
    std::optional<Capability> hiddenWith{};                // hidden with this
    Need visibleNeeds = Need::None;
    Need enabledNeeds = Need::None;
};

constexpr std::array<bool, 3> kAll{true, true, true};
using C = Capability;

// For example, fraCORange is visible on every model and enabled on QB70 and Plus, but it is hidden
// entirely when the instrument has NamedFirstSensor.
const ControlRule kRules[] = {
    {"txtppm2mgNO", kAll, {false, true, true}},
    {"txtppm2mgNO2", kAll, {false, true, true}},
    {"txtppm2mgSO2", kAll, {false, true, true}},
    {"txtppm2mgH2S", kAll, {false, true, true}},
    {"CheckJestNOx", {true, false, false}, kAll},
    {"chkPress2", {true, false, true}, {false, true, true}},
    {"ComboAvrTime8", {false, false, true}, kAll},
    {"ComboAvrTime9", {false, false, true}, kAll},
    {"ComboAvrTime10", {false, false, true}, kAll},
    {"ChkHiResTox4", {false, false, true}, kAll},
    {"TxtBackLight", kAll, {false, true, true}},
    {"ChkRechargeable", {true, false, false}, kAll},
    {"fraCORange", kAll, {true, false, true}, {}, C::NamedFirstSensor},
    {"fraSupply", {false, true, true}, kAll},
    {"fraSensors", {false, true, true}, kAll, {std::nullopt, C::SlotRanges, C::SlotRanges}},
    {"TxtCOSensorLimit", kAll, kAll, {C::COSensorLimit, std::nullopt, C::COSensorLimit}},
    {"chkPressRangeHi",
     kAll,
     kAll,
     {C::PressureRangeChoice, C::PressureRangeChoice, C::PressureRangeChoice}},
    {"ChkOENORM", kAll, kAll, {}, C::PressureRangeChoice},
    {"chkNewDisplay", kAll, kAll, {}, std::nullopt, Need::Service},
    {"cmdBatterySave", kAll, kAll, {}, std::nullopt, Need::Service},
    {"txtSerial", kAll, kAll, {}, std::nullopt, Need::None, Need::ServiceAndFactory},
    {"OKButton", kAll, kAll, {}, std::nullopt, Need::None, Need::Service},
};

// Row labels of the averaging times by model.
const std::array<std::array<const char*, 11>, 3> kAveragingLabels = {{
    {"Tamb", "Tint", "Tgas", "NOx", "CO", "O2", "Press", "Ubat", "", "", ""},
    {"Tamb", "Tint", "Tgas", "NO", "CO", "O2", "Press", "Ubat", "", "", ""},
    {"XXX", "T c", "Tgas", "NO", "CO", "O2", "Pdif", "Ubat", "Tamb", "Pflow", "Tint"},
}};
// Indexed by the model column: NOx for QB70 and Compact, CL2 for Plus.
const char* const kLastFactorLabel[] = {"NOx", "NOx", "CL2"};

bool granted(Need need, const SettingsInstrument& in) {
    switch (need) {
        case Need::Service:
            return in.service;
        case Need::ServiceAndFactory:
            return in.service && in.factory;
        case Need::None:
            break;
    }
    // Reached only for Need::None, which is always granted.
    return true;
}

}  // namespace

bool IsCompact(const SettingsInstrument& instrument) {
    return Has(instrument.instrument, Capability::CompactHardware);
}

bool IsQB70p(const SettingsInstrument& instrument) {
    return Has(instrument.instrument, Capability::PlusFamily);
}

SettingsModel ModelOf(const SettingsInstrument& instrument) {
    // Compact is tested first, so an instrument with both CompactHardware and PlusFamily counts as
    // Compact.
    if (IsCompact(instrument)) {
        return SettingsModel::Compact;
    }
    return IsQB70p(instrument) ? SettingsModel::Plus : SettingsModel::QB70;
}

QString AveragingControl(int row) {
    return QStringLiteral("ComboAvrTime%1").arg(row);
}

MainSettingsLayout BuildMainSettingsLayout(const SettingsInstrument& in,
                                           const std::array<QString, 4>& slotNames) {
    // The enum's values 0, 1 and 2 double as the column index into every rule's arrays.
    const int model = int(ModelOf(in));
    MainSettingsLayout layout;
    for (const ControlRule& rule : kRules) {
        const auto with = rule.shownWith[model];
        // A control is visible only when all four hold: its column allows it, any required
        // capability is present, any hiding capability is absent, and the mode need is granted.
        // For example, txtSerial is always visible but is enabled only with service and factory.
        const bool visible = rule.visible[model] && (!with || Has(in.instrument, *with)) &&
                             (!rule.hiddenWith || !Has(in.instrument, *rule.hiddenWith)) &&
                             granted(rule.visibleNeeds, in);
        layout.set(rule.name, visible, rule.enabled[model] && granted(rule.enabledNeeds, in));
    }
    // Every model row has 11 entries, with empty strings for rows that model does not use.
    for (const char* label : kAveragingLabels[model]) {
        layout.averagingLabels << QString::fromLatin1(label);
    }
    // Rows 4, 3 and 0 take the names of slots 1, 2 and 3. An empty slotNames array leaves those
    // labels empty.
    if (Has(in.instrument, Capability::NamedFirstSensor)) {
        layout.averagingLabels[4] = slotNames[1];
        layout.averagingLabels[3] = slotNames[2];
        layout.averagingLabels[0] = slotNames[3];
    }
    layout.lastFactorLabel = kLastFactorLabel[model];
    return layout;
}
