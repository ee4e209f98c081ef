#pragma once

class Simulator;

// Writes the result screens an instrument of the simulator's kind is
// delivered with into memory area 7.
void LoadScreensImage(Simulator& sim);
