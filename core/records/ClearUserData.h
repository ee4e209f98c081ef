#pragma once

#include <QStringList>

struct Session;

// The service command that empties the instrument's user data: the user
// fuels, the report memory, then the customer slots with a restart, always
// all three. Gives the names (text keys) of the parts that failed; empty when
// all three were erased.
QStringList ClearInstrumentUserData(Session& session);
