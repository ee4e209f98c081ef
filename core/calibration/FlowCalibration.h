#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "calibration/Calibration.h"
#include "calibration/CalibrationCodecs.h"

struct Session;

constexpr quint16 kFlowRefAddress = 1082;
constexpr int kPressXChannel = 9;

// The flow for the seconds one litre takes, in l/h rounded to one decimal;
// nothing for a time of 0 or less, or one that is no number.
std::optional<double> FlowForTime(const QString& seconds, const QString& decimalSeparator = ".");
// What PressX would show at 100 l/h when it shows `live` at `flow`: the
// pressure grows with the square of the flow, and the sign is always negative.
int ProposedFlowRefSig(int live, double flow);

// The pump level box: an empty box is level 0.
enum class PumpLevelVerdict { Ok, OutOfRange, NotNumber };
struct PumpLevelInput {
    PumpLevelVerdict verdict = PumpLevelVerdict::Ok;
    int level = 0;
};
PumpLevelInput ParsePumpLevel(const QString& text);

// A live value typed or shown as a whole number; nothing otherwise.
std::optional<int> ParseLiveValue(const QString& text);

// FlowRefSig over the 16 bytes read at 1082.
CalibrationBlock FlowRefBlock(int flowRefSig, const QByteArray& read);

// The instrument's pump level from its identification; nothing without reply.
std::optional<quint8> ReadPumpLevel(Session& session);
// Sets the pump to a level, or hands it back to the instrument; up to three
// tries, true at the first acknowledgement.
bool SetPumpLevel(Session& session, quint8 level);
bool EndPumpControl(Session& session, quint8 level);

// Area 27 in full (both blocks), whatever the family.
LiveRead ReadAllLiveSignals(Session& session);

// AdcZero [8..10] over the block at 1056.
ZeroWrite WriteFlowZero(Session& session);

// Stores FlowRefSig and restarts the instrument, with the messages. On
// success the calibration has been read again.
enum class FlowRefResult { ReadFailed, Failed, Written };
FlowRefResult WriteFlowReference(Session& session, int value);
