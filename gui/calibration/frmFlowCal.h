#pragma once

#include <QDialog>

#include <optional>

#include "calibration/LivePoller.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct Session;

// Flow calibration: the pump is held at a chosen level while the window is
// open, and FlowRefSig is taken from the live PressX signal by one of two
// methods (flow meter, or volume meter and stopwatch).
class frmFlowCal : public QDialog {
    Q_OBJECT

  public:
    explicit frmFlowCal(Session& session, QWidget* parent = nullptr);
    ~frmFlowCal() override;

    QLineEdit* Text1() const { return Text1_; }  // pump level
    QSpinBox* UpDown1() const { return UpDown1_; }
    QLineEdit* Text2() const { return Text2_; }  // live PressX
    QLineEdit* Text3() const { return Text3_; }  // AdcZero [9]
    QLineEdit* Text4() const { return Text4_; }  // FlowRefSig
    QLineEdit* Text5() const { return Text5_; }  // seconds per litre
    QLineEdit* Text7() const { return Text7_; }  // flow, l/h
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }
    QPushButton* Command3() const { return Command3_; }
    QPushButton* Command4() const { return Command4_; }
    quint8 PumpLevel() const { return PumpLevel_; }
    bool liveOn() const { return poller_.active(); }

    void Tick();
    void Zero();
    void CalibrateWithFlowMeter();
    void CalibrateWithVolumeMeter();

    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* buildFlowMeterGroup();
    QGroupBox* buildVolumeMeterGroup();
    QString text(const char* key, const char* fallback) const;
    void levelTextChanged(const QString& text);
    void upDownChanged(int value);
    void timeChanged(const QString& text);
    void sendLevelOnOpen();
    LiveTick readLive();
    std::optional<int> liveValue();
    void storeReference(int value);
    // Hands the pump back to the instrument once, however the window ends.
    void endPump(bool report);

    Session& session_;
    QLineEdit* Text1_ = nullptr;
    QSpinBox* UpDown1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLineEdit* Text3_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QLineEdit* Text5_ = nullptr;
    QLineEdit* Text7_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPushButton* Command4_ = nullptr;
    LivePoller poller_;
    quint8 PumpLevel_ = 0;
    int lastValidLevel_ = 0;
    int lastZeroLive_ = 0;
    bool pumpEnded_ = false;
    QWidget* watchedWindow_ = nullptr;
};
