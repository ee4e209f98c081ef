/*
 * Implements the Frontend for unattended runs: messages and questions go to stderr as one line,
 * prefixed "title: " when a title is given. Questions are answered at once, status texts appear
 * only in verbose mode, and pumpEvents hands the wait to the shared event pump.
 */
#include "CliFrontend.h"

#include <QTextStream>

#include "app/EventPump.h"

namespace {

void printError(const QString& title, const QString& text) {
    QTextStream err(stderr);
    err << (title.isEmpty() ? text : title + ": " + text) << Qt::endl;
}

}  // namespace

void CliFrontend::showMessage(const QString& text, const QString& title, MessageIcon) {
    printError(title, text);
}

// Unattended: the command itself is the person's consent, so the default answer is not used.
MessageAnswer CliFrontend::ask(const QString& text, const QString& title, MessageButtons buttons,
                               MessageIcon, MessageAnswer) {
    // Any button set other than YesNo or YesNoCancel is answered Ok.
    const bool yesNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    printError(title, text + (yesNo ? " -> Yes" : " -> OK"));
    return yesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

void CliFrontend::setStatus(int panel, const QString& text) {
    if (verbose_ && !text.isEmpty()) {
        QTextStream(stderr) << "[" << panel << "] " << text << Qt::endl;
    }
}

void CliFrontend::pumpEvents(int maxWaitMs) {
    PumpEventsOnce(maxWaitMs);
}
