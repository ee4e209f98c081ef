/*
 * Picks one instrument memory area with the first byte, modulo 4, and runs that area's decoders on
 * the rest. The user fuel area also checks that encoding is stable after one round trip. When it
 * is not, the harness aborts, which the fuzzer reports as a crash.
 */
#include "FuzzSupport.h"
#include "calibration/CalibrationForm.h"
#include "calibration/FlowCalibration.h"
#include "calibration/GasCalibration.h"
#include "calibration/HumidityCalibration.h"
#include "layouts/ChartCodecs.h"
#include "records/CustomerSlots.h"
#include "records/FuelCodecs.h"

#include <cstdlib>

namespace {

void CustomerSlotAreas(const QByteArray& bytes) {
    // Slot numbers take the first 160 bytes and slot lines the next 128.
    DecodeSlotNumbers(bytes.left(160));
    for (const QString& line : DecodeSlotLines(bytes.mid(160, 128))) {
        SlotLine(line);
    }
    EncodeSlotLines(DecodeSlotLines(bytes.mid(160, 128)));
}

// Fuels written back as read must read back the same once the names have
// passed the code page.
void UserFuelArea(const QByteArray& bytes) {
    const UserFuelsType fuels = DecodeUserFuels(bytes);
    for (const FuelRecord& fuel : fuels) {
        FuelRecordProblem(fuel);
    }
    const UserFuelsType written = DecodeUserFuels(EncodeUserFuels(fuels));
    // A second round trip that changes anything ends the run with abort.
    if (DecodeUserFuels(EncodeUserFuels(written)) != written) {
        std::abort();
    }
}

// The window's callers hand over whole blocks only.
void ChartArea(const QByteArray& bytes) {
    ChartLimitsType limits{};
    // Each block is decoded only when every byte up to its end is present.
    if (bytes.size() >= kChartLimitsSize) {
        DecodeChartLimits(bytes, 0, 32, limits);
    }
    if (bytes.size() >= kChartLimitsSize + kChartMoreLimitsSize) {
        DecodeChartLimits(bytes.mid(kChartLimitsSize), 32, 8, limits);
    }
    for (const ChartLimit& limit : limits) {
        // Each minimum is formatted and parsed back at four scales.
        for (int scale : {1, 10, 100, 1000}) {
            ParseChartValue(FormatChartValue(limit.min, scale), scale);
        }
    }
    EncodeChartLimits(limits, 0, kChartQuantities);
}

void CalibrationAreas(const QByteArray& bytes) {
    const GasCalibrationRecord gas = DecodeGasCalibration(bytes);
    GasCalibrationBlocks(gas, bytes);
    DecodeSensorSignals(bytes);
    // Live signals are decoded once with the input's own length and once with 32.
    DecodeLiveSignals(bytes, int(bytes.size()));
    DecodeLiveSignals(bytes, 32);
    FlowRefBlock(gas.GasDig[0], bytes);
    HumidityBlock({gas.GasRefCO, gas.GasRefNO, gas.GasDig[1], gas.GasDig[2]}, bytes);
}

}  // namespace

// The memory areas the records, chart and calibration windows read, as any
// reply could bring them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = FuzzBytes(data, size);
    switch (TakeByte(bytes) % 4) {
        case 0:
            CustomerSlotAreas(bytes);
            break;
        case 1:
            UserFuelArea(bytes);
            break;
        case 2:
            ChartArea(bytes);
            break;
        default:
            CalibrationAreas(bytes);
    }
    return 0;
}
