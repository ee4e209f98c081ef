#pragma once

#include "session/Startup.h"

class MDIGlowne;
struct Session;

// The whole start-up with its windows. Run once by main and again, with the
// main window disabled, whenever the program must start over. False when the
// program has to end (no serial port at all).
bool StartProgram(Session& session, MDIGlowne& window, const StartupOptions& options);
