#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct Session;

constexpr quint16 kGlyphAddress = 16384;
constexpr quint8 kNoAsianSet = 255;

// The glyph file built from a glyph source: a table of 256 instrument
// addresses (two bytes each, low first, index = glyph number), then records
// of four header bytes and the glyph's data, filled up with 255 to whole
// 16-byte blocks. error names the line a source is refused at.
struct GlyphFile {
    QByteArray bytes;
    QString error;  // empty when built
    int errorLine = 0;
};
GlyphFile BuildGlyphFile(const QByteArray& source);

// "CN", "JP", "KR": the two characters between "_" and "." near the end of the name.
QString AsianSetCode(const QString& fileName);
quint8 AsianSetNumber(const QString& code);
// The text shown for a set number, "not loaded" for anything but 34 to 39.
QString AsianSetName(Session& session, quint8 number);

// Builds the glyph file of the source into DataFolder/temp.bin and writes it
// to the instrument, then the set number. Stops at the first block not
// accepted, before the number is written. Every outcome is told to the user.
bool LoadAsianSet(Session& session, const QString& sourcePath);
// Asks, then marks the set as removed; true when it was.
bool DeleteAsianSet(Session& session);
