#pragma once

#include <QString>

// Where the installation data (languages, help, icons, templates) lives: the
// folder of the executable in a build or a copied folder, or
// <prefix>/share/portable-analyser for a program installed under a prefix
// (in <prefix>/bin, or in <prefix>/libexec/portable-analyser for a helper).
QString FindInstallFolder(const QString& executableFolder);
