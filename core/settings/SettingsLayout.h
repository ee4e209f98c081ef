#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

#include "instrument/Instrument.h"

// What the settings windows need to know of the connected instrument and the
// program's mode.
struct SettingsInstrument {
    Instrument instrument;
    bool service = false;
    bool factory = false;
};

// The three layouts of the main settings window: family "QB70", the "QB70p"
// hardware with the older feature set (type codes 4 to 6), other "QB70p".
enum class SettingsModel { QB70 = 0, Compact = 1, Plus = 2 };
SettingsModel ModelOf(const SettingsInstrument& instrument);
bool IsQB70p(const SettingsInstrument& instrument);
bool IsCompact(const SettingsInstrument& instrument);

struct ControlState {
    bool visible = true;
    bool enabled = true;
};

// Visibility and enabling of the main settings window's controls by name;
// controls without a rule are visible and enabled.
struct MainSettingsLayout {
    QHash<QString, ControlState> states;
    QStringList averagingLabels;  // rows 0..10
    QString lastFactorLabel;

    bool visible(const QString& control) const { return states.value(control).visible; }
    bool enabled(const QString& control) const { return states.value(control).enabled; }
    bool usable(const QString& control) const { return visible(control) && enabled(control); }
    void set(const QString& control, bool visible, bool enabled) {
        states[control] = {visible, enabled};
    }
};

// `slotNames` are the display names of the sensors in slots 0..3; rows 0, 3
// and 4 take them from firmware 6.0.1.
MainSettingsLayout BuildMainSettingsLayout(const SettingsInstrument& instrument,
                                           const std::array<QString, 4>& slotNames);
// The name of an averaging row's combo box ("ComboAvrTime3").
QString AveragingControl(int row);
