#pragma once

#include <QStringList>

struct Session;

// Fills PortNames with the machine's ports, then the extra entries (the
// simulated instrument when the program was started on it). Says so when
// there is no port at all.
void ListComPorts(Session& session, const QStringList& extraPorts = {});

// CommPort for this run: the --port option when given, else the saved value
// chosen among the machine's ports, which are listed only now if need be.
void ChooseCommPort(Session& session);
