#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <optional>

#include "calibration/CalibrationCodecs.h"

struct Session;

// The toxic-gas calibration block: area 18 from 1024, 32 bytes.
constexpr quint16 kGasCalibrationAddress = 1024;
constexpr int kGasCalibrationSize = 32;
constexpr quint8 kSensorSignalArea = 28;

// References in stored units; GasDig[3 * g + s] is the signal of sensor s
// while gas g is applied (0 CO, 1 NO, 2 third sensor). Raw keeps the bytes
// no field owns.
struct GasCalibrationRecord {
    int GasRefCO = 0;
    int GasRefNO = 0;
    int GasRefTox = 0;
    std::array<int, 9> GasDig{};
    QByteArray Raw;
};

GasCalibrationRecord DecodeGasCalibration(const QByteArray& bytes);
// The two blocks of a write, at 1024 and 1040, over `read` (as read just before).
QList<CalibrationBlock> GasCalibrationBlocks(const GasCalibrationRecord& d, const QByteArray& read);

// How a reference is shown: stored × factor with that many decimals. Kept:
// the box is not filled, and a typed value is taken as whole stored units.
struct GasRefUnit {
    double factor = 1;
    int decimals = 0;
    bool kept = false;
};
// The unit of the reference of slot 1..3 of the sensors, by the range the
// slot's sensor has (newer firmware) or by the CO range index (older).
GasRefUnit GasRefUnitFor(int slot, const Instrument& instrument, int slotRangeCode,
                         int coRangeIndex);
GasRefUnit GasRefUnitFor(const Session& session, int slot);

// The window's boxes by name: "GasRefCO", "GasRefNO", "GasRefTox", "GasDig0".."GasDig8".
using GasCalibrationForm = QMap<QString, QString>;
QString GasRefKey(int slot);
QString GasDigKey(int index);
GasCalibrationForm GasFormFromData(const GasCalibrationRecord& d,
                                   const std::array<GasRefUnit, 3>& units);
// Nothing when a box holds no number.
std::optional<GasCalibrationRecord> GasDataFromForm(const GasCalibrationForm& form,
                                                    const GasCalibrationRecord& d,
                                                    const std::array<GasRefUnit, 3>& units,
                                                    const QString& decimalSeparator);

// The three sensors' signals from an area 28 reply; a sensor that does not
// answer gives nothing. No value at all when the reply is not 32 bytes.
using SensorSignals = std::array<std::optional<int>, 3>;
std::optional<SensorSignals> DecodeSensorSignals(const QByteArray& reply);

// The block as the instrument holds it; nothing when the read got no reply
// (already reported as a link failure).
std::optional<GasCalibrationRecord> ReadGasCalibration(Session& session);
// One live read of area 28; `skipped` when another command was outstanding.
struct SensorRead {
    std::optional<SensorSignals> signals;
    bool skipped = false;
};
SensorRead ReadSensorSignals(Session& session);

// False when a read got no reply, a box held no number (after the message)
// or a block was not written; `failedBlock` then names the block. `written`
// gets the values as soon as they go to the instrument.
struct GasWriteOutcome {
    bool ok = false;
    QString failedBlock;
    std::optional<GasCalibrationRecord> written;
};
GasWriteOutcome WriteGasCalibration(Session& session, const GasCalibrationForm& form);

// The whole "Send to analyzer" with its questions and messages. `toxEnabled`
// says whether the third reference box takes part in the checks; `data`
// follows what the instrument holds afterwards.
enum class GasSendResult { NotAllowed, Declined, Invalid, WriteFailed, Written, WrittenNotReread };
GasSendResult SendGasCalibration(Session& session, const GasCalibrationForm& form, bool toxEnabled,
                                 const std::function<std::optional<QString>()>& askCode,
                                 GasCalibrationRecord& data);
