#pragma once

// How long a database call waits for another program's lock before it gives
// up and says the database is locked. Tests of that refusal shorten it.
int DatabaseBusyMilliseconds();
void SetDatabaseBusyMilliseconds(int ms);
