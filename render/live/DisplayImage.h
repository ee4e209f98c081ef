#pragma once

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

// A colour as the settings file keeps it: red + 256·green + 65536·blue.
QRgb StoredColourToRgb(quint32 stored);
quint32 RgbToStoredColour(QRgb rgb);

// The display image as a picture: each dot a square of `dot` pixels every
// `pitch` pixels, on the background. pitch 1 gives the plain 128 × 64 picture.
QImage DisplayToImage(const QByteArray& image, QRgb foreground, QRgb background, int pitch = 1,
                      int dot = 1);
