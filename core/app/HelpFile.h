#pragma once

struct Session;

// Picks the help file of the current language from the installation's help
// folder: "QB70help_" + code in upper case, else the English one.
void ChooseHelpFile(Session& session);
