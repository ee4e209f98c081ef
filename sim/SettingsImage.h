#pragma once

class Simulator;

// Writes the settings an instrument of the simulator's type and firmware
// leaves the factory with: configuration block, hardware flags and the
// settings fields of the data EEPROM.
void LoadSettingsImage(Simulator& sim);
