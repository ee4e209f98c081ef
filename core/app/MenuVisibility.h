#pragma once

#include <QString>
#include <QtGlobal>

// Which menus and toolbar buttons of the main window the mode and the
// connected model allow. Items not named here are always visible.
struct MenuVisibility {
    bool mnuService = false;
    bool mnuGasSensors = false;
    bool mnuTotalTime = false;
    bool mnuHumiCal = false;
    bool mnuGasCal = false;
    bool mnuFlowCal = false;
    bool mnuLanguage = false;
    bool mnuUserFuels = true;
    bool toolbarFuels = true;
    bool mnuModeEnabled = true;

    bool operator==(const MenuVisibility&) const = default;
};

// What the menus depend on of the connected instrument, as its capabilities
// tell it.
struct MenuInstrument {
    bool plusFamily = false;
    bool pressureMeter = false;
    bool flowCalibration = false;
};

MenuVisibility ComputeMenuVisibility(bool serviceMode, const MenuInstrument& instrument);
