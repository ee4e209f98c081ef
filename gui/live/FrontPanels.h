#pragma once

#include <QRect>
#include <QString>
#include <QVector>
#include <QtGlobal>

// The front-panel picture of an instrument and where its display and keys sit
// on it, in pixels of the picture.
struct KeyArea {
    quint8 code;
    QRect rect;
    const char* tooltipKey;  // empty: no tooltip
    const char* tooltip;
};

struct FrontPanel {
    QString picture;  // file name below the installation's panels folder
    QRect display;    // the 128 × 64 dot display, drawn at 2 pixels a dot
    QVector<KeyArea> keys;
};

FrontPanel FrontPanelFor(quint8 deviceType);
