#pragma once

#include <QString>

#include "printing/PreviewPage.h"

class QPainter;
class QRectF;

// Paints a laid-out page with its top-left corner at the target's origin,
// the page's millimetres scaled to fill `pageWidthPixels` across. The same
// routine draws the preview, the printer's page and the PDF file.
void PaintPage(QPainter& painter, const PageDrawing& page, double pageWidthPixels);

// Writes the page as a one-page A4 PDF file, whole (through a temporary
// file). Returns an error description, empty on success.
QString WritePagePdf(const PageDrawing& page, const QString& path);
