#pragma once

#include <QFont>
#include <QString>

#include "service/GlyphRecords.h"

// Prints a text with a font as the instrument's glyph tool does: black on
// white without smoothing, at 96 dots per inch (15 twips to the pixel), the
// top of the text on row 0. One mask per column of the printed width; rows
// below kGlyphRows are dropped.
PixelColumns RenderTextColumns(const QString& text, const QFont& font);
