#pragma once

#include <QDialog>
#include <QHash>

#include "settings/WorkingTime.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct Session;

// "Working time counters": the instrument's total working time and its last
// ten sessions, with the service technician's clear buttons.
class frmTotalTime : public QDialog {
    Q_OBJECT

  public:
    explicit frmTotalTime(Session& session, QWidget* parent = nullptr);

    QLineEdit* total() const { return txtTotal_; }
    QListWidget* sessions() const { return List1_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }

    void Refresh();
    void Clear(CounterClear which);

  private:
    void applyTexts();

    Session& session_;
    QLineEdit* txtTotal_ = nullptr;
    QListWidget* List1_ = nullptr;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QPushButton*> buttons_;
};
