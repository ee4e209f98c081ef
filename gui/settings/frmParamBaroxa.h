#pragma once

#include <array>

#include "settings/SettingsWindowBase.h"

class QGroupBox;
class QRadioButton;
struct Session;

// "Analyzer main settings" of the differential-pressure meter: the subset of
// the settings record the meter has, sent back field by field. The contrast
// slider writes at once.
class frmParamBaroxa : public SettingsWindowBase {
    Q_OBJECT

  public:
    explicit frmParamBaroxa(Session& session, QWidget* parent = nullptr);

    QRadioButton* battery(int i) const { return Option2_[i]; }

  private:
    QGroupBox* buildAveraging();
    QGroupBox* buildBits();
    QGroupBox* buildBattery();
    QGroupBox* buildNumbers();
    QGroupBox* buildContrast();
    void buildControls();
    void applyTexts();
    MainSettingsForm formFromRecord(const QString& decimalSeparator) const override;
    void showExtras(const MainSettingsForm& form) override;
    void readExtras(MainSettingsForm& form) const override;
    std::optional<SettingsWriteSteps> stepsToWrite(const MainSettingsForm& form) override;
    QList<int> applyDefaults(MainSettingsForm& form) const override;

    std::array<QRadioButton*, 4> Option2_{};
};
