/*
 * Adapts the shared main-settings form to the pressure meter. Filling reuses the general form
 * filler with a meter instrument, then narrows the result to eight averaging rows, an
 * eight-character serial and a zero-based language index. Validation walks the form in a fixed
 * order and returns the first failing control. The write builder turns a form that passed
 * validation, together with the raw flag bytes from the settings read last, into byte and word
 * writes. Defaults reset the form for the Default button.
 */
#include "settings/PressureMeterSettings.h"

#include "settings/SettingsCodecs.h"
#include "settings/SettingsImage.h"

namespace {

constexpr int kRows = 8;

// Text that does not parse counts as 0, and a parsed value is rounded, so "25.6" gives 26.
int whole(const QString& text, const QString& separator) {
    return qRound(ParseNumber(text, separator).value_or(0));
}

}  // namespace

MainSettingsForm FillPressureMeterForm(const AnalyzerSettings& s, int languageCount,
                                       const QString& decimalSeparator) {
    const Instrument meterType{.type = kPressureMeterType,
                               .family = ModelFamilyForType(kPressureMeterType, {})};
    const SettingsInstrument meter{meterType, true, true};
    MainSettingsForm f = FillMainSettingsForm(s, meter, languageCount, decimalSeparator);
    // The meter has only eight averaging rows; -1 leaves the lists of rows 8 to 10 without an
    // entry.
    for (int row = kRows; row < 11; ++row) {
        f.averagingSeconds[row] = -1;
    }
    // The box holds the eight characters the send writes; the prefix shows beside it.
    f.serial = s.SerialNumber.right(8);
    // The meter counts its menu languages from 1; the send adds the 1 back.
    const int position = s.MenuLanguage > 0 ? s.MenuLanguage - 1 : 0;
    // A stored language of 3 becomes list position 2. A position past the list gives -1, which
    // validation then rejects.
    f.menuLanguage = position < languageCount ? position : -1;
    return f;
}

std::optional<FieldFailure> ValidatePressureMeterSettings(const MainSettingsForm& f) {
    struct Rule {
        const char* control;
        const QString* text;
        double min;
        double max;
    };
    const Rule rules[] = {{"TxtBackLight", &f.backlight, 0, 3},
                          {"TxtContrast", &f.contrast, 0, 63},
                          {"TxtProtNo", &f.reportNo, 0, 9999}};
    // Checks run in this order and the first failure is returned, so the reported control is the
    // first bad field in this sequence.
    for (const Rule& r : rules) {
        const RangeCheck check = CheckRange(*r.text, r.min, r.max, true, f.decimalSeparator);
        if (!check.ok()) {
            return FieldFailure{r.control, check.describe(*r.text), check.wantsFocus(),
                                std::pair(r.min, r.max)};
        }
    }
    // Only printout lists 1 and 2 are checked; index 0 is neither checked here nor written below.
    for (int i = 1; i <= 2; ++i) {
        if (f.printout[i] < 0) {
            return FieldFailure{QStringLiteral("Combo2_%1").arg(i), "nothing selected", true,
                                std::nullopt};
        }
    }
    for (int row = 0; row < kRows; ++row) {
        if (f.averagingSeconds[row] < 0) {
            return FieldFailure{AveragingControl(row), "nothing selected", true, std::nullopt};
        }
    }
    if (f.menuLanguage < 0 || f.menuLanguage >= f.languageCount) {
        return FieldFailure{"ComboVers", "nothing selected", true, std::nullopt};
    }
    return std::nullopt;
}

SettingsWriteSteps PressureMeterWriteSteps(const MainSettingsForm& f, const AnalyzerSettings& s) {
    const QString& sep = f.decimalSeparator;
    SettingsWriteSteps steps;
    // The hardware flag byte is rebuilt from these two bits alone: US date at bit 7 and humidity
    // at bit 4. Every other bit is written as 0.
    AddByte(steps, "HardwareFlags", kAreaHardwareFlags, 0, f.usDate << 7 | f.hum << 4);
    AddByte(steps, "Contrast", kAreaConfigBlock, 1, whole(f.contrast, sep));
    AddByte(steps, "BacklightOffDelay", kAreaConfigBlock, 12, whole(f.blOffDelay, sep));
    // Keeps every mode bit the instrument reported except bit 2, which takes the calibration lock.
    AddByte(steps, "ModeFlags", kAreaConfigBlock, 4, (s.ModeFlags & ~0x04) | f.calLock << 2);
    AddByte(steps, "ResolutionFlags", kAreaConfigBlock, 7,
            f.hiResHum << 5 | f.hiResPress << 4 | int(f.hiResTemp));
    // Clears bits 1 and 6 of the reported function flags, then sets bit 1 from the fast-printer
    // box; bit 6 is written as 0.
    AddByte(steps, "FunctionFlags", kAreaConfigBlock, 8,
            (s.FunctionFlags & ~0x42) | f.fastPrinter << 1);
    // List entry 1 is written as byte 0, entry 2 as byte 1, and so on.
    AddByte(steps, "PrintoutFormat", kAreaConfigBlock, 10, f.printout[1] - 1);
    AddByte(steps, "PrintoutFormat", kAreaConfigBlock, 11, f.printout[2] - 1);
    for (int row = 0; row < kRows; ++row) {
        // Seconds are stored in two-second steps: 2 s writes 1 and 10 s writes 5.
        AddByte(steps, "AveragingTime", kAreaEeprom, quint16(384 + row),
                qRound(f.averagingSeconds[row] / 2.0));
    }
    // Eight characters from 406 whatever the firmware.
    const QByteArray serial = EncodeSerialNumber(f.serial, Instrument{}).bytes;
    for (int i = 0; i < serial.size(); ++i) {
        AddByte(steps, "SerialNumber", kAreaEeprom, quint16(406 + i), quint8(serial.at(i)));
    }
    AddByte(steps, "MenuLanguage", kAreaEeprom, 578, f.menuLanguage + 1);
    AddWord(steps, "ReportCounter", kAreaEeprom, 712, whole(f.reportNo, sep));
    const quint8 status[] = {0xFF, 0x55, 0xAA};
    // Calibration choices 0, 1 and 2 pick a byte from this table; any other choice writes back the
    // status that was read.
    AddByte(steps, "CalibrationStatus", kAreaEeprom, 750,
            f.calibration >= 0 && f.calibration <= 2 ? status[f.calibration] : s.CalibrationStatus);
    AddByte(steps, "Backlight", kAreaEeprom, 782, whole(f.backlight, sep));
    // With no battery selected, 1 is written.
    AddByte(steps, "BatteryType", kAreaEeprom, 1182, f.battery < 0 ? 1 : f.battery);
    return steps;
}

int DefaultPressureMeterSettings(MainSettingsForm& f) {
    for (int row = 0; row < kRows; ++row) {
        f.averagingSeconds[row] = 2;
    }
    f.hiResTemp = true;
    f.hiResPress = f.hiResHum = false;
    f.printout[1] = f.printout[2] = 1;
    f.fastPrinter = true;
    f.calibration = 2;
    f.calLock = f.usDate = f.hum = false;
    f.reportNo = QStringLiteral("0");
    f.contrast = QStringLiteral("25");
    f.backlight = QStringLiteral("3");
    f.blOffDelay = QStringLiteral("15");
    f.menuLanguage = 0;
    f.battery = 1;
    // The returned 25 matches the contrast text set above.
    return 25;
}
