#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "controls/Captions.h"
#include "controls/ColumnWidths.h"
#include "controls/Retranslatable.h"
#include "records/CustomerSlots.h"

class CustomerGridModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
struct Session;

// The customers window: every row of Boilers, the selected customer's
// details, and the instrument's ten customer slots.
class frmKlientBaza : public QWidget, public Retranslatable {
    Q_OBJECT

  public:
    explicit frmKlientBaza(Session& session, QWidget* parent = nullptr);

    // False when the database could not be opened; the window then closes.
    bool opened() const { return opened_; }
    QTableView* grid() const { return grid_; }
    CustomerGridModel* model() const { return model_; }
    QGroupBox* slotPanel() const { return frmClientInfo_; }
    QLineEdit* slotBox(int k) const { return txtClientNumber_.value(k); }
    QPushButton* setButton(int k) const { return btnClientNumber_.value(k); }
    QPushButton* delButton(int k) const { return btnClientDel_.value(k); }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QLabel* detail(const QString& name) const { return details_.value(name); }
    const ClientSlotsType& clientSlots() const { return ClientSlots_; }
    // Grid position of the current row; -1 when none.
    int currentRow() const;

    void ReadClientInfo();
    void ReloadClientInfo();
    void UpdateSlotButtons();
    // Rereads the table and selects the row with that key (or the first row).
    void refill(qint64 selectKey = 0);
    // Selects the grid rows first..last (in either order), as a mouse drag does.
    void selectRows(int from, int to);
    void deleteRecords();
    void addCustomer();
    void editCurrent();
    void setSlot(int k);
    void deleteSlot(int k);
    void deleteAllSlots();
    void showColumns();
    void retranslate() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildControls();
    QWidget* buildDetails();
    QGroupBox* buildSlotPanel();
    QWidget* buildButtons();
    void applyWidths(const QList<int>& widths);
    void writeHeaders();
    void showDetails();
    // Opens the card on the current row, or on a new one.
    void runCard(bool newCustomer);

    Session& session_;
    CustomerGridModel* model_;
    QTableView* grid_;
    QGroupBox* frmClientInfo_ = nullptr;
    QList<QLineEdit*> txtClientNumber_;
    QList<QPushButton*> btnClientNumber_;
    QList<QPushButton*> btnClientDel_;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, QLabel*> details_;
    ClientSlotsType ClientSlots_;
    Captions captions_;
    ColumnWidths widths_;
    bool opened_ = false;
};
