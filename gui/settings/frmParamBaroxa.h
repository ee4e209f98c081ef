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

// "Analyzer main settings" of the differential-pressure meter: the subset of
// the settings record the meter has, sent back field by field. The contrast
// slider writes at once.
class frmParamBaroxa : public QDialog {
    Q_OBJECT

  public:
    explicit frmParamBaroxa(Session& session, QWidget* parent = nullptr);

    // Asks for the access code; tests replace it.
    std::function<std::optional<QString>()> askAccessCode;

    QLineEdit* edit(const QString& name) const { return edits_.value(name); }
    QCheckBox* check(const QString& name) const { return checks_.value(name); }
    QComboBox* averaging(int row) const { return ComboAvrTime_[row]; }
    QComboBox* printout(int i) const { return Combo2_[i]; }
    QRadioButton* calibration(int i) const { return Option1_[i]; }
    QRadioButton* battery(int i) const { return Option2_[i]; }
    QComboBox* languages() const { return ComboVers_; }
    QSlider* slider() const { return Slider1_; }
    QLabel* serialPrefix() const { return Label27_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }

    void Send();
    void Defaults();

  private:
    QGroupBox* newGroup(const QString& name, const QString& caption);
    QCheckBox* newCheck(const QString& name, QWidget* parent);
    QLineEdit* newEdit(const QString& name, QWidget* parent);
    QLabel* newLabel(const QString& name, const QString& caption, QWidget* parent);
    QGroupBox* buildAveraging();
    QGroupBox* buildCalibration();
    QGroupBox* buildPrintout();
    QGroupBox* buildBits();
    QGroupBox* buildBattery();
    QGroupBox* buildNumbers();
    QGroupBox* buildContrast();
    void buildControls();
    void applyTexts();
    void fill();
    void showForm(const MainSettingsForm& form);
    MainSettingsForm formFromControls() const;
    void onSlider(int value);
    void onContrastText(const QString& text);

    Session& session_;
    MainSettingsForm shown_;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QCheckBox*> checks_;
    QHash<QString, QGroupBox*> groups_;
    QHash<QString, QPushButton*> buttons_;
    std::array<QComboBox*, 8> ComboAvrTime_{};
    std::array<QComboBox*, 3> Combo2_{};
    std::array<QRadioButton*, 3> Option1_{};
    std::array<QRadioButton*, 4> Option2_{};
    QComboBox* ComboVers_ = nullptr;
    QSlider* Slider1_ = nullptr;
    QLabel* Label27_ = nullptr;
    bool settingContrast_ = false;
};
