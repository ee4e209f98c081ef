#pragma once

#include <memory>

struct Session;
class Simulator;

// Lets the ports "sim" and "sim:TYPE" of this session open an in-process
// simulated instrument. One simulator per type code lives as long as the
// session's link, so what the program wrote survives reopening the port.
void AttachSimulatorFactory(Session& s);

// Puts this simulator behind the session's port ("sim:TYPE") and closes any
// open channel, so the next command opens it.
void UseSimulator(Session& s, std::shared_ptr<Simulator> simulator);
