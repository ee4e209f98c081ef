#pragma once

#include <QDialog>
#include <QHash>
#include <QImage>

#include "live/LivePolling.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QTimer;
struct Session;

// "Remote control": the instrument's front panel with its display mirrored
// and its keys clickable. All traffic happens in the timer's tick, so key
// presses and display reads never overlap.
class frmKeyboard : public QDialog {
    Q_OBJECT

  public:
    explicit frmKeyboard(Session& session, QWidget* parent = nullptr);
    ~frmKeyboard() override;

    // One timer tick; public so tests run it without waiting.
    void tick();
    void pressKey(quint8 code) { state_.key.press(code); }
    // Saves the display as shown; the file name, empty on failure (after a message).
    QString Capture();
    void setForeground(const QColor& colour);
    void setBackground(const QColor& colour);

    QAbstractButton* keyArea(quint8 code) const { return keyAreas_.value(code); }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QLabel* display() const { return picDisplay_; }
    const QImage& shownImage() const { return shown_; }
    QTimer* timer() const { return Timer1_; }

    // Every way of closing stops the polling and keeps the colours.
    void done(int result) override;

  private:
    void buildPanel();
    void applyTexts();
    void DrawInstrumentDisplay();
    void showColourMenu(const QPoint& at);
    void finish();
    QString text(const char* key, const char* fallback) const;

    Session& session_;
    KeypadState state_;
    QTimer* Timer1_ = nullptr;
    QLabel* panel_ = nullptr;
    QLabel* picDisplay_ = nullptr;
    QImage shown_;
    QHash<quint8, QAbstractButton*> keyAreas_;
    QHash<QString, QPushButton*> buttons_;
    bool inTick_ = false;
    bool finished_ = false;
};
