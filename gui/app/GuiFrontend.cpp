/*
 * Implements the program's frontend with Qt. Messages and questions become modal QMessageBox
 * dialogs over the active window. Status text, the connection picture and progress go to the
 * attached main window. The helpers map the program's icon, button and answer enums to QMessageBox
 * values and back.
 */
#include "app/GuiFrontend.h"

#include <QApplication>
#include <QMessageBox>

#include "app/EventPump.h"
#include "app/MDIGlowne.h"

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    // MessageIcon::None and any value the switch does not list give a box without an icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::Ok:
            break;
    }
    // Ok and any unlisted value give a single Ok button.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
        case MessageAnswer::Cancel:
            return QMessageBox::Cancel;
        case MessageAnswer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// exec returns the pressed standard button. Yes, No and Cancel map back; any other result, Ok
// included, becomes MessageAnswer::Ok.
MessageAnswer answerOf(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
    }
}

}  // namespace

void GuiFrontend::showMessage(const QString& text, const QString& title, MessageIcon icon) {
    // The parent is the active window, which may be none; the box always has just an Ok button.
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

MessageAnswer GuiFrontend::ask(const QString& text, const QString& title, MessageButtons buttons,
                               MessageIcon icon, MessageAnswer defaultAnswer) {
    QMessageBox box(boxIcon(icon), title, text, boxButtons(buttons), QApplication::activeWindow());
    // The default answer becomes the button that Enter presses.
    box.setDefaultButton(buttonOf(defaultAnswer));
    return answerOf(box.exec());
}

void GuiFrontend::setStatus(int panel, const QString& text) {
    // window_ is null until attach and again once the window is destroyed; these calls then do
    // nothing.
    if (window_) {
        window_->setPanelText(panel, text);
    }
}

void GuiFrontend::setConnectionPicture(const QString& key) {
    if (window_) {
        window_->setConnectionPicture(key);
    }
}

void GuiFrontend::setBusy(bool busy) {
    if (busy) {
        // The override cursor stacks, so each setBusy(true) needs its own setBusy(false) to
        // restore the cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void GuiFrontend::setProgress(int value, int maximum) {
    if (window_) {
        window_->setProgress(value, maximum);
    }
}

void GuiFrontend::beep() {
    QApplication::beep();
}

void GuiFrontend::pumpEvents(int maxWaitMs) {
    PumpEventsOnce(maxWaitMs);
}
