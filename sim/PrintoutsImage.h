#pragma once

class Simulator;

// Writes the printouts (area 8), their user texts (area 9) and the chart
// settings (area 18) an instrument of the simulator's kind is delivered with.
void LoadPrintoutsImage(Simulator& sim);
