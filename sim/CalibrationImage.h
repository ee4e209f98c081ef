#pragma once

class Simulator;

// Writes the calibration of area 18 an instrument of the simulator's type
// leaves the factory with.
void LoadCalibrationImage(Simulator& sim);
