#pragma once

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct Session;

// The memory inspector: 128 bytes of any area from any address, in
// hexadecimal or decimal. It writes nothing to the instrument.
class frmRaportROM : public QDialog {
    Q_OBJECT

  public:
    explicit frmRaportROM(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return MSFlexGrid1_; }
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QLabel* info() const { return lblInfo_; }
    bool HexMode() const { return HexMode_; }

    void ReadMemory();
    void SwitchHexDec();
    void CopyToClipboard();

    // Where the copy of the bytes read goes: "ooo" in the data folder, never
    // the working folder, which may be anywhere the program was started from.
    QString copyPath;

  private:
    void buildGrid();
    void clearCells();

    Session& session_;
    bool HexMode_ = true;
    QTableWidget* MSFlexGrid1_ = nullptr;
    QLabel* lblInfo_ = nullptr;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QPushButton*> buttons_;
};
