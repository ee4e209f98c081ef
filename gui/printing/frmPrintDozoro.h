/*
 * Declares the customer-card print dialog. It exposes its widgets through getters and its command
 * slots as public methods, so the dialog can be driven without clicking. Widget pointers are set
 * while the constructor builds the window and are valid from then until the dialog is destroyed.
 */
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "printing/DozoroPrint.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct Session;

// A customer's card on the instrument's printer ("Drukuj"): which elements,
// in which form, with which separators, a preview of the lines, and print.
class frmPrintDozoro : public QDialog {
    Q_OBJECT

  public:
    frmPrintDozoro(Session& session, int customerNo, QWidget* parent = nullptr);

    // Opens the window modally for the customer, as the customer card's
    // print button does.
    static void OpenForCustomer(Session& session, int customerNo, QWidget* parent = nullptr);

    const QStringList& lines() const { return lines_; }
    DozoroOptions options() const;
    // k must lie in 0 to kDozoroElements - 1; the index is not checked.
    QCheckBox* elementBox(int k) const { return Check1_[k]; }
    QCheckBox* columnBox(int k) const { return Check2_[k]; }
    QCheckBox* separatorBox(int i) const { return chkOdstep_[i]; }
    QCheckBox* identifierBox() const { return chkIdentyfikator_; }
    QCheckBox* commentBox() const { return chkComment_; }
    QComboBox* separatorList() const { return Combo1_; }
    QLineEdit* spacingBox() const { return TxtOdstep_; }
    QPlainTextEdit* commentText() const { return txtKoment_; }
    QPushButton* button(const QString& name) const;
    // i must be below kDozoroShownLines, the number of preview labels created.
    QLabel* previewLine(int i) const { return preview_[i]; }

    void setOptions(const DozoroOptions& options);
    void cmdPrint();
    void cmdOdstep();
    void cmdOdstepAll();
    void cmdDefault();

  protected:
    void done(int result) override;

  private:
    QWidget* buildElements();
    QWidget* buildSeparators();
    QWidget* buildComment();
    QWidget* buildPreview();
    QWidget* buildButtons();
    void commentChanged();
    void rebuild();
    QString T(const char* key) const;

    Session& session_;
    DozoroCard card_;
    QStringList labels_;
    QStringList lines_;
    QStringList comment_;
    // These arrays hold no pointers until buildElements fills every entry.
    QCheckBox* Check1_[kDozoroElements];
    QCheckBox* Check2_[kDozoroElements];
    // Separator boxes and their marker labels share the index 0 to 3.
    QCheckBox* chkOdstep_[4];
    QLabel* markers_[4];
    QCheckBox* chkIdentyfikator_;
    QCheckBox* chkComment_;
    QComboBox* Combo1_;
    QLineEdit* TxtOdstep_;
    QPlainTextEdit* txtKoment_;
    QLabel* header_[2];
    QList<QLabel*> preview_;
    QList<QPushButton*> buttons_;
    // Starts true, so no rebuild runs before setOptions completes in the constructor.
    bool building_ = true;
};
