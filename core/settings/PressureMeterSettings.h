#pragma once

#include <optional>

#include "settings/MainSettings.h"

// The settings of the differential-pressure meter (type code 21): a subset of
// the main settings with rules and a write sequence of its own.
MainSettingsForm FillPressureMeterForm(const AnalyzerSettings& settings, int languageCount,
                                       const QString& decimalSeparator = ".");
std::optional<FieldFailure> ValidatePressureMeterSettings(const MainSettingsForm& form);
SettingsWriteSteps PressureMeterWriteSteps(const MainSettingsForm& form,
                                           const AnalyzerSettings& settings);
// The "Default" button; gives the contrast the slider writes at once.
int DefaultPressureMeterSettings(MainSettingsForm& form);
