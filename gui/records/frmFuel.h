#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "controls/Captions.h"
#include "controls/ColumnWidths.h"
#include "controls/Retranslatable.h"
#include "records/FuelCodecs.h"

class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct Session;

// The fuels window: the Fuels table in a grid, the selected fuel's values
// for editing, and the instrument's four user-fuel slots.
class frmFuel : public QWidget, public Retranslatable {
    Q_OBJECT

  public:
    explicit frmFuel(Session& session, QWidget* parent = nullptr);
    // Checks the database first; null when the window cannot open.
    static frmFuel* Open(Session& session);

    QTableWidget* grid() const { return grid_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }
    QCheckBox* gaseousBox() const { return gaseous_; }
    QCheckBox* fixedO2refBox() const { return fixedO2ref_; }
    QGroupBox* slotPanel() const { return slotPanel_; }
    QLineEdit* slotNumber(int slot) const { return slotNumbers_.value(slot); }
    bool editing() const { return editing_; }

    // Reloads the grid from the table (after the merge of the slots when
    // they were read) and selects the row of the fuel number.
    void Refresh(int selectNumber = -1);
    void ReadFromAnalyzer();
    void SendToAnalyzer();
    void ChangeSlot(int slot);
    // Edit, or save when editing.
    void EditOrSave();
    void AddNewFuel();
    void DeleteSelected();
    void ImportEntries(const QList<FuelRecord>& entries);
    int selectedNumber() const;
    void retranslate() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* buildEditor();
    QWidget* buildSlots();
    QWidget* buildButtons();
    void fillGrid(int selectNumber);
    void setHeaders(const QStringList& columns);
    void fillSlots();
    void showSelected();
    void setEditing(bool on);
    bool saveEdited();
    void chooseColumns();
    void import();
    void applyWidths();
    QList<int> widthsInTwips() const;

    Session& session_;
    QTableWidget* grid_;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QPushButton*> buttons_;
    QCheckBox* gaseous_ = nullptr;
    QCheckBox* fixedO2ref_ = nullptr;
    QLabel* hvUnit_ = nullptr;
    QGroupBox* slotPanel_ = nullptr;
    QList<QLineEdit*> slotNumbers_;
    QList<QLineEdit*> slotNames_;
    Captions captions_;
    ColumnWidths widths_;
    bool editing_ = false;
    int editedNumber_ = -1;
};
