/*
 * Declares the Qt frontend, which keeps a guarded pointer to the main window given by attach and
 * sends status-bar calls to it.
 */
#pragma once

#include <QPointer>

#include "app/Frontend.h"

class MDIGlowne;

// Message boxes, questions, the hourglass and the main window's status bar.
class GuiFrontend : public Frontend {
  public:
    void attach(MDIGlowne* window) { window_ = window; }

    void showMessage(const QString& text, const QString& title, MessageIcon icon) override;
    MessageAnswer ask(const QString& text, const QString& title, MessageButtons buttons,
                      MessageIcon icon, MessageAnswer defaultAnswer) override;
    void setStatus(int panel, const QString& text) override;
    void setConnectionPicture(const QString& key) override;
    void setBusy(bool busy) override;
    void setProgress(int value, int maximum) override;
    void beep() override;
    void pumpEvents(int maxWaitMs) override;

  private:
    // Qt clears this pointer when the window is deleted.
    QPointer<MDIGlowne> window_;
};
