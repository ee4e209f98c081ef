#pragma once

#include <QString>
#include <QStringList>

struct Link;

// The machine's serial ports, as the link lists them (tests install a list).
QStringList MachinePorts(const Link& link);

// The port a saved "comm" value stands for: a device that exists stays; a
// plain number n is the n-th port listed; anything that names no existing
// port (the old default "1" on a machine without it, an adapter that is gone,
// the simulator) is the first port listed. Empty when no port is listed.
QString ChooseSavedPort(const QString& saved, const QStringList& portNames);

// Status-bar panel 3: the port and its line settings.
QString PortPanelText(const QString& port);
