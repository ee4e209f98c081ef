/*
 * Fuzzes the calibration decoder and block builders with three reply blocks cut from the input
 * after one steering byte.
 */
#include "FuzzSupport.h"
#include "calibration/CalibrationCodecs.h"

// Base, extra zero and extra reference blocks as the instrument's replies give
// them; a reply may come short.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = FuzzBytes(data, size);
    // The byte picks the instrument kind (modulo 4) and the extra zero block's third argument
    // (modulo 3).
    const quint8 choice = TakeByte(bytes);
    const InstrumentKind kind =
        std::array{InstrumentKind::Unknown, InstrumentKind::QB70, InstrumentKind::QB70p,
                   InstrumentKind::PressureMeter}[choice % 4];
    const QByteArray base = bytes.mid(0, 64);
    const QByteArray extraZero = bytes.mid(64, 16);
    const QByteArray extraRef = bytes.mid(80, 16);
    const CalibrationRecord record = DecodeCalibration(kind, base, extraZero, extraRef);
    // The block builders run only when all three parts came whole; the image is the base padded
    // with 0xFF to 1200 bytes.
    if (base.size() == 64 && extraZero.size() == 16 && extraRef.size() == 16) {
        QByteArray image = base.leftJustified(1200, char(0xFF));
        for (const CalibrationBlock& block : AnalyzerBaseBlocks(kind, record, base)) {
            ApplyBlock(image, block);
        }
        ExtraZeroBlock(record, extraZero, choice % 3);
        ExtraRefBlock(record, extraRef);
        PressureMeterBaseBlocks(record, base);
    }
    return 0;
}
