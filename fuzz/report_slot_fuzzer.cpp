/*
 * Builds a decode context from three leading bytes and decodes a 64 or 128 byte slot from the
 * rest.
 */
#include "FuzzSupport.h"
#include "reports/ReportDecode.h"

// First bytes: the instrument the slot came from; the rest: the slot.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = FuzzBytes(data, size);
    static const char* const kFirmwares[] = {"5.5.0", "5.6.2", "5.9.7", "6.0.1", "0.15", ""};
    ReportDecodeContext context;
    const quint8 choice = TakeByte(bytes);
    // The value modulo 6 picks the firmware; bit 7 sets the high pressure range and bit 6 the slot
    // length.
    context.instrument.firmware = kFirmwares[choice % 6];
    context.PressureRangeHigh = (choice & 0x80) != 0;
    context.instrument.type = TakeByte(bytes);
    context.CORangeIndex = TakeByte(bytes);
    context.Analyzer = QStringLiteral("4000123456").left(8);
    context.Operator = QStringLiteral("Operator");
    // Slots come 64 or 128 bytes long.
    const int length = (choice & 0x40) != 0 ? 128 : 64;
    // Input too short for a whole slot: nothing is decoded.
    if (bytes.size() < length) {
        return 0;
    }
    const QByteArray slot = bytes.left(length);
    DecodeReportSlot(slot, context);
    ReportHexText(slot);
    OperatorNameFromBytes(slot.left(14));
    ExtraSensorName(context.instrument.type);
    return 0;
}
