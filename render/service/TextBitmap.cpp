/*
 * Turns a text into one 16-bit mask per pixel column. It measures the width against a 96-dpi image
 * and paints on an image of the same resolution, so both steps agree on glyph sizes. It paints
 * black on white with smoothing off, then scans each row and sets bit y of column x for every pure
 * black pixel.
 */
#include "service/TextBitmap.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

constexpr int kDotsPerMetre = 3780;  // 96 dpi

}  // namespace

PixelColumns RenderTextColumns(const QString& text, const QFont& font) {
    QFont sharp(font);
    // Smoothed edges would give grey pixels, which are not black.
    sharp.setStyleStrategy(QFont::NoAntialias);
    // The metrics are bound to this image so they use its resolution instead of the screen's.
    // Without it, the measured width could differ from what is painted.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(kDotsPerMetre);
    probe.setDotsPerMeterY(kDotsPerMetre);
    const QFontMetrics metrics(sharp, &probe);
    const int width = metrics.horizontalAdvance(text);
    // Empty text, or text with no advance, yields an empty vector and paints nothing.
    if (text.isEmpty() || width <= 0) {
        return {};
    }
    QImage image(width, kGlyphRows, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(sharp);
        painter.setPen(Qt::black);
        // The baseline sits at the ascent, so the tallest glyphs start on row 0.
        painter.drawText(0, metrics.ascent(), text);
    }
    PixelColumns columns(width, 0);
    for (int y = 0; y < kGlyphRows; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // The alpha byte is masked off. Only pure black counts, so any grey would be lost.
            if ((line[x] & 0xFFFFFF) == 0) {
                // For example, a black pixel at row 3 in column 5 ORs 8 into columns[5].
                columns[x] |= static_cast<quint16>(1u << y);
            }
        }
    }
    return columns;
}
