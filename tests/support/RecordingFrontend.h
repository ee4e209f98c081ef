#pragma once

#include <QMap>
#include <QQueue>
#include <QStringList>

#include "app/Frontend.h"

// A frontend that remembers everything it was asked to show and answers
// questions from a script. Used by tests, benchmarks and fuzz harnesses.
class RecordingFrontend : public Frontend {
  public:
    struct Message {
        QString text;
        QString title;
        MessageIcon icon;
        MessageButtons buttons = MessageButtons::Ok;  // questions only
        MessageAnswer defaultAnswer = MessageAnswer::Ok;
    };

    QList<Message> messages;
    QList<Message> questions;
    QMap<int, QString> status;  // last text of each panel
    QStringList statusHistory;  // "panel:text" in the order they were set
    QString connectionPicture;
    QQueue<MessageAnswer> answers;  // scripted answers; Ok/Yes when empty
    int beeps = 0;
    int busyDepth = 0;
    int lastProgress = -1;
    int lastProgressMaximum = -1;

    void showMessage(const QString& text, const QString& title, MessageIcon icon) override;
    MessageAnswer ask(const QString& text, const QString& title, MessageButtons buttons,
                      MessageIcon icon, MessageAnswer defaultAnswer) override;
    void setStatus(int panel, const QString& text) override;
    void setConnectionPicture(const QString& key) override { connectionPicture = key; }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void setProgress(int value, int maximum) override;
    void beep() override { ++beeps; }
    void pumpEvents(int maxWaitMs) override;

    void clear();
};
