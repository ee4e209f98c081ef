#pragma once

#include <QDialog>

#include <array>

#include "settings/GasSensors.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
struct Session;

// "Gas sensors settings": what is fitted in each sensor slot and the ranges
// chosen for them, sent to the instrument on request.
class frmGasSensors : public QDialog {
    Q_OBJECT

  public:
    explicit frmGasSensors(Session& session, QWidget* parent = nullptr);

    // Asks for the access code; tests replace it.
    std::function<std::optional<QString>()> askAccessCode;

    struct Slot {
        QGroupBox* frame = nullptr;
        QComboBox* cboTyp = nullptr;
        QLineEdit* Text2 = nullptr;  // full gas name
        QLineEdit* Text1 = nullptr;  // serial number
        QSpinBox* txtMonth = nullptr;
        QSpinBox* txtYear = nullptr;
        QLabel *sensMin = nullptr, *sensMax = nullptr, *sensUnitMin = nullptr,
               *sensUnitMax = nullptr, *nominal = nullptr, *overgas = nullptr, *rangeUnit = nullptr,
               *overgasUnit = nullptr;
        QLabel* Label24 = nullptr;  // resolution
        QLabel* Label21 = nullptr;  // resistor
        std::array<QRadioButton*, 5> ranges{};
    };
    const Slot& slot(int i) const { return slots_[i]; }
    QGroupBox* coGroup() const { return coGroup_; }
    QRadioButton* coOption(int i) const { return Option2_[i]; }
    QPushButton* sendButton() const { return OKButton_; }

    // Load: builds the lists and labels and fills the slots from the record.
    void LoadForm();
    void Send();

  private:
    void buildControls();
    QGroupBox* buildSlot(int i);
    void showSlotLabels(int i);
    void fillSlots();
    void onTypeChanged(int i);
    void onRangeClicked(int i, int option);
    void setCOVariant(int variant);
    GasSensorForm formFromControls() const;
    void showSendStop(const SensorSendResult& result);

    Session& session_;
    SensorTable table_;
    SettingsInstrument instrument_;
    GasSensorLayout layout_;
    std::array<Slot, 4> slots_;
    GasSensorForm filled_;
    std::array<std::pair<int, int>, 4> filledDates_{};  // month and year the spinners showed
    QGroupBox* coGroup_ = nullptr;
    std::array<QRadioButton*, 5> Option2_{};
    QPushButton* OKButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
    bool filling_ = false;
};
