#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "reports/ColumnChooser.h"

class QCheckBox;
class QPushButton;
struct Session;

// Shows and hides the columns of another window's grid (customers, fuels).
// The widths are those of the grid's settings section ("CustomerColWidth",
// "FuelColWidth") unless the caller passes the grid's current ones; OK stores
// them there, Cancel leaves everything as it was.
class frmColumns : public QDialog {
    Q_OBJECT

  public:
    // captions: the headers of grid columns 1, 2, ...; widths in twips.
    frmColumns(Session& session, const QString& section, const QStringList& captions,
               QList<int> widths = {}, QWidget* parent = nullptr);

    // After the dialog: per grid column, shown or hidden, and its width (0 hidden).
    QList<bool> visibility() const { return choice_.visibility(); }
    QList<int> widths() const { return choice_.widths(); }

    QCheckBox* box(int i) const { return boxes_.value(i); }
    QPushButton* button(const QString& objectName) const;

  private:
    QWidget* buildBoxes(const QStringList& captions);
    QWidget* buildButtons();
    void refresh();
    void accept() override;
    void reject() override;

    Session& session_;
    GridColumnChoice choice_;
    QList<QCheckBox*> boxes_;
};
