#pragma once

#include <QStringList>

struct Session;

// Fills PortNames with the machine's ports, then the extra entries (the
// simulated instrument when the program was started on it). Says so when
// there is no port at all.
void ListComPorts(Session& session, const QStringList& extraPorts = {});

// The port a saved "comm" value stands for: a device that exists stays; a
// plain number n is the n-th port listed; anything that names no existing
// port (the old default "1" on a machine without it, an adapter that is gone,
// the simulator) is the first port listed. Empty when no port is listed.
QString ChooseSavedPort(const QString& saved, const QStringList& portNames);
// CommPort for this run: the --port option when given, else the saved value
// chosen among the machine's ports, which are listed only now if need be.
void ChooseCommPort(Session& session);

// Status-bar panel 3: the port and its line settings.
QString PortPanelText(const QString& port);
