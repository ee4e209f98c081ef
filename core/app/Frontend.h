#pragma once

#include <QString>

// Everything the program shows to a person goes through this interface, so the
// same core code runs under the windows, the command-line tool and the tests.

enum class MessageIcon { None, Information, Exclamation, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Status-bar panels of the main window, numbered from the left.
enum StatusPanel : int {
    PanelConnection = 1,  // "online" / "offline" picture
    PanelStatus = 2,
    PanelPort = 3,
    PanelModel = 4,
    PanelSerial = 5,
    PanelService = 6,
};

class Frontend {
  public:
    virtual ~Frontend() = default;

    virtual void showMessage(const QString& text, const QString& title, MessageIcon icon) = 0;
    // defaultAnswer is the button Enter presses: questions that erase or overwrite
    // something pass No (or Cancel) so a stray key press cannot do the damage.
    virtual MessageAnswer ask(const QString& text, const QString& title, MessageButtons buttons,
                              MessageIcon icon, MessageAnswer defaultAnswer) = 0;
    virtual void setStatus(int panel, const QString& text) = 0;
    // Panel 1 shows a picture rather than text: "online" or "offline".
    virtual void setConnectionPicture(const QString& key) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual void setProgress(int value, int maximum) = 0;
    virtual void beep() = 0;
    // Runs pending events; may sleep up to maxWaitMs waiting for one to arrive.
    virtual void pumpEvents(int maxWaitMs) = 0;
};
