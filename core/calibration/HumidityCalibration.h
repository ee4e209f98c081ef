#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

#include "calibration/CalibrationCodecs.h"

struct Session;

constexpr quint16 kHumidityAddress = 54;

// The humidity window's boxes: "Rh1Ref", "Rh2Ref" (%rH), "Rh1RefSig", "Rh2RefSig".
using HumidityForm = QMap<QString, QString>;
HumidityForm HumidityFormFromData(const CalibrationRecord& d);
// The standard calibration: 20 and 60 %rH at signals 200 and 600.
HumidityForm StandardHumidityForm();

// The window's own range check: a hidden box passes, text that is no number fails.
bool SprawdzTextBox(const QString& text, double min, double max, bool visible = true,
                    const QString& decimalSeparator = ".");
// A field that fails the checks of "Save", with the bounds it must keep: the
// second point may not lie below the first.
struct HumidityFault {
    QString field;
    double min = 0;
    double max = 0;
};
// Every check of "Save", in order; the first failure.
std::optional<HumidityFault> FindHumidityFault(const HumidityForm& form,
                                               const QString& decimalSeparator = ".");
// True when every check passes.
bool CheckHumidityForm(const HumidityForm& form, const QString& decimalSeparator = ".");

struct HumidityValues {
    int Rh1Ref = 0;
    int Rh2Ref = 0;
    int Rh1RefSig = 0;
    int Rh2RefSig = 0;
};
std::optional<HumidityValues> HumidityFromForm(const HumidityForm& form,
                                               const QString& decimalSeparator = ".");
// The block at 54 over the 16 bytes read there.
CalibrationBlock HumidityBlock(const HumidityValues& v, const QByteArray& read);

bool WriteHumidityCalibration(Session& session, const HumidityForm& form);

// The write with its messages and the read that follows a success.
enum class HumiditySaveResult { Failed, Written, WrittenNotReread };
HumiditySaveResult SaveHumidityCalibration(Session& session, const HumidityForm& form);
