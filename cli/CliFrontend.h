#pragma once

#include "app/Frontend.h"

// Messages to stderr; questions take their first button (OK or Yes) and say
// so; status texts only with --verbose.
class CliFrontend : public Frontend {
  public:
    explicit CliFrontend(bool verbose) : verbose_(verbose) {}

    void showMessage(const QString& text, const QString& title, MessageIcon icon) override;
    MessageAnswer ask(const QString& text, const QString& title, MessageButtons buttons,
                      MessageIcon icon, MessageAnswer defaultAnswer) override;
    void setStatus(int panel, const QString& text) override;
    void setConnectionPicture(const QString&) override {}
    void setBusy(bool) override {}
    void setProgress(int, int) override {}
    void beep() override {}
    void pumpEvents(int maxWaitMs) override;

  private:
    bool verbose_;
};
