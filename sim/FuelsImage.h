#pragma once

class Simulator;

// The four user-fuel slots of area 18 from address 414.
void LoadFuelsImage(Simulator& sim);
