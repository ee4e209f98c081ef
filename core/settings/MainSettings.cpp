/*
 * Maps the analyzer's stored settings record onto the values of the main settings window and back
 * again. Filling runs flags, texts, selections and dependencies in that order, because the last
 * step reads values the earlier ones set. Validation reports only the first failing field: factor
 * ranges, then QB70p ranges, then the CO sensor limit, then list selections. Writing turns the
 * form into a list of byte and word steps and keeps stored bits that the window does not own.
 * Helpers for defaults, battery and contrast produce smaller edits or immediate writes.
 */
#include "settings/MainSettings.h"

#include <QtMath>

#include "instrument/Capabilities.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SettingsCodecs.h"
#include "settings/SettingsImage.h"
#include "settings/SettingsWrite.h"

namespace {

constexpr int kAveragingEntries = 16;

// Formats with exactly the given decimals, then swaps the dot for the separator: 1.25 with 3
// decimals and a comma gives "1,250".
QString fixed(double value, int decimals, const QString& separator) {
    return QString::number(value, 'f', decimals).replace('.', separator);
}

QString factorText(quint16 stored, const QString& separator) {
    return fixed(PpmToMgFactorValue(stored), 3, separator);
}

// Text that does not parse counts as 0 instead of failing.
double numberOf(const QString& text, const QString& separator) {
    return ParseNumber(text, separator).value_or(0);
}

// Rounds the parsed value, so "24.6" gives 25.
int wholeOf(const QString& text, const QString& separator) {
    return qRound(numberOf(text, separator));
}

// Stored values count in two-second steps, so 3 gives 6 seconds. A stored 0, or anything above 16,
// gives -1, which means no entry is selected.
int averagingSecondsFor(quint8 stored) {
    const int seconds = 2 * stored;
    return seconds >= 2 && seconds <= 2 * kAveragingEntries ? seconds : -1;
}

// QB70p instruments show 11 averaging rows, the others 8.
int averagingRows(const SettingsInstrument& in) {
    return IsQB70p(in) ? 11 : 8;
}

void fillFlags(MainSettingsForm& f, const AnalyzerSettings& s, const SettingsInstrument& in) {
    f.hiResTemp = s.HiResTemperature;
    f.hiResCO = s.HiResCO;
    f.hiResNOx = s.HiResNOx;
    f.hiResO2 = s.HiResO2;
    f.hiResPress = s.HiResPressure;
    f.hiResHum = s.HiResHumidity;
    f.hiResTox4 = s.HiResTox4;
    f.calLock = s.CalibrationLock;
    f.fastPrinter = s.FastPrinter;
    f.rechargeable = s.RechargeableBatteries;
    f.usDate = s.USDateFormat;
    f.hum = s.HumiditySensor;
    f.o2Range25 = s.O2Range25;
    f.manualZero = s.ToxZeroingByO2Cal;
    f.o2ZeroByCOCal = s.O2ZeroingByCOCal;
    f.coTest = s.COTest;
    f.onorm = s.Onorm;
    f.fixedO2ref = s.FixedO2Reference;
    f.pumpOff = s.PumpOff;
    f.pumpHigh = s.PumpHigh;
    f.pumpStop = s.StopPumpOnHold;
    f.pressRangeHi = s.PressureRangeHigh;
    // Only a stored value of exactly 1 checks this box.
    f.newDisplay = s.NewDisplay == 1;
    // Bit 5 is the differential pressure sensor on the plus hardware, else NOx.
    const bool plus = ModelOf(in) == SettingsModel::Plus;
    f.press2 = plus && s.NOxOrPress2Sensor;
    f.jestNOx = !plus && s.NOxOrPress2Sensor;
}

void fillTexts(MainSettingsForm& f, const AnalyzerSettings& s, const SettingsInstrument& in) {
    const QString& sep = f.decimalSeparator;
    f.serial = s.SerialNumber;
    f.contrast = QString::number(s.Contrast);
    f.blOffDelay = QString::number(s.BacklightOffDelay);
    f.backlight = QString::number(s.Backlight);
    const PpmToMgFactors& p = s.PpmToMgFactor;
    f.ppmCO = factorText(p.CO, sep);
    f.ppmNOx = factorText(p.NOx, sep);
    if (IsQB70p(in)) {
        f.ppmNO = factorText(p.NO, sep);
        f.ppmNO2 = factorText(p.NO2, sep);
        f.ppmSO2 = factorText(p.SO2, sep);
        f.ppmH2S = factorText(p.H2S, sep);
    }
    // NO in NOx is stored in tenths, so 950 shows as "95.0".
    f.noInNOx = fixed(s.NOinNOx / 10.0, 1, sep);
    f.coSensorLimit = FormatCOSensorLimit(s.COSensorLimit, s.CORangeIndex, sep);
    f.reportNo = QString::number(s.ReportCounter);
}

void fillSelections(MainSettingsForm& f, const AnalyzerSettings& s, const SettingsInstrument& in) {
    // Indices above 4 have no option, so nothing is selected.
    f.coRange = s.CORangeIndex <= 4 ? s.CORangeIndex : -1;
    // Rows beyond the model's row count stay at -1.
    f.averagingSeconds.fill(-1);
    for (int row = 0; row < averagingRows(in); ++row) {
        f.averagingSeconds[row] = averagingSecondsFor(s.AveragingTime[row]);
    }
    if (IsQB70p(in)) {
        // The instrument ignores what is stored for these two rows.
        f.averagingSeconds[9] = 6;
        f.averagingSeconds[10] = 6;
        f.batteryCount = 4;
        // A stored battery type from 0 to 3 selects that entry; higher values select nothing.
        f.battery = s.BatteryType < 4 ? s.BatteryType : -1;
    }
    for (int i = 1; i <= 2; ++i) {
        // Only slots 1 and 2 are used. Stored 0..7 become the shown numbers 1..8, so a stored 2
        // shows as 3.
        f.printout[i] = s.PrintoutFormat[i] <= 7 ? s.PrintoutFormat[i] + 1 : -1;
    }
    // A stored 0x55 selects option 1 and 0xAA selects option 2; any other byte selects option 0.
    f.calibration = s.CalibrationStatus == 0x55 ? 1 : s.CalibrationStatus == 0xAA ? 2 : 0;
    // An index outside the language list selects nothing.
    f.menuLanguage = s.MenuLanguage < f.languageCount ? s.MenuLanguage : -1;
}

// Values whose controls the window enables or disables as it fills.
void fillDependencies(MainSettingsForm& f, const AnalyzerSettings& s) {
    // The CO test is only allowed for CO range 0 or 4; for any other range it is cleared and
    // disabled.
    if (s.CORangeIndex != 0 && s.CORangeIndex != 4) {
        f.coTest = false;
        f.coTestEnabled = false;
    }
    f.coMeasuringRange = SlotRangeValue(s.SlotRange[1]);
    // High-resolution CO is only offered up to a measuring range of 2000; above that the box is
    // forced off.
    f.hiResCOEnabled = f.coMeasuringRange <= 2000;
    f.hiResCO = f.hiResCOEnabled && s.HiResCO;
    // This reads f.onorm as set by fillFlags, so it must run after it.
    f.fixedO2refEnabled = !f.onorm;
}

struct RangeRule {
    const char* control;
    QString MainSettingsForm::*text;
    double min;
    double max;
};

// These rules are checked for every model, before any other check.
const RangeRule kFactorChecks[] = {
    {"txtppm2mgCO", &MainSettingsForm::ppmCO, 0, 10},
    {"txtppm2mgNOx", &MainSettingsForm::ppmNOx, 0, 10},
};
// These rules are checked only on QB70p instruments. Their order is the order in which a failure
// is reported.
const RangeRule kPlusChecks[] = {
    {"TxtBackLight", &MainSettingsForm::backlight, 0, 3},
    {"txtppm2mgNO", &MainSettingsForm::ppmNO, 0, 10},
    {"txtppm2mgNO2", &MainSettingsForm::ppmNO2, 0, 10},
    {"txtppm2mgSO2", &MainSettingsForm::ppmSO2, 0, 10},
    {"txtppm2mgH2S", &MainSettingsForm::ppmH2S, 0, 10},
    {"TxtContrast", &MainSettingsForm::contrast, 0, 63},
    {"TxtNOinNOx", &MainSettingsForm::noInNOx, 50, 100},
    {"TxtProtNo", &MainSettingsForm::reportNo, 0, 9999},
};

std::optional<FieldFailure> checkRange(const MainSettingsForm& f, const MainSettingsLayout& layout,
                                       const QString& control, const QString& text, double min,
                                       double max) {
    // The control's visibility is passed into the check. Focus is asked for only when the control
    // is also enabled.
    const RangeCheck check =
        CheckRange(text, min, max, layout.visible(control), f.decimalSeparator);
    if (check.ok()) {
        return std::nullopt;
    }
    return FieldFailure{control, check.describe(text),
                        check.wantsFocus() && layout.enabled(control), std::pair(min, max)};
}

template <std::size_t N>
std::optional<FieldFailure> checkRanges(const MainSettingsForm& f, const MainSettingsLayout& l,
                                        const RangeRule (&rules)[N]) {
    for (const RangeRule& r : rules) {
        // Stops at the first rule in the table that fails.
        if (auto failure = checkRange(f, l, r.control, f.*r.text, r.min, r.max)) {
            return failure;
        }
    }
    return std::nullopt;
}

FieldFailure nothingSelected(const MainSettingsLayout& layout, const QString& control) {
    // Focus is given only when the control is usable. There is no range, because the failure is a
    // missing selection.
    return {control, QStringLiteral("nothing selected"), layout.usable(control), std::nullopt};
}

std::optional<FieldFailure> checkSelections(const MainSettingsForm& f,
                                            const MainSettingsLayout& layout,
                                            const SettingsInstrument& in) {
    for (int i = 1; i <= 2; ++i) {
        if (f.printout[i] < 0) {
            return nothingSelected(layout, QStringLiteral("Combo2_%1").arg(i));
        }
    }
    if (f.coRange < 0) {
        // Usability is taken from the frame, while the failure names its first option button.
        FieldFailure failure = nothingSelected(layout, "fraCORange");
        failure.control = "Option2_1";
        return failure;
    }
    for (int row = 0; row < averagingRows(in); ++row) {
        // Averaging rows that are not usable may stay unselected.
        if (f.averagingSeconds[row] < 0 && layout.usable(AveragingControl(row))) {
            return nothingSelected(layout, AveragingControl(row));
        }
    }
    // Sending without a menu language would store whatever index the list
    // happened to give.
    if (f.menuLanguage < 0 || f.menuLanguage >= f.languageCount) {
        return nothingSelected(layout, "ComboVers");
    }
    return std::nullopt;
}

quint8 hardwareFlags(const MainSettingsForm& f, const SettingsInstrument& in) {
    // Bit 5 comes from the pressure box on plus hardware and from the NOx box otherwise, matching
    // how fillFlags reads it.
    const bool bit5 = ModelOf(in) == SettingsModel::Plus ? f.press2 : f.jestNOx;
    // From bit 7 down: US date, the bit-5 sensor, humidity, pump high, pump off, manual zero, O2
    // 25 range. Bit 6 is always 0.
    return quint8(f.usDate << 7 | bit5 << 5 | f.hum << 4 | f.pumpHigh << 3 | f.pumpOff << 2 |
                  f.manualZero << 1 | int(f.o2Range25));
}

quint8 resolutionFlags(const MainSettingsForm& f, const SettingsInstrument& in) {
    // Bit 6 (Tox4 resolution) is set only on QB70p instruments; bit 7 is always 0.
    const bool tox4 = IsQB70p(in) && f.hiResTox4;
    return quint8(tox4 << 6 | f.hiResHum << 5 | f.hiResPress << 4 | f.hiResO2 << 3 |
                  f.hiResNOx << 2 | f.hiResCO << 1 | int(f.hiResTemp));
}

quint8 functionFlags(const MainSettingsForm& f, quint8 stored) {
    // Stored bits 0 and 3 (mask 0x09) are kept, and the window sets bits 1, 2 and 4 to 7.
    return quint8((stored & 0x09) | f.pumpStop << 7 | f.rechargeable << 6 | f.coTest << 5 |
                  f.pressRangeHi << 4 | f.o2ZeroByCOCal << 2 | f.fastPrinter << 1);
}

quint8 calibrationStatus(int option, quint8 stored) {
    // Option 0 writes 0xFF, 1 writes 0x55 and 2 writes 0xAA. With no option selected, the stored
    // byte is written back unchanged.
    constexpr quint8 kStatus[] = {0xFF, 0x55, 0xAA};
    return option >= 0 && option <= 2 ? kStatus[option] : stored;
}

void addFactors(SettingsWriteSteps& steps, const MainSettingsForm& f,
                const SettingsInstrument& in) {
    const auto factor = [&f](const QString& text) {
        return int(EncodePpmToMgFactor(numberOf(text, f.decimalSeparator)));
    };
    const QString name = QStringLiteral("PpmToMgFactor");
    // The CO factor goes to address 392, and on QB70p instruments also to 1088.
    AddWord(steps, name, kAreaEeprom, 392, factor(f.ppmCO));
    if (IsQB70p(in)) {
        AddWord(steps, name, kAreaEeprom, 1088, factor(f.ppmCO));
    }
    AddWord(steps, name, kAreaEeprom, 394, factor(f.ppmNOx));
    if (!IsQB70p(in)) {
        return;
    }
    // QB70p instruments write five more words at 1090, 1092 … 1098. The last one repeats the NOx
    // factor already written at 394.
    const QString* rest[] = {&f.ppmNO, &f.ppmNO2, &f.ppmSO2, &f.ppmH2S, &f.ppmNOx};
    for (int i = 0; i < 5; ++i) {
        AddWord(steps, name, kAreaEeprom, quint16(1090 + 2 * i), factor(*rest[i]));
    }
}

void addAveraging(SettingsWriteSteps& steps, const MainSettingsForm& f,
                  const MainSettingsLayout& layout, const SettingsInstrument& in) {
    const auto value = [&f](int row) { return qRound(f.averagingSeconds[row] / 2.0); };
    // The first 8 rows always go to addresses 384..391.
    for (int row = 0; row < 8; ++row) {
        AddByte(steps, "AveragingTime", kAreaEeprom, quint16(384 + row), value(row));
    }
    // Rows 8 to 10 exist only on QB70p instruments and go to 1104..1106, each only while its
    // control is visible.
    for (int row = 8; IsQB70p(in) && row < 11; ++row) {
        if (layout.visible(AveragingControl(row))) {
            AddByte(steps, "AveragingTime", kAreaEeprom, quint16(1104 + row - 8), value(row));
        }
    }
}

void addNumbers(SettingsWriteSteps& steps, const MainSettingsForm& f,
                const SettingsInstrument& in) {
    const QString& sep = f.decimalSeparator;
    // The serial encoding gives both the bytes and their start address for this instrument; each
    // byte becomes its own step.
    const SerialNumberWrite serial = EncodeSerialNumber(f.serial, in.instrument);
    for (int i = 0; i < serial.bytes.size(); ++i) {
        AddByte(steps, "SerialNumber", kAreaEeprom, quint16(serial.address + i),
                quint8(serial.bytes.at(i)));
    }
    // Written in tenths, so "95.0" is sent as 950.
    AddWord(steps, "NOinNOx", kAreaEeprom, 575, qRound(numberOf(f.noInNOx, sep) * 10));
    // Appended as a literal step that carries the language index twice, instead of going through
    // AddByte.
    steps.append(
        {"MenuLanguage", kAreaEeprom, 578, quint8(f.menuLanguage), quint8(f.menuLanguage)});
    AddByte(steps, "CORangeIndex", kAreaEeprom, 581, f.coRange);
    // The limit's encoding depends on the selected CO range, so it follows whatever coRange holds.
    const int limit = EncodeCOSensorLimit(numberOf(f.coSensorLimit, sep), f.coRange);
    AddWord(steps, "COSensorLimit", kAreaEeprom, 582, COSensorLimitWord(limit, in.instrument));
    AddWord(steps, "ReportCounter", kAreaEeprom, 712, wholeOf(f.reportNo, sep));
}

}  // namespace

// Entry i holds 2*(i+1) seconds, which is the mapping AveragingEntryOf and AveragingSecondsOf use.
QStringList AveragingEntries() {
    QStringList entries;
    for (int i = 1; i <= kAveragingEntries; ++i) {
        entries << QString::number(2 * i);
    }
    entries[8] += ' ';  // "18 ", as the instrument's own list has it
    return entries;
}

QStringList FixedLanguageNames() {
    return {"English", "German", "Italian", "Spanish",  "Slovenian",
            "Czech",   "French", "Polish",  "Romanian", "Slovakian"};
}

// The order matters: the separator and the language count must be set before the fill steps read
// them.
MainSettingsForm FillMainSettingsForm(const AnalyzerSettings& s, const SettingsInstrument& in,
                                      int languageCount, const QString& decimalSeparator) {
    MainSettingsForm f;
    f.decimalSeparator = decimalSeparator;
    f.languageCount = languageCount;
    fillFlags(f, s, in);
    fillTexts(f, s, in);
    fillSelections(f, s, in);
    fillDependencies(f, s);
    return f;
}

// Option 3 has the fractional range 1 to 9.999. An unselected -1, option 0, or any other index
// falls back to 100..2000.
std::pair<double, double> COSensorLimitBounds(int coRange) {
    switch (coRange) {
        case 1:
            return {1000, 20000};
        case 2:
            return {10000, 99999};
        case 3:
            return {1, 9.999};
        case 4:
            return {100, 4000};
        default:
            return {100, 2000};
    }
}

std::optional<FieldFailure> ValidateMainSettings(const MainSettingsForm& f,
                                                 const MainSettingsLayout& layout,
                                                 const SettingsInstrument& in) {
    if (auto failure = checkRanges(f, layout, kFactorChecks)) {
        return failure;
    }
    if (IsQB70p(in)) {
        if (auto failure = checkRanges(f, layout, kPlusChecks)) {
            return failure;
        }
    }
    // With no CO range chosen, the fallback bounds apply here. A limit outside them is reported
    // before the missing range selection.
    const auto [min, max] = COSensorLimitBounds(f.coRange);
    if (auto failure = checkRange(f, layout, "TxtCOSensorLimit", f.coSensorLimit, min, max)) {
        return failure;
    }
    return checkSelections(f, layout, in);
}

void DefaultFactors(MainSettingsForm& f, const SettingsInstrument& in) {
    const QString& sep = f.decimalSeparator;
    f.ppmCO = fixed(1.250, 3, sep);
    f.ppmNO = fixed(1.340, 3, sep);
    f.ppmNO2 = fixed(2.056, 3, sep);
    f.ppmSO2 = fixed(2.860, 3, sep);
    f.ppmH2S = fixed(1.520, 3, sep);
    // The NOx default is 3.220 on QB70p instruments and 2.056 otherwise.
    f.ppmNOx = fixed(IsQB70p(in) ? 3.220 : 2.056, 3, sep);
}

QList<int> DefaultMainSettings(MainSettingsForm& f, const SettingsInstrument& in) {
    const QString& sep = f.decimalSeparator;
    DefaultFactors(f, in);
    // Every row starts at 2 seconds, then rows 3 to 6 get 8.
    f.averagingSeconds.fill(2);
    for (int row = 3; row <= 6; ++row) {
        f.averagingSeconds[row] = 8;
    }
    f.hiResTemp = f.hiResCO = f.hiResNOx = f.hiResO2 = f.hiResPress = f.hiResHum = false;
    f.hiResTox4 = false;
    f.printout[1] = 2;
    f.printout[2] = 3;
    f.fastPrinter = f.calLock = true;
    f.calibration = 1;
    f.jestNOx = f.press2 = f.usDate = f.hum = f.o2Range25 = f.rechargeable = false;
    f.onorm = f.fixedO2ref = false;
    f.fixedO2refEnabled = true;
    f.manualZero = f.o2ZeroByCOCal = f.coTest = true;
    f.reportNo = "0";
    f.contrast = "25";
    // Collects each contrast the slider writes, in order, starting with 25.
    QList<int> contrastWrites{25};
    f.backlight = "3";
    f.blOffDelay = "0";
    f.noInNOx = "95" + sep + "0";
    f.menuLanguage = 0;
    f.pumpOff = false;
    f.pumpHigh = f.pumpStop = true;
    const QString byRange[] = {"2000", "20000", "99000", "9" + sep + "9", "4000"};
    // The limit follows the currently selected CO range, which the defaults leave unchanged. With
    // no range selected it is "2000".
    f.coSensorLimit = f.coRange >= 0 && f.coRange <= 4 ? byRange[f.coRange] : "2000";
    if (Has(in.instrument, Capability::COLimitFromRange)) {
        // With this capability the limit copies the measuring range instead, written with the
        // window's separator.
        f.coSensorLimit = QString::number(f.coMeasuringRange).replace('.', sep);
    }
    // Compact instruments override several defaults afterwards, and add a second contrast write of
    // 17 to the returned list.
    if (IsCompact(in)) {
        f.contrast = "17";
        contrastWrites << 17;
        f.serial = "0000000";
        f.pumpHigh = false;
        f.blOffDelay = "15";
        f.hiResO2 = f.hiResPress = true;
        f.calLock = false;
        f.calibration = 2;
    }
    return contrastWrites;
}

SettingsWriteSteps BatterySaveSteps(int batteryIndex) {
    SettingsWriteSteps steps;
    // With no battery selected, type 1 is written.
    AddByte(steps, "BatteryType", kAreaEeprom, 1182, batteryIndex < 0 ? 1 : batteryIndex);
    return steps;
}

SettingsWriteSteps BatteryWriteSteps(const MainSettingsForm& f, const SettingsInstrument& in) {
    // The plus model gets no battery step here.
    if (ModelOf(in) == SettingsModel::Plus) {
        return {};
    }
    return BatterySaveSteps(f.battery);
}

SettingsWriteSteps MainSettingsWriteSteps(const MainSettingsForm& f, const AnalyzerSettings& s,
                                          const MainSettingsLayout& layout,
                                          const SettingsInstrument& in) {
    const QString& sep = f.decimalSeparator;
    SettingsWriteSteps steps;
    AddByte(steps, "HardwareFlags", kAreaHardwareFlags, 0, hardwareFlags(f, in));
    // Contrast and the backlight-off delay are rounded to whole numbers, so a typed "24.6" is
    // written as 25.
    AddByte(steps, "Contrast", kAreaConfigBlock, 1, wholeOf(f.contrast, sep));
    AddByte(steps, "BacklightOffDelay", kAreaConfigBlock, 12, wholeOf(f.blOffDelay, sep));
    // The window sets the low three bits, and every other bit of the stored mode byte is kept.
    AddByte(steps, "ModeFlags", kAreaConfigBlock, 4,
            (s.ModeFlags & ~0x07) | f.calLock << 2 | f.onorm << 1 | int(f.fixedO2ref));
    AddByte(steps, "ResolutionFlags", kAreaConfigBlock, 7, resolutionFlags(f, in));
    AddByte(steps, "FunctionFlags", kAreaConfigBlock, 8, functionFlags(f, s.FunctionFlags));
    // Shown numbers 1..8 are stored as 0..7.
    AddByte(steps, "PrintoutFormat", kAreaConfigBlock, 10, f.printout[1] - 1);
    AddByte(steps, "PrintoutFormat", kAreaConfigBlock, 11, f.printout[2] - 1);
    // The order of these calls is the order of the steps in the returned list.
    addAveraging(steps, f, layout, in);
    addFactors(steps, f, in);
    addNumbers(steps, f, in);
    AddByte(steps, "CalibrationStatus", kAreaEeprom, 750,
            calibrationStatus(f.calibration, s.CalibrationStatus));
    AddByte(steps, "Backlight", kAreaEeprom, 782, wholeOf(f.backlight, sep));
    AddByte(steps, "NewDisplay", kAreaEeprom, 788, f.newDisplay ? 1 : 0);
    return steps;
}

ContrastEdit ContrastFromText(const QString& text, quint8 storedContrast) {
    if (text.isEmpty()) {
        // An empty box neither moves the slider nor restores a value.
        return {};
    }
    const auto value = ParseNumber(text);
    // The value is rounded before the range test: 63.4 moves the slider to 63, while 63.6 rounds
    // to 64 and restores the stored value.
    if (value && qRound(*value) >= 0 && qRound(*value) <= 63) {
        return {qRound(*value), std::nullopt};
    }
    return {std::nullopt, QString::number(storedContrast)};
}

SettingsWriteSteps ContrastWriteSteps(int contrast) {
    SettingsWriteSteps steps;
    AddByte(steps, "Contrast", kAreaConfigBlock, 1, contrast);
    return steps;
}

bool SaveContrast(Session& session, int contrast) {
    // The settings value is set before the write, and the config block copy is updated only after
    // the write succeeds.
    session.Settings.Contrast = quint8(contrast);
    if (!RunWriteSteps(session, ContrastWriteSteps(contrast)).ok) {
        session.frontend.showMessage("Error: save contrast value.", QString(), MessageIcon::None);
        return false;
    }
    session.Settings.ConfigBlock[1] = char(contrast);
    return true;
}
