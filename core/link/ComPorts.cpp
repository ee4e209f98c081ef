#include "link/ComPorts.h"

#include <QFileInfo>

#include "link/Ports.h"

QStringList MachinePorts(const Link& link) {
    return link.listPorts ? link.listPorts() : ListSerialPorts();
}

QString ChooseSavedPort(const QString& saved, const QStringList& portNames) {
    const QString text = saved.trimmed();
    // The simulator is used only when a run asks for it, never from a saved value.
    if (portNames.contains(text) && !text.startsWith("sim", Qt::CaseInsensitive)) {
        return text;
    }
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber && number >= 1 && number <= portNames.size()) {
        return portNames.at(number - 1);
    }
    if (!isNumber && !text.isEmpty() && QFileInfo::exists(text)) {
        return text;  // a device the port list does not show, such as a pseudo-terminal
    }
    return portNames.value(0);
}

QString PortPanelText(const QString& port) {
    return "COM: " + port + "  @ 19200,N,8,1";
}
