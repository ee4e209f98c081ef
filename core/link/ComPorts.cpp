#include "link/ComPorts.h"

#include "link/Ports.h"
#include "session/Session.h"

void ListComPorts(Session& session, const QStringList& extraPorts) {
    const QStringList system =
        session.link.listPorts ? session.link.listPorts() : ListSerialPorts();
    session.PortNames = system + extraPorts;
    if (session.PortNames.isEmpty()) {
        session.frontend.showMessage(
            "No physical COM port was found in the PC.\r\n\r\n"
            "Please check for available COM ports in the Windows Device Manager.",
            session.TitleText, MessageIcon::Information);
    }
}

QString PortPanelText(const QString& port) {
    return "COM: " + port + "  @ 19200,N,8,1";
}
