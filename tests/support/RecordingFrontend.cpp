/*
 * Implements Frontend by recording each call in public fields for tests to inspect. ask answers
 * from the scripted queue, or Yes for yes/no buttons and Ok otherwise. clear resets the record
 * between test steps.
 */
#include "support/RecordingFrontend.h"

#include "app/EventPump.h"

void RecordingFrontend::showMessage(const QString& text, const QString& title, MessageIcon icon) {
    messages.append({text, title, icon});
}

MessageAnswer RecordingFrontend::ask(const QString& text, const QString& title,
                                     MessageButtons buttons, MessageIcon icon,
                                     MessageAnswer defaultAnswer) {
    // The question is recorded before answering, so it is logged whether or not a scripted answer
    // is used.
    questions.append({text, title, icon, buttons, defaultAnswer});
    if (!answers.isEmpty()) {
        return answers.dequeue();
    }
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
               ? MessageAnswer::Yes
               : MessageAnswer::Ok;
}

void RecordingFrontend::setStatus(int panel, const QString& text) {
    // status keeps only the last text of each panel, while statusHistory keeps every one, such as
    // "1:Ready".
    status[panel] = text;
    statusHistory.append(QString::number(panel) + ":" + text);
}

void RecordingFrontend::setProgress(int value, int maximum) {
    lastProgress = value;
    lastProgressMaximum = maximum;
}

void RecordingFrontend::pumpEvents(int maxWaitMs) {
    PumpEventsOnce(maxWaitMs);
}

void RecordingFrontend::clear() {
    messages.clear();
    questions.clear();
    status.clear();
    statusHistory.clear();
    connectionPicture.clear();
    answers.clear();
    beeps = 0;
    // -1 matches the initial values and means no progress has been reported.
    lastProgress = lastProgressMaximum = -1;
}
