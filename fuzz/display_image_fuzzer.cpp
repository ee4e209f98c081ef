#include "FuzzSupport.h"
#include "live/DisplayDots.h"

// A display image of any length, as a partial reply may leave it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray image = FuzzBytes(data, size);
    int lit = 0;
    for (int row = 0; row <= kDisplayRows + 1; ++row) {
        for (int column = 0; column <= kDisplayColumns + 1; ++column) {
            lit += DisplayDotLit(image, column, row) ? 1 : 0;
        }
    }
    return lit < 0;
}
