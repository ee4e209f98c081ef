/*
 * Converts colours between the settings file's layout and Qt's, and renders the dot display as an
 * image.
 */
#include "live/DisplayImage.h"

#include "live/DisplayDots.h"

QRgb StoredColourToRgb(quint32 stored) {
    // Red sits in the low byte: stored 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
    return qRgb(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

quint32 RgbToStoredColour(QRgb rgb) {
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

QImage DisplayToImage(const QByteArray& image, QRgb foreground, QRgb background, int pitch,
                      int dot) {
    pitch = qMax(1, pitch);
    // dot is held between 1 and pitch, so squares never overlap their neighbours or run past the
    // image.
    dot = qBound(1, dot, pitch);
    QImage picture(kDisplayColumns * pitch, kDisplayRows * pitch, QImage::Format_RGB32);
    picture.fill(background);
    // Dot coordinates are 1-based. With pitch 3 and dot 2, column 2 fills pixels 3 and 4 of each
    // of its scan lines.
    for (int row = 1; row <= kDisplayRows; ++row) {
        for (int column = 1; column <= kDisplayColumns; ++column) {
            if (!DisplayDotLit(image, column, row)) {
                continue;
            }
            for (int y = 0; y < dot; ++y) {
                QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine((row - 1) * pitch + y));
                for (int x = 0; x < dot; ++x) {
                    line[(column - 1) * pitch + x] = foreground;
                }
            }
        }
    }
    return picture;
}
