#include "settings/SettingsLayout.h"

#include "link/Identification.h"

namespace {

enum class Need { None, Service, ServiceAndFactory };

// One control per row; the three columns are QB70, Compact, Plus.
struct ControlRule {
    const char* name;
    std::array<bool, 3> visible;
    std::array<bool, 3> enabled;
    std::array<const char*, 3> shownFrom{};  // firmware from which it is shown
    const char* hiddenFrom = nullptr;        // firmware from which it is hidden
    Need visibleNeeds = Need::None;
    Need enabledNeeds = Need::None;
};

constexpr std::array<bool, 3> kAll{true, true, true};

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
    {"fraCORange", kAll, {true, false, true}, {}, "6.0.1"},
    {"fraSupply", {false, true, true}, kAll},
    {"fraSensors", {false, true, true}, kAll, {nullptr, "5.9.3", "5.9.3"}},
    {"TxtCOSensorLimit", kAll, kAll, {"5.9.0", nullptr, "5.9.0"}},
    {"chkPressRangeHi", kAll, kAll, {"5.4.0", "5.4.0", "5.4.0"}},
    {"ChkOENORM", kAll, kAll, {}, "5.4.0"},
    {"chkNewDisplay", kAll, kAll, {}, nullptr, Need::Service},
    {"cmdBatterySave", kAll, kAll, {}, nullptr, Need::Service},
    {"txtSerial", kAll, kAll, {}, nullptr, Need::None, Need::ServiceAndFactory},
    {"OKButton", kAll, kAll, {}, nullptr, Need::None, Need::Service},
};

// Row labels of the averaging times by model.
const std::array<std::array<const char*, 11>, 3> kAveragingLabels = {{
    {"Tamb", "Tint", "Tgas", "NOx", "CO", "O2", "Press", "Ubat", "", "", ""},
    {"Tamb", "Tint", "Tgas", "NO", "CO", "O2", "Press", "Ubat", "", "", ""},
    {"XXX", "T c", "Tgas", "NO", "CO", "O2", "Pdif", "Ubat", "Tamb", "Pflow", "Tint"},
}};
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
    return true;
}

}  // namespace

bool IsCompactType(int type) {
    return type >= 4 && type <= 6;
}

bool IsQB70p(const SettingsInstrument& instrument) {
    return instrument.family == QLatin1String("QB70p");
}

SettingsModel ModelOf(const SettingsInstrument& instrument) {
    if (IsCompactType(instrument.type)) {
        return SettingsModel::Compact;
    }
    return IsQB70p(instrument) ? SettingsModel::Plus : SettingsModel::QB70;
}

QString AveragingControl(int row) {
    return QStringLiteral("ComboAvrTime%1").arg(row);
}

MainSettingsLayout BuildMainSettingsLayout(const SettingsInstrument& in,
                                           const std::array<QString, 4>& slotNames) {
    const int model = int(ModelOf(in));
    MainSettingsLayout layout;
    for (const ControlRule& rule : kRules) {
        const char* from = rule.shownFrom[model];
        const bool visible = rule.visible[model] && (!from || VersionAtLeast(in.firmware, from)) &&
                             (!rule.hiddenFrom || !VersionAtLeast(in.firmware, rule.hiddenFrom)) &&
                             granted(rule.visibleNeeds, in);
        layout.set(rule.name, visible, rule.enabled[model] && granted(rule.enabledNeeds, in));
    }
    for (const char* label : kAveragingLabels[model]) {
        layout.averagingLabels << QString::fromLatin1(label);
    }
    if (VersionAtLeast(in.firmware, "6.0.1")) {
        layout.averagingLabels[4] = slotNames[1];
        layout.averagingLabels[3] = slotNames[2];
        layout.averagingLabels[0] = slotNames[3];
    }
    layout.lastFactorLabel = kLastFactorLabel[model];
    return layout;
}
