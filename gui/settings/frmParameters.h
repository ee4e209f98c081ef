/*
 * Declares the main-settings window. It lays out its controls as a series of group boxes and plugs
 * into SettingsWindowBase through overrides. Those overrides fill the window, convert between the
 * record and a MainSettingsForm, and compute the write steps and the defaults. The public
 * accessors hand out single controls by index for outside use.
 */
#pragma once

#include <array>

#include "settings/SettingsWindowBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
struct Session;

// "Analyzer main settings": views and edits the settings record and sends it
// back field by field. The contrast slider and the battery "Save" write at once.
class frmParameters : public SettingsWindowBase {
    Q_OBJECT

  public:
    explicit frmParameters(Session& session, QWidget* parent = nullptr);

    // Option2_ holds five buttons and the index is not checked, so i must be 0 to 4.
    QRadioButton* coRange(int i) const { return Option2_[i]; }
    QComboBox* batteries() const { return cmbBatteryType_; }
    // row must be 0 to 10, since the eleven entries of avrLabels_ are returned without a bounds
    // check.
    QLabel* averagingLabel(int row) const { return avrLabels_[row]; }

    void FactorDefaults();
    void SaveBattery();

  private:
    void buildControls();
    QGroupBox* buildFactors();
    QGroupBox* buildAveraging();
    QGroupBox* buildCalibrationAndPrintout();
    QGroupBox* buildBits();
    QGroupBox* buildNumbers();
    QGroupBox* buildCORange();
    QGroupBox* buildContrastAndSupply();
    QGroupBox* buildSensors();

    void applyLayout();
    void applyTexts();
    void fill() override;
    MainSettingsForm formFromRecord(const QString& decimalSeparator) const override;
    void showExtras(const MainSettingsForm& form) override;
    void readExtras(MainSettingsForm& form) const override;
    std::optional<SettingsWriteSteps> stepsToWrite(const MainSettingsForm& form) override;
    QList<int> applyDefaults(MainSettingsForm& form) const override;
    void showSensors();
    void onCORange(int i);
    void onOnorm(bool ticked);
    void warnRangeChange();

    SettingsInstrument instrument_;
    MainSettingsLayout layout_;
    std::array<QLabel*, 11> avrLabels_{};
    std::array<QRadioButton*, 5> Option2_{};
    QComboBox* cmbBatteryType_ = nullptr;
    QLabel* lastFactorLabel_ = nullptr;
    // sensorRange_ and sensorName_ are parallel arrays of four labels, matched index for index.
    std::array<QLabel*, 4> sensorRange_{};
    std::array<QLabel*, 4> sensorName_{};
};
