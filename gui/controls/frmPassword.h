#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
struct Session;

// Asks for the service access code.
class frmPassword : public QDialog {
    Q_OBJECT

  public:
    frmPassword(Session& session, QWidget* parent = nullptr);
    QString typedCode() const;
    QLineEdit* codeEdit() const { return code_; }

    // Shows the dialog; the typed code, or nothing when it was cancelled.
    static std::optional<QString> AskAccessCode(Session& session, QWidget* parent);

  private:
    QLineEdit* code_;
};
