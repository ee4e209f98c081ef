/*
 * Declares the analyzers' calibration window on top of CalibrationWindow, supplying its own
 * live-state handling, catch sources per index and reaction to a failed zero write, and answering
 * false when asked whether to restart after a failed zero read.
 */
#pragma once

#include "calibration/CalibrationWindow.h"

// "QB-70 calibration data": the analyzers' calibration window.
class frmCalibration : public CalibrationWindow {
    Q_OBJECT

  public:
    explicit frmCalibration(Session& session, QWidget* parent = nullptr);

    QPushButton* resHiButton() const { return btnCalPressResHi_; }
    QGroupBox* gasGroup() const { return gasGroup_; }
    void CalculatePressResHi();

  private:
    void applyLiveState(bool on) override;
    std::optional<std::pair<int, QString>> catchSource(int index) const override;
    void zeroWriteFailed() override;
    bool restartAfterZeroReadFailed() const override { return false; }
    QStringList channelLabels() const;

    QGroupBox* gasGroup_ = nullptr;
    QGroupBox* rhGroup_ = nullptr;
    QPushButton* btnCalPressResHi_ = nullptr;
};
