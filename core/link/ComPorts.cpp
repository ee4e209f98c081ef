#include "link/ComPorts.h"

#include <QFileInfo>

#include "link/Ports.h"
#include "session/Session.h"

namespace {

QStringList machinePorts(Session& session) {
    return session.link.listPorts ? session.link.listPorts() : ListSerialPorts();
}

}  // namespace

void ListComPorts(Session& session, const QStringList& extraPorts) {
    session.PortNames = machinePorts(session);
    for (const QString& extra : extraPorts) {
        if (!extra.isEmpty() && !session.PortNames.contains(extra)) {
            session.PortNames.append(extra);
        }
    }
    if (session.PortNames.isEmpty()) {
        session.frontend.showMessage(
            "No physical COM port was found in the PC.\r\n\r\n"
            "Please check for available COM ports in the Windows Device Manager.",
            session.TitleText, MessageIcon::Information);
    }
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

void ChooseCommPort(Session& session) {
    if (!session.PortOption.isEmpty()) {
        session.CommPort = session.PortOption;
        return;
    }
    if (session.PortNames.isEmpty()) {
        session.PortNames = machinePorts(session);
    }
    session.CommPort = ChooseSavedPort(session.CommPort, session.PortNames);
}

QString PortPanelText(const QString& port) {
    return "COM: " + port + "  @ 19200,N,8,1";
}
