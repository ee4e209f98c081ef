#pragma once

#include <QDialog>
#include <QList>

#include "records/FuelCodecs.h"

class QTableWidget;
struct Session;

// The entries of a fuel update file, each marked for import at first; a
// click on a row toggles its mark.
class frmDiaFuelUpd : public QDialog {
    Q_OBJECT

  public:
    frmDiaFuelUpd(Session& session, QList<FuelRecord> entries, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    // The marked entries, in file order.
    QList<FuelRecord> marked() const;
    void toggle(int row);

  private:
    QList<FuelRecord> entries_;
    QList<bool> marks_;
    QTableWidget* grid_;
};
