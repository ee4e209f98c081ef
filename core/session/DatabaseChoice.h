#pragma once

#include <QString>

struct DatabaseUrl;
struct Session;

// Chooses the database of this run: the --database URL, else the settings
// file's [Database] Url, else the data folder's qb70.db. A URL that cannot be
// used is refused with the expected form (the choice then stays the file) and
// the reason is returned; empty when the choice stands.
QString ChooseDatabase(Session& session, const QString& databaseOption);

// Works on that database from now on and keeps it in the settings file for
// the next start, never with its password; the empty URL is qb70.db. False
// (after a message) when the settings file could not be written.
bool UseDatabase(Session& session, const DatabaseUrl& url);

// The server a laptop last sent its work to ([Database] SyncUrl, never with a
// password); empty before the first time.
QString LastSyncServer(Session& session);
void SaveSyncServer(Session& session, const DatabaseUrl& url);
