/*
 * Parses the input as a screen file. For each of the four instrument kinds it decodes, checks and
 * re-encodes every line, then encodes the whole table.
 */
#include "FuzzSupport.h"
#include "layouts/ScreenCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto table = ParseScreenFile(FuzzBytes(data, size));
    if (!table) {
        return 0;
    }
    for (InstrumentKind kind : {InstrumentKind::Unknown, InstrumentKind::QB70,
                                InstrumentKind::QB70p, InstrumentKind::PressureMeter}) {
        ScreenItemCount(kind);
        for (const auto& screen : *table) {
            bool leftBefore = false;
            for (const ScreenLine& line : screen) {
                const ScreenLineView view = DecodeScreenLine(kind, line, leftBefore);
                // Each line is decoded knowing the previous line's left flag; the flag restarts at
                // false for each screen.
                leftBefore = view.left;
                IsCanonicalScreenLine(kind, line);
                EncodeScreenLine(kind, view);
            }
        }
    }
    EncodeScreenBlock(*table);
    return 0;
}
