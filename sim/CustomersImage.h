#pragma once

class Simulator;

// The customer slots of an instrument in use: A and C hold customers, B was
// cleared by the program, the others were never written.
void LoadCustomersImage(Simulator& sim);
