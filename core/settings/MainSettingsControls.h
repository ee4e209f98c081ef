#pragma once

#include <QString>

#include <span>

#include "settings/MainSettings.h"

// The text boxes and check boxes of the settings windows by control name,
// with the member of the form each one holds. A window shows and reads the
// ones it has, so the gas analyser and the pressure meter share one list.
struct FormTextControl {
    const char* control;
    QString MainSettingsForm::*text;
};
struct FormCheckControl {
    const char* control;
    bool MainSettingsForm::*on;
};
std::span<const FormTextControl> MainSettingsTextControls();
std::span<const FormCheckControl> MainSettingsCheckControls();

// The averaging list's entry for a number of seconds (-1: none), and back.
int AveragingEntryOf(int seconds);
int AveragingSecondsOf(int entry);
