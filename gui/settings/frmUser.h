#pragma once

#include <QDialog>
#include <QHash>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Session;

// "User Information": the service company's data kept in the settings file
// and printed on reports, and the operator's short name kept in the
// instrument.
class frmUser : public QDialog {
    Q_OBJECT

  public:
    explicit frmUser(Session& session, QWidget* parent = nullptr);

    QLineEdit* edit(const QString& name) const { return edits_.value(name); }
    QGroupBox* group(const QString& name) const { return groups_.value(name); }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }

    void Ok();

  private:
    void buildControls();
    void applyTexts();
    void fill();

    Session& session_;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QGroupBox*> groups_;
    QHash<QString, QPushButton*> buttons_;
};
