#pragma once

#include <QString>

struct Session;

// Picks the help file of the current language from the installation's help
// folder: "QB70help_" + code in upper case, else the English one.
void ChooseHelpFile(Session& session);
// The help page of the current language in the installation's help folder.
QString CurrentHelpPage(const Session& session);
