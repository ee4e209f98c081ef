/*
 * Takes the instrument type from the first byte, then converts, splits and scans the rest as a
 * language source.
 */
#include "FuzzSupport.h"
#include "service/LanguageSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = FuzzBytes(data, size);
    const Instrument instrument{.type = TakeByte(bytes)};
    SplitIntoBlocks(ConvertSource(bytes, instrument));
    FirstDataByte(bytes, instrument);
    return 0;
}
