/*
 * Turns a RuntimeError into a message under the session's title with the information icon. A
 * number of 0 or below shows nothing, so callers may pass an untouched error.
 */
#include "app/ErrorReport.h"

#include "session/Session.h"

void ReportError(Session& session, const QString& procedureName, const RuntimeError& error) {
    if (error.number <= 0) {
        return;
    }
    // Lines are separated by CR LF, with a blank line between the heading and the error fields.
    const QString text = "Error: " + procedureName +
                         "\r\n\r\nErr: " + QString::number(error.number) +
                         "\r\nSrc: " + error.source + "\r\nDes: " + error.description;
    session.frontend.showMessage(text, session.TitleText, MessageIcon::Information);
}
