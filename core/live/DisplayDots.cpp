/*
 * Reads one dot from the paged display image; a position off the display or past a short image
 * reads as dark.
 */
#include "live/DisplayDots.h"

bool DisplayDotLit(const QByteArray& image, int column, int row) {
    if (column < 1 || column > kDisplayColumns || row < 1 || row > kDisplayRows) {
        return false;
    }
    // Row 10, column 5 gives page 1, byte 132, bit 1.
    const int page = (row - 1) / 8;
    const int index = kDisplayColumns * page + column - 1;
    if (index >= image.size()) {
        return false;
    }
    return (static_cast<quint8>(image.at(index)) >> ((row - 1) % 8)) & 1;
}
