/*
 * Pairs control names with the MainSettingsForm members they hold, in static tables exposed as
 * spans. Callers can walk these tables to move text and check-box values between widgets and the
 * form without naming each field. The file also converts between averaging list indices and
 * seconds.
 */
#include "settings/MainSettingsControls.h"

namespace {

using F = MainSettingsForm;

const FormTextControl kTexts[] = {
    {"txtppm2mgCO", &F::ppmCO},      {"txtppm2mgNOx", &F::ppmNOx},
    {"txtppm2mgNO", &F::ppmNO},      {"txtppm2mgNO2", &F::ppmNO2},
    {"txtppm2mgSO2", &F::ppmSO2},    {"txtppm2mgH2S", &F::ppmH2S},
    {"txtSerial", &F::serial},       {"TxtProtNo", &F::reportNo},
    {"TxtBackLight", &F::backlight}, {"TxtBlOffDelay", &F::blOffDelay},
    {"TxtNOinNOx", &F::noInNOx},     {"TxtCOSensorLimit", &F::coSensorLimit},
    {"TxtContrast", &F::contrast},
};

const FormCheckControl kChecks[] = {
    {"ChkHiResTemp", &F::hiResTemp},
    {"ChkHiResCO", &F::hiResCO},
    {"ChkHiResNox", &F::hiResNOx},
    {"ChkHiResO2", &F::hiResO2},
    {"ChkHiResPress", &F::hiResPress},
    {"ChkHiResHum", &F::hiResHum},
    {"ChkHiResTox4", &F::hiResTox4},
    {"ChkCalLock", &F::calLock},
    {"ChkFastPrinter", &F::fastPrinter},
    {"ChkRechargeable", &F::rechargeable},
    {"chkPress2", &F::press2},
    {"CheckJestNOx", &F::jestNOx},
    {"CheckUSDate", &F::usDate},
    {"CheckHum", &F::hum},
    {"CheckO2_25", &F::o2Range25},
    {"CheckManualZero", &F::manualZero},
    {"ChkO2ZeroByCOCal", &F::o2ZeroByCOCal},
    {"ChkCOTest", &F::coTest},
    {"ChkOENORM", &F::onorm},
    {"ChkFixedO2ref", &F::fixedO2ref},
    {"chkPressRangeHi", &F::pressRangeHi},
    {"chkNewDisplay", &F::newDisplay},
    {"CheckPumpOff", &F::pumpOff},
    {"CheckPumpHigh", &F::pumpHigh},
    {"ChkPumpStop", &F::pumpStop},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const FormTextControl> MainSettingsTextControls() {
    return kTexts;
}

std::span<const FormCheckControl> MainSettingsCheckControls() {
    return kChecks;
}

// The entries are 2, 4, ... seconds.
int AveragingEntryOf(int seconds) {
    // Gets the index from the seconds: 2 gives 0 and 18 gives 8. An input of -1 also gives -1,
    // because integer division truncates -1/2 to 0.
    return seconds / 2 - 1;
}

int AveragingSecondsOf(int entry) {
    // Inverse of AveragingEntryOf: entry 8 gives 18, and any negative entry gives -1 for nothing
    // selected.
    return entry < 0 ? -1 : 2 * (entry + 1);
}
