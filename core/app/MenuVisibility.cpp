#include "app/MenuVisibility.h"

MenuVisibility ComputeMenuVisibility(bool serviceMode, const MenuInstrument& instrument) {
    const bool plus = instrument.plusFamily;
    const bool meter = instrument.pressureMeter;
    MenuVisibility v;
    v.mnuService = serviceMode;
    v.mnuGasSensors = serviceMode && !meter;
    // The counters of the pressure meter are a service matter; analyzers of
    // the plus family show them to everyone.
    v.mnuTotalTime = meter ? plus && serviceMode : plus;
    v.mnuHumiCal = meter;
    v.mnuGasCal = !meter && plus;
    v.mnuFlowCal = instrument.flowCalibration;
    v.mnuLanguage = meter || plus;
    // Shown again when an analyzer follows a pressure meter in the same run.
    v.mnuUserFuels = !meter;
    v.toolbarFuels = !meter;
    v.mnuModeEnabled = !serviceMode;
    return v;
}
