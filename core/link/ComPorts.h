#pragma once

#include <QStringList>

struct Session;

// Fills PortNames with the machine's ports, then the extra entries (the
// simulated instrument when the program was started on it). Says so when
// there is no port at all.
void ListComPorts(Session& session, const QStringList& extraPorts = {});

// Status-bar panel 3: the port and its line settings.
QString PortPanelText(const QString& port);
