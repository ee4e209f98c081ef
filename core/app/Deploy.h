#pragma once

#include <QString>

// Copies the files of one extension from an installation folder into a data
// folder, deciding file by file: a file is copied when the data folder lacks
// it or holds an older copy; one that is newer there (edited by the user) or
// as old is left alone, so a start that finds nothing new writes nothing.
// Databases ("mdb", "db") and settings ("ini") are the user's: without
// overwriteData only missing ones are copied, with it (a restore) they are
// replaced whatever their age. Gives the number of files copied.
int DeployFiles(const QString& sourceFolder, const QString& extension, const QString& targetFolder,
                bool overwriteData, const QString& nameFilter = {});
