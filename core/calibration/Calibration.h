#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "calibration/CalibrationForm.h"

struct Session;

CalibrationContext CalibrationContextOf(const Session& session);

// Reads the calibration of the connected instrument into the session's
// CalibrationData. False for an instrument of no known family or when a read
// got no reply (already reported as a link failure).
bool ReadCalibration(Session& session);

struct CalibrationWriteOutcome {
    bool ok = true;
    QString failedBlock;  // empty when a read or the restart failed
};
// The analyzer's send of `values`, and the pressure meter's.
CalibrationWriteOutcome WriteCalibration(Session& session, const CalibrationRecord& values);
CalibrationWriteOutcome WritePressureMeterCalibration(Session& session,
                                                      const CalibrationRecord& values);

enum class ZeroWrite { Written, Failed, ReadFailed };
// Writes the session's AdcZero: the block at 0 and, for the families that keep
// more channels, the block at 1056 over what it holds.
ZeroWrite WriteAdcZeroes(Session& session);

enum class ResHiWrite { Done, ReadFailed, WriteFailed };
ResHiWrite WriteResHi(Session& session, const ResHiCalculation& calculation);

// Up to three restarts until the instrument acknowledges.
bool RestartUntilAck(Session& session);

// The calibration windows' message for a write that did not go through,
// naming the block when one was refused.
void ShowCalibrationWriteFailed(Session& session, const QString& failedBlock = {});

// One live read of area 27: the signals, or nothing when the reply was short;
// `skipped` when another command was outstanding and nothing was sent.
struct LiveRead {
    std::optional<std::array<int, kAdcChannels>> signals;
    bool skipped = false;
};
LiveRead ReadLiveSignals(Session& session);

// The whole "Send to analyzer": access, question, checks (`visible` says
// which boxes are shown; `failed` gets the first failing field, which the
// caller names to the user as only it knows the box's caption), write and
// re-read.
enum class SendResult { NotAllowed, Declined, Invalid, WriteFailed, Written, WrittenNotReread };
SendResult SendCalibration(Session& session, const CalibrationForm& form,
                           const std::function<bool(const QString&)>& visible,
                           const std::function<std::optional<QString>()>& askCode,
                           QString* failed = nullptr);
