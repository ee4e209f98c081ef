/*
 * Asks for an access code in a modal dialog with a masked line edit, an OK button that is the
 * default and a Cancel button. The caption and the cancel label come from the session texts, with
 * fallbacks when they are empty. AskAccessCode runs the dialog and returns the typed text, or
 * nothing when the dialog is not accepted.
 */
#include "controls/frmPassword.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/Session.h"

frmPassword::frmPassword(Session& session, QWidget* parent)
    : QDialog(parent), code_(new QLineEdit(this)) {
    setObjectName("frmPassword");
    const QString caption = session.Texts["TxtPas_001"];
    // An empty text gives a caption of asterisks, so the window is never left without a title.
    setWindowTitle(caption.isEmpty() ? "****" : caption);
    code_->setEchoMode(QLineEdit::Password);
    code_->setObjectName("txtPassword");
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    const QString cancel = session.Texts["TxtCol_003"];
    buttons->addButton(cancel.isEmpty() ? QStringLiteral("Cancel") : cancel,
                       QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(code_);
    layout->addWidget(buttons);
    setMinimumWidth(260);
}

QString frmPassword::typedCode() const {
    return code_->text();
}

// Closing or cancelling gives std::nullopt, while accepting an empty field gives an empty string.
std::optional<QString> frmPassword::AskAccessCode(Session& session, QWidget* parent) {
    frmPassword dialog(session, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.typedCode();
}
