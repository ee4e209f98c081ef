#pragma once

#include <QString>

struct Session;

// Chooses the database of this run: the --database URL, else the settings
// file's [Database] Url, else the data folder's qb70.db. A URL that cannot be
// used is refused with the expected form (the choice then stays the file) and
// the reason is returned; empty when the choice stands.
QString ChooseDatabase(Session& session, const QString& databaseOption);

// Keeps the URL in the settings file for the next start, never its password;
// an empty URL goes back to qb70.db. False (after a message) when not written.
bool SaveDatabaseChoice(Session& session, const QString& url);
