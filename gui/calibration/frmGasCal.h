#pragma once

#include <QDialog>
#include <QHash>

#include <array>
#include <functional>
#include <optional>

#include "calibration/GasCalibration.h"
#include "calibration/LivePoller.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Session;

// The calibration of the three toxic-gas sensors: one group per test gas,
// each catching all three sensors' signals while that gas is applied.
class frmGasCal : public QDialog {
    Q_OBJECT

  public:
    explicit frmGasCal(Session& session, QWidget* parent = nullptr);

    // Asks for the access code; tests replace it.
    std::function<std::optional<QString>()> askAccessCode;

    // Boxes by their control names ("txtRefCO", "txtDig_NO_CO", "txtSigSO2", ...).
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }
    QGroupBox* group(int gas) const { return groups_[gas]; }
    QLabel* liveLabel(int sensor) const { return liveLabels_[sensor]; }
    QPushButton* catchButton(int gas) const { return CmdCatch_[gas]; }
    QPushButton* liveButton() const { return Command1_; }
    QPushButton* sendButton() const { return OKButton_; }
    QPushButton* cancelButton() const { return CancelButton_; }
    bool liveOn() const { return poller_.active(); }

    void Fill();
    void Tick();
    void Catch(int gas);
    void ToggleLive();
    void Send();

  private:
    QGroupBox* buildGroup(int gas);
    void setLive(bool on);
    LiveTick readLive();
    void applyThirdSensor();
    void applyNames();
    QString text(const char* key, const char* fallback) const;
    GasCalibrationForm form() const;

    Session& session_;
    GasCalibrationRecord data_;
    bool thirdSensor_ = true;
    QHash<QString, QLineEdit*> boxes_;
    std::array<QGroupBox*, 3> groups_{};
    std::array<QPushButton*, 3> CmdCatch_{};
    std::array<QLabel*, 3> liveLabels_{};
    std::array<QList<QLabel*>, 3> sensorLabels_;  // labels naming sensor s
    QList<QWidget*> thirdColumn_;
    QPushButton* Command1_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
    LivePoller poller_;
};
