#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

#include "settings/AnalyzerSettings.h"
#include "settings/SettingsLayout.h"
#include "settings/SettingsWrite.h"
#include "settings/ValidateRange.h"

struct Session;

// What the controls of the main settings window hold: texts as typed,
// selections as numbers (-1: nothing selected), check boxes as booleans.
struct MainSettingsForm {
    QString decimalSeparator = QStringLiteral(".");
    // Text boxes.
    QString ppmCO, ppmNOx, ppmNO, ppmNO2, ppmSO2, ppmH2S;
    QString serial, reportNo, backlight, blOffDelay, noInNOx, coSensorLimit, contrast;
    // Lists and options.
    std::array<int, 11> averagingSeconds{};   // selected entry's seconds, -1 none
    std::array<int, 3> printout{-1, -1, -1};  // [1], [2]: number shown (1..8), -1 none
    int calibration = -1;                     // Option1: 0 none, 1 auto, 2 OK
    int coRange = -1;                         // Option2
    int menuLanguage = -1;
    int languageCount = 0;  // entries of the language list
    int battery = -1;
    int batteryCount = 0;  // entries of the battery list
    // Check boxes.
    bool hiResTemp = false, hiResCO = false, hiResNOx = false, hiResO2 = false, hiResPress = false,
         hiResHum = false, hiResTox4 = false;
    bool calLock = false, fastPrinter = false, rechargeable = false, press2 = false,
         jestNOx = false, usDate = false, hum = false, o2Range25 = false, manualZero = false,
         o2ZeroByCOCal = false, coTest = false, onorm = false, fixedO2ref = false,
         pressRangeHi = false, newDisplay = false, pumpOff = false, pumpHigh = false,
         pumpStop = false;
    // Enabling that follows the values.
    bool coTestEnabled = true;
    bool hiResCOEnabled = true;
    bool fixedO2refEnabled = true;
    // The CO sensor's measuring range, from its slot range.
    double coMeasuringRange = 0;
};

// Averaging entries: 2, 4, ... 32 seconds.
QStringList AveragingEntries();
// Entries of the fixed language list of family "QB70".
QStringList FixedLanguageNames();

// The window filled from the record. `languageCount` is the size of the
// instrument's language list.
MainSettingsForm FillMainSettingsForm(const AnalyzerSettings& settings,
                                      const SettingsInstrument& instrument, int languageCount,
                                      const QString& decimalSeparator = ".");

// The first field that fails, in the order the window checks them.
struct FieldFailure {
    QString control;
    QString reason;      // plain description for the command-line tool
    bool focus = false;  // the control gets the focus
    // The bounds a number must keep; none for a list with nothing selected.
    std::optional<std::pair<double, double>> range;
};
std::optional<FieldFailure> ValidateMainSettings(const MainSettingsForm& form,
                                                 const MainSettingsLayout& layout,
                                                 const SettingsInstrument& instrument);

// Lower and upper bound of the CO sensor limit for a CO range option.
std::pair<double, double> COSensorLimitBounds(int coRange);

// The factor defaults (button "Default" of the factors).
void DefaultFactors(MainSettingsForm& form, const SettingsInstrument& instrument);
// Every default. Returns the contrast the slider writes at once on the way
// (25, then 17 for type codes 4 to 6).
QList<int> DefaultMainSettings(MainSettingsForm& form, const SettingsInstrument& instrument);

// The battery write that comes before the confirmation on "QB70" and type
// codes 4 to 6; nothing for the others.
SettingsWriteSteps BatteryWriteSteps(const MainSettingsForm& form,
                                     const SettingsInstrument& instrument);
// The battery "Save" button: written at once.
SettingsWriteSteps BatterySaveSteps(int batteryIndex);
// The send sequence, byte by byte, in the instrument's order.
SettingsWriteSteps MainSettingsWriteSteps(const MainSettingsForm& form,
                                          const AnalyzerSettings& settings,
                                          const MainSettingsLayout& layout,
                                          const SettingsInstrument& instrument);

// The contrast box: a whole number 0..63 moves the slider; anything else but
// an empty box puts the stored contrast back.
struct ContrastEdit {
    std::optional<int> slider;
    std::optional<QString> restore;
};
ContrastEdit ContrastFromText(const QString& text, quint8 storedContrast);
SettingsWriteSteps ContrastWriteSteps(int contrast);
// The slider writes the contrast at once: on success the session's settings
// follow; a failure says so and gives false.
bool SaveContrast(Session& session, int contrast);
