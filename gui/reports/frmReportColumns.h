#pragma once

#include <QDialog>
#include <QList>

#include "reports/ColumnChooser.h"
#include "reports/ReportColumns.h"

class QCheckBox;
class QGridLayout;
class QPushButton;
struct Session;

// Chooses which report columns the browser and the print preview show; edits
// the catalogue it is given, on OK only.
class frmReportColumns : public QDialog {
    Q_OBJECT

  public:
    frmReportColumns(Session& session, QList<ReportColumnDef>& columns, QWidget* parent = nullptr);

    // Lines the open print preview has room for; -1 when none is open.
    void setAvailableLines(int lines);

    // Box i of the dialog's 75 (nullptr when it stands for no column).
    QCheckBox* box(int i) const;
    QCheckBox* boxFor(const QString& name) const;
    QPushButton* button(const QString& objectName) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildBoxes();
    QWidget* buildSetButtons();
    QWidget* buildButtons();
    void addSetButton(QGridLayout* grid, const QString& name, const QString& text,
                      ReportColumnSet set);
    void refresh();
    void accept() override;

    Session& session_;
    QList<ReportColumnDef>& columns_;
    ReportColumnChoice choice_;
    QList<int> entryOfBox_;
    QList<QCheckBox*> boxes_;
    int availableLines_ = -1;
};
