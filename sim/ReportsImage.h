#pragma once

class Simulator;

// Stores the reports an instrument of the simulator's type and firmware holds
// after a day's work: a single report, a triple series and another single.
void LoadReportsImage(Simulator& sim);
