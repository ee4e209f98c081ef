#pragma once

#include <QDialog>
#include <QHash>

#include <array>
#include <functional>
#include <optional>

#include "settings/MainSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
struct Session;

// "Analyzer main settings": views and edits the settings record and sends it
// back field by field. The contrast slider and the battery "Save" write at once.
class frmParameters : public QDialog {
    Q_OBJECT

  public:
    explicit frmParameters(Session& session, QWidget* parent = nullptr);

    // Asks for the access code; tests replace it.
    std::function<std::optional<QString>()> askAccessCode;

    QLineEdit* edit(const QString& name) const { return edits_.value(name); }
    QCheckBox* check(const QString& name) const { return checks_.value(name); }
    QComboBox* averaging(int row) const { return ComboAvrTime_[row]; }
    QComboBox* printout(int i) const { return Combo2_[i]; }
    QRadioButton* coRange(int i) const { return Option2_[i]; }
    QRadioButton* calibration(int i) const { return Option1_[i]; }
    QComboBox* languages() const { return ComboVers_; }
    QComboBox* batteries() const { return cmbBatteryType_; }
    QSlider* slider() const { return Slider1_; }
    QGroupBox* group(const QString& name) const { return groups_.value(name); }
    QWidget* control(const QString& name) const;
    QLabel* averagingLabel(int row) const { return avrLabels_[row]; }

    void Send();
    void Defaults();
    void FactorDefaults();
    void SaveBattery();

  private:
    void buildControls();
    QGroupBox* buildFactors();
    QGroupBox* buildAveraging();
    QGroupBox* buildCalibrationAndPrintout();
    QGroupBox* buildBits();
    QGroupBox* buildNumbers();
    QGroupBox* buildPump();
    QGroupBox* buildCORange();
    QGroupBox* buildContrastAndSupply();
    QGroupBox* buildSensors();
    QGroupBox* newGroup(const QString& name, const QString& caption);
    QCheckBox* newCheck(const QString& name, const QString& caption, QWidget* parent);
    QLineEdit* newEdit(const QString& name, QWidget* parent);

    void applyLayout();
    void applyTexts();
    void fill();
    void showForm(const MainSettingsForm& form);
    MainSettingsForm formFromControls() const;
    void showSensors();
    void onSlider(int value);
    void onContrastText(const QString& text);
    void onCORange(int i);
    void onOnorm(bool ticked);
    void warnRangeChange();

    Session& session_;
    SettingsInstrument instrument_;
    MainSettingsLayout layout_;
    MainSettingsForm shown_;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QCheckBox*> checks_;
    QHash<QString, QGroupBox*> groups_;
    std::array<QComboBox*, 11> ComboAvrTime_{};
    std::array<QLabel*, 11> avrLabels_{};
    std::array<QComboBox*, 3> Combo2_{};
    std::array<QRadioButton*, 3> Option1_{};
    std::array<QRadioButton*, 5> Option2_{};
    QComboBox* ComboVers_ = nullptr;
    QComboBox* cmbBatteryType_ = nullptr;
    QSlider* Slider1_ = nullptr;
    QLabel* Label27_ = nullptr;
    QLabel* lastFactorLabel_ = nullptr;
    std::array<QLabel*, 4> sensorRange_{};
    std::array<QLabel*, 4> sensorName_{};
    QHash<QString, QPushButton*> buttons_;
    bool settingContrast_ = false;
};
