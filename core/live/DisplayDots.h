#pragma once

#include <QByteArray>

// The instrument's display image: 128 columns × 64 rows of dots in 8 pages of
// 8 rows. Byte 128·page + column − 1 holds one column of a page; bit b is the
// row 8·page + b + 1, counted from the top.
inline constexpr int kDisplayColumns = 128;
inline constexpr int kDisplayRows = 64;
inline constexpr int kDisplayImageSize = kDisplayColumns * kDisplayRows / 8;

// Whether the dot at column 1–128, row 1–64 is lit. A short image (a partial
// reply) leaves the missing dots dark; positions off the display are dark.
bool DisplayDotLit(const QByteArray& image, int column, int row);
