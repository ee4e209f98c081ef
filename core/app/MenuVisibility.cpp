#include "app/MenuVisibility.h"

namespace {
constexpr quint8 kPressureMeter = 21;
}

MenuVisibility ComputeMenuVisibility(bool serviceMode, const QString& modelFamily,
                                     quint8 deviceType) {
    const bool plus = modelFamily == "QB70p";
    const bool meter = deviceType == kPressureMeter;
    MenuVisibility v;
    v.mnuService = serviceMode;
    v.mnuGasSensors = serviceMode && !meter;
    // The counters of the pressure meter are a service matter; analyzers of
    // the plus family show them to everyone.
    v.mnuTotalTime = meter ? plus && serviceMode : plus;
    v.mnuHumiCal = meter;
    v.mnuGasCal = !meter && plus;
    v.mnuFlowCal = !meter && plus && (deviceType < 4 || deviceType > 6);
    v.mnuLanguage = meter || plus;
    // Shown again when an analyzer follows a pressure meter in the same run.
    v.mnuUserFuels = !meter;
    v.toolbarFuels = !meter;
    v.mnuModeEnabled = !serviceMode;
    return v;
}
