/*
 * Builds the list of selectable serial ports and settles link.CommPort for the run. ChooseCommPort
 * reuses the list that ListComPorts filled and asks the machine only when that list is still
 * empty.
 */
#include "session/PortChoice.h"

#include "link/ComPorts.h"
#include "session/Session.h"

void ListComPorts(Session& session, const QStringList& extraPorts) {
    session.PortNames = MachinePorts(session.link);
    for (const QString& extra : extraPorts) {
        // Extras are appended after the machine's ports, skipping empty names and names already
        // listed, so no port appears twice.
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

void ChooseCommPort(Session& session) {
    Link& link = session.link;
    // The command-line port is taken as is, even when it is not among the machine's ports.
    if (!session.PortOption.isEmpty()) {
        link.CommPort = session.PortOption;
        return;
    }
    if (session.PortNames.isEmpty()) {
        session.PortNames = MachinePorts(link);
    }
    link.CommPort = ChooseSavedPort(link.CommPort, session.PortNames);
}
