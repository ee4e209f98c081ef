#include "FuzzSupport.h"
#include "service/LanguageSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = FuzzBytes(data, size);
    const quint8 deviceType = TakeByte(bytes);
    SplitIntoBlocks(ConvertSource(bytes, deviceType));
    FirstDataByte(bytes, deviceType);
    return 0;
}
