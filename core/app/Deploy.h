#pragma once

#include <QString>

// Copies the files of one extension from an installation folder into a data
// folder. A target newer than its source stops the whole call; databases
// ("mdb", "db") and settings ("ini") are replaced only with overwriteData.
void DeployFiles(const QString& sourceFolder, const QString& extension, const QString& targetFolder,
                 bool overwriteData, const QString& nameFilter = {});
