/*
 * Declares a dialog that holds the session by reference, a set of line edits and buttons, and a
 * live poller. Public accessors hand out the widgets, and liveOn reports the poller's state.
 * Private helpers exchange values with HumidityForm, LiveTick and HumidityFault values.
 */
#pragma once

#include <QDialog>

#include "calibration/HumidityCalibration.h"
#include "calibration/LivePoller.h"

class QLineEdit;
class QPushButton;
struct Session;

// Two-point calibration of the pressure meter's relative-humidity channel.
class frmHumiCal : public QDialog {
    Q_OBJECT

  public:
    explicit frmHumiCal(Session& session, QWidget* parent = nullptr);

    QLineEdit* txtHumRef1() const { return txtHumRef1_; }
    QLineEdit* txtHumRef2() const { return txtHumRef2_; }
    QLineEdit* txtHumRefSig1() const { return txtHumRefSig1_; }
    QLineEdit* txtHumRefSig2() const { return txtHumRefSig2_; }
    QLineEdit* txtSignal() const { return txtSignal_; }
    QPushButton* Catch1() const { return Catch1_; }
    QPushButton* Catch2() const { return Catch2_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }
    QPushButton* Command3() const { return Command3_; }
    // This is true only while the poller reports itself active.
    bool liveOn() const { return poller_.active(); }

    void Fill();
    void Tick();
    void Catch(QLineEdit* signalBox);
    void Save();
    void StandardCalibration();

  private:
    QString text(const char* key, const char* fallback) const;
    HumidityForm form() const;
    LiveTick readLive();
    void setForm(const HumidityForm& form);
    void write();
    void reportFault(const HumidityFault& fault);

    // The session is held by reference, so it must outlive the dialog.
    Session& session_;
    // Every widget pointer starts as null, and its accessor returns null until the pointer is
    // assigned.
    QLineEdit* txtHumRef1_ = nullptr;
    QLineEdit* txtHumRef2_ = nullptr;
    QLineEdit* txtHumRefSig1_ = nullptr;
    QLineEdit* txtHumRefSig2_ = nullptr;
    QLineEdit* txtSignal_ = nullptr;
    QPushButton* Catch1_ = nullptr;
    QPushButton* Catch2_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    LivePoller poller_;
};
