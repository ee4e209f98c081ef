/*
 * Dialog asking for the service access code; typedCode returns the entry and codeEdit exposes the
 * field.
 */
#pragma once

#include <QDialog>

class QLineEdit;
struct Session;

// Asks for the service access code.
class frmPassword : public QDialog {
    Q_OBJECT

  public:
    frmPassword(Session& session, QWidget* parent = nullptr);
    QString typedCode() const;
    QLineEdit* codeEdit() const { return code_; }

  private:
    QLineEdit* code_;
};
