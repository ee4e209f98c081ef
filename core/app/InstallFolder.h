#pragma once

#include <QString>

// Where the installation data (languages, help, icons, templates) lives: the
// folder of the executable in a build or a copied folder, or
// <prefix>/share/portable-analyser for a program installed under a prefix.
QString FindInstallFolder(const QString& executableFolder);
