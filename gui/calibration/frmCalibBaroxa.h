/*
 * Declares the eight-channel pressure meter window that supplies the layout, live-state, catch and
 * zero-failure hooks of CalibrationWindow.
 */
#pragma once

#include "calibration/CalibrationWindow.h"

// The pressure meter's calibration window.
class frmCalibBaroxa : public CalibrationWindow {
    Q_OBJECT

  public:
    explicit frmCalibBaroxa(Session& session, QWidget* parent = nullptr);

  private:
    void applyLiveState(bool on) override;
    std::optional<std::pair<int, QString>> catchSource(int index) const override;
    void zeroWriteFailed() override;
    // Returning false means that when the re-read after a zero write fails, Zero leaves the live
    // reading stopped.
    bool restartAfterZeroReadFailed() const override { return false; }
};
