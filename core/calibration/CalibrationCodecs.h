#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "calibration/CalibrationData.h"

// One 16-byte block of a calibration write, named for the failure message.
struct CalibrationBlock {
    QString name;
    quint16 address = 0;
    QByteArray bytes;
};

// Decodes the blocks read from area 18 (base 64 bytes; the two extra blocks
// only for "QB70p" and the pressure meter). FlowRefSig is taken from `previous`
// when the extra block is missing.
CalibrationRecord DecodeCalibration(InstrumentKind kind, const QByteArray& base,
                                    const QByteArray& extraZero, const QByteArray& extraRef);

// The analyzer's send: four blocks from address 0 over `base` (as read just
// before), then for "QB70p" the blocks at 1056 and 1072 over the extra blocks.
QList<CalibrationBlock> AnalyzerBaseBlocks(InstrumentKind kind, const CalibrationRecord& d,
                                           const QByteArray& base);
CalibrationBlock ExtraZeroBlock(const CalibrationRecord& d, const QByteArray& extraZero,
                                int zeroes);
CalibrationBlock ExtraRefBlock(const CalibrationRecord& d, const QByteArray& extraRef);
// The zero block at address 0.
CalibrationBlock ZeroBlock(const CalibrationRecord& d);

// The pressure meter's send, blocks a to d; block e is ExtraRefBlock.
QList<CalibrationBlock> PressureMeterBaseBlocks(const CalibrationRecord& d, const QByteArray& base);

// "Calculate Press ResHi": the two blocks over what was read at 16 and 48.
CalibrationBlock ResHiRefBlock(int resHiRef, const QByteArray& read16);
CalibrationBlock ResHiSigBlock(int resHiSig, const QByteArray& read48);

// Applies blocks to an image of area 18 held from address 0 (for tests and
// the simulator's view of a send).
void ApplyBlock(QByteArray& image, const CalibrationBlock& block);
