#pragma once

#include <QDialog>
#include <QMap>
#include <QMultiMap>

#include <array>
#include <functional>
#include <optional>

#include "calibration/Calibration.h"
#include "calibration/LivePoller.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
struct Session;

// What both calibration windows share: the boxes by record name, the live
// reading, zeroing, catching, defaults, reading and sending.
class CalibrationWindow : public QDialog {
    Q_OBJECT

  public:
    CalibrationWindow(Session& session, int channels, QWidget* parent);

    // Asks for the access code; tests replace it.
    std::function<std::optional<QString>()> askAccessCode;

    QLineEdit* box(const QString& field) const { return boxes_.value(field); }
    QLineEdit* liveBox(int channel) const { return Text1_[channel]; }
    QPushButton* zeroButton(int channel) const { return Command1_[channel]; }
    QPushButton* catchButton(int index) const { return CmdCatch_.value(index); }
    QPushButton* liveButton() const { return Command2_; }
    QPushButton* sendButton() const { return OKButton_; }
    QPushButton* defaultButton() const { return Command7_; }
    QPushButton* readButton() const { return Command6_; }
    bool liveOn() const { return poller_.active(); }

    void WypelnijKalibracje();
    void ToggleLive();
    void Tick();
    void Zero(int channel);
    void Catch(int index);
    void Default();
    void ReadFromAnalyzer();
    void Send();

  protected:
    struct Row {
        QString label;
        QString refField;  // empty: no reference box
        QString unit;
        QString sigField;
        int catchIndex = -1;
    };
    QGroupBox* addGroup(const char* key, const char* fallback, const QList<Row>& rows);
    QGroupBox* buildZeroGroup(const QStringList& labels);
    void buildButtons(QVBoxLayout* column);
    QString text(const char* key, const char* fallback) const;
    void setLive(bool on);
    LiveTick readLive();
    virtual void applyLiveState(bool on) = 0;
    // The live channel and the signal box a "Catch" button copies; nothing
    // where the button does nothing.
    virtual std::optional<std::pair<int, QString>> catchSource(int index) const = 0;
    virtual void zeroWriteFailed() = 0;
    virtual bool restartAfterZeroReadFailed() const = 0;
    CalibrationForm form() const;
    bool visibleField(const QString& field) const;
    QString fieldCaption(QLineEdit* box) const;
    void reportInvalid(const QString& field);

    Session& session_;
    CalibrationContext context_;
    int channels_;
    QMap<QString, QLineEdit*> boxes_;
    QMultiMap<QString, QWidget*> rowWidgets_;  // every widget of a row, by its reference or signal
    QList<QLineEdit*> txtZero_;
    QList<QLineEdit*> Text1_;
    QList<QPushButton*> Command1_;
    QMap<int, QPushButton*> CmdCatch_;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command6_ = nullptr;
    QPushButton* Command7_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
    LivePoller poller_;
    std::array<int, kAdcChannels> live_{};
    bool haveLive_ = false;
    int lastZeroLive_ = 0;
};
