#include "FuzzSupport.h"
#include "layouts/PrintoutCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzBytes(data, size);
    if (auto file = ParsePrintoutFile(bytes)) {
        EncodePrintoutFile(file->table, file->texts);
        ConvertToEditorCodes(file->table);
        EncodePressureMeterCodes(file->table);
    }
    // The text half as the instrument's memory gives it, of any length.
    EncodeUserTexts(DecodeUserTexts(bytes));
    return 0;
}
