#pragma once

#include <QString>
#include <QStringList>

struct Session;

// Splits the command line into at most four words: a blank ends a word, two
// blanks make an empty word, and a blank met in the fourth word ends the walk.
QStringList SplitCommandLine(const QString& commandLine);
// Sets ServiceMode and FactoryMode from the words "service" and "factory".
void ParseCommandLine(Session& session, const QString& commandLine);
