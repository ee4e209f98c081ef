/*
 * Draws a laid-out page of text, lines and boxes onto any QPainter, and writes the page as a PDF.
 * PaintPage turns page millimetres into pixels from the target width. WritePagePdf builds the PDF
 * in memory through PaintPage and then hands the bytes to WriteFileAtomically.
 */
#include "printing/PagePainter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "app/FileUtil.h"

namespace {

// The fonts the program ships or finds for any script.
QFont pageFont(const PageOp& op, double pixelsPerPoint) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Sizes come in points; the size is at least one pixel, so tiny sizes still draw.
    font.setPixelSize(qMax(1, qRound(op.fontSize * pixelsPerPoint)));
    font.setBold(op.bold);
    return font;
}

QColor colourOf(quint32 rgb) {
    // Colours here are 0xRRGGBB, with red in the high byte, unlike the layout StoredColourToRgb
    // reads.
    return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

void PaintPage(QPainter& painter, const PageDrawing& page, double pageWidthPixels) {
    // Pixels per millimetre. For a page.width of 210 on a 4960-pixel-wide target, mm is about 23.6
    // and pixelsPerPoint about 8.3, a point being 25.4/72 mm.
    const double mm = pageWidthPixels / page.width;
    const double pixelsPerPoint = mm * 25.4 / 72.0;
    // save and restore leave the caller's painter state as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PageOp& op : page.ops) {
        switch (op.kind) {
            case PageOp::Text: {
                painter.setFont(pageFont(op, pixelsPerPoint));
                painter.setPen(colourOf(op.colour));
                const QFontMetricsF metrics(painter.font(), painter.device());
                // op.y is the top of the text, but drawText places the baseline, so the font's
                // ascent is added.
                painter.drawText(QPointF(op.x * mm, op.y * mm + metrics.ascent()), op.text);
                break;
            }
            case PageOp::Line:
                // The line is 0.2 mm wide but never under one pixel.
                painter.setPen(QPen(Qt::black, qMax(1.0, 0.2 * mm)));
                painter.drawLine(QPointF(op.x * mm, op.y * mm), QPointF(op.x2 * mm, op.y2 * mm));
                break;
            case PageOp::Box:
                painter.setPen(QPen(Qt::black, qMax(1.0, 0.2 * mm * op.lineWidth)));
                painter.setBrush(Qt::NoBrush);
                // For boxes, x2 and y2 are the width and height, whereas for lines they are the
                // end point.
                painter.drawRect(QRectF(op.x * mm, op.y * mm, op.x2 * mm, op.y2 * mm));
                break;
            case PageOp::FilledBox:
                painter.fillRect(QRectF(op.x * mm, op.y * mm, op.x2 * mm, op.y2 * mm),
                                 colourOf(op.colour));
                break;
        }
    }
    painter.restore();
}

QString WritePagePdf(const PageDrawing& page, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives only in this block, so it is gone before the buffer's bytes are taken.
        QPdfWriter writer(&buffer);
        // Zero margins put the page origin at the paper corner, which is where PaintPage puts the
        // page's top-left.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Portable Analyser"));
        writer.setTitle(page.title);
        QPainter painter;
        if (!painter.begin(&writer)) {
            // Returns before anything is written to path.
            return QStringLiteral("cannot draw the PDF page");
        }
        // writer.width() is the page width in device pixels at the 600 dpi set above.
        PaintPage(painter, page, writer.width());
        painter.end();
    }
    return WriteFileAtomically(path, buffer.data());
}
