#pragma once

class Simulator;

// The parts of the data EEPROM (area 18, 0 to 2047) no other region fills:
// the instrument's own copies of its configuration block and option flags,
// its factory data and the tail it keeps for itself. Runs after the other
// regions, as it copies the settings they wrote.
void LoadFlashMemoryImage(Simulator& sim);
