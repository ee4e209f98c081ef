#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct Session;

// Creates the folder (one level) when no folder of that path exists.
void EnsureFolder(const QString& path);
// True when the path exists and is not a folder.
bool FileExists(const QString& path);
// Appends the text and a line end to the file, creating it when missing.
void SaveTextToFile(Session& session, const QString& fileName, const QString& text);
// The eight bits of a byte as "0"/"1", least significant bit first.
QString ByteToBits(quint8 value);
// Writes a whole file through a temporary name and a rename, so a crash never
// leaves half a file. Returns an error description, empty on success.
QString WriteFileAtomically(const QString& path, const QByteArray& contents);
// Pumps events until the time of day in whole seconds passes start + seconds.
void WaitSeconds(Session& session, int seconds);
// Language code of a language or help file: the text between the first "_"
// and the first "." of its name, lower-cased.
QString LanguageCodeFromFileName(const QString& fileName);
