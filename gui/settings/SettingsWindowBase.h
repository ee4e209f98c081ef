#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

#include <array>
#include <functional>
#include <optional>

#include "settings/MainSettings.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
struct Session;

// What both main settings windows share: the controls that hold the settings
// form by name, the averaging, calibration, printout, serial, language and
// contrast controls, the texts they have in common, and "Send" and "Default".
class SettingsWindowBase : public QDialog {
    Q_OBJECT

  public:
    // Asks for the access code; tests replace it.
    std::function<std::optional<QString>()> askAccessCode;

    QLineEdit* edit(const QString& name) const { return edits_.value(name); }
    QCheckBox* check(const QString& name) const { return checks_.value(name); }
    QComboBox* averaging(int row) const { return ComboAvrTime_.value(row); }
    QComboBox* printout(int i) const { return Combo2_[i]; }
    QRadioButton* calibration(int i) const { return Option1_[i]; }
    QComboBox* languages() const { return ComboVers_; }
    QSlider* slider() const { return Slider1_; }
    QLabel* serialPrefix() const { return Label27_; }
    QGroupBox* group(const QString& name) const { return groups_.value(name); }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QWidget* control(const QString& name) const;

    // Checks, asks and writes what the controls hold, then reads it back.
    void Send();
    // Every default; the contrast on the way is written at once.
    void Defaults();

  protected:
    SettingsWindowBase(Session& session, const QString& name, QWidget* parent);

    QGroupBox* newGroup(const QString& name, const QString& caption);
    QCheckBox* newCheck(const QString& name, const QString& caption, QWidget* parent);
    QLineEdit* newEdit(const QString& name, QWidget* parent);
    QLabel* newLabel(const QString& name, const QString& caption, QWidget* parent);
    QPushButton* newButton(const QString& name, const QString& caption, QWidget* parent);
    // An averaging row of the grid: its caption, the list of seconds and "sec.".
    void addAveragingRow(QGridLayout* grid, int row, QLabel* caption);
    // The calibration options and the calibration lock under them.
    QGroupBox* buildCalibration(const QString& lockCaption);
    QGroupBox* buildPrintout(const QString& fastPrinterCaption);
    // A numbers row whose label is named after its box.
    void addEditRow(QFormLayout* form, const QString& name, const QString& caption,
                    QWidget* parent);
    // The serial number box behind the prefix the instrument puts before it.
    QHBoxLayout* newSerialRow(QWidget* parent);
    void addLanguageRow(QFormLayout* form, QWidget* parent);
    QSlider* newContrastSlider(QWidget* parent);
    // Adds "Send", "Default" and "Close" to the button row, wires them and
    // the contrast controls, and lays the window out.
    void finishLayout(QHBoxLayout* columns, QHBoxLayout* buttons);

    // The translation, or `current` where it is empty.
    QString textOr(const char* key, const QString& current) const;
    // A caption of the shared controls: the translation as it is, or kept
    // where it is empty if the window keeps its built-in captions.
    QString caption(const char* key, const QString& current) const;
    void retitleCheck(const char* name, const char* captionKey, const char* tooltipKey);
    void applySharedTexts();

    // Shows the record; again after each send.
    virtual void fill();
    void showForm(const MainSettingsForm& form);
    MainSettingsForm formFromControls() const;
    bool confirmed();
    // Reports a failed check on its control; true when there is none.
    bool accepted(const std::optional<FieldFailure>& failure);

    // The record as the window shows it.
    virtual MainSettingsForm formFromRecord(const QString& decimalSeparator) const = 0;
    // The controls of one window only.
    virtual void showExtras(const MainSettingsForm&) {}
    virtual void readExtras(MainSettingsForm&) const {}
    // The checks, questions and early writes before sending: gives the steps
    // to write, nothing where the send stops.
    virtual std::optional<SettingsWriteSteps> stepsToWrite(const MainSettingsForm& form) = 0;
    // Applies the defaults; gives the contrasts the slider writes on the way.
    virtual QList<int> applyDefaults(MainSettingsForm& form) const = 0;

    Session& session_;
    MainSettingsForm shown_;
    QHash<QString, QLineEdit*> edits_;
    QHash<QString, QCheckBox*> checks_;
    QHash<QString, QGroupBox*> groups_;
    QHash<QString, QPushButton*> buttons_;
    QList<QComboBox*> ComboAvrTime_;
    std::array<QComboBox*, 3> Combo2_{};
    std::array<QRadioButton*, 3> Option1_{};
    QComboBox* ComboVers_ = nullptr;
    QSlider* Slider1_ = nullptr;
    QLabel* Label27_ = nullptr;
    // The pressure meter keeps its built-in captions where a text is empty,
    // and stays disabled until the settings are read back after a write.
    bool keepsBuiltInCaptions_ = false;
    bool disabledUntilReread_ = false;

  private:
    void retitleGroups();
    void retitleAveraging();
    void writeAndReread(const SettingsWriteSteps& steps);
    void onSlider(int value);
    void onContrastText(const QString& text);

    bool settingContrast_ = false;
};
