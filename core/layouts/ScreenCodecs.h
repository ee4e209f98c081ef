#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

#include "layouts/LayoutTables.h"
#include "layouts/QuantityCatalogue.h"

// The instrument's four result screens of twelve lines, as one 96-byte block
// of memory area 7 and as screen files of the same bytes.

constexpr int kScreenBlockSize = kScreenCount * kScreenLines * 2;

// Type byte: the line's kind and quantity; position byte: bits 0-5 the
// vertical position, bit 6 set in the right column.
struct ScreenLine {
    quint8 type = 255;
    quint8 position = 255;
    bool operator==(const ScreenLine&) const = default;
};

// Needs at least kScreenBlockSize bytes; later bytes are ignored.
ScreenTableType DecodeScreenBlock(const QByteArray& block);
QByteArray EncodeScreenBlock(const ScreenTableType& table);
// Nothing for fewer bytes than a whole block.
std::optional<ScreenTableType> ParseScreenFile(const QByteArray& contents);

// A line as the editor shows it: the item of its list (0 empty, 1 status,
// then quantities and special lines), its "Big" and "Left" boxes and its
// vertical position.
struct ScreenLineView {
    int item = 0;
    bool big = false;
    bool left = true;
    int y = 0;
    bool operator==(const ScreenLineView&) const = default;
};

constexpr int kScreenItemEmpty = 0;
constexpr int kScreenItemStatus = 1;
constexpr int kScreenMaxY = 63;

// The texts of a line's list for the catalogue's kind; empty for an
// instrument of no known kind.
QStringList ScreenItemTexts(const QuantityCatalogue& catalogue);
int ScreenItemCount(InstrumentKind kind);
// Big, Left and the position only mean something for quantities.
inline bool ScreenItemHasDetails(int item) {
    return item >= 2;
}

ScreenLine EncodeScreenLine(InstrumentKind kind, const ScreenLineView& view);
// A position byte of 128 or more leaves "Left" as it was before.
ScreenLineView DecodeScreenLine(InstrumentKind kind, ScreenLine line, bool leftBefore);
// True when the line is exactly what the editor would store for what it
// shows, i.e. a line this kind of instrument can hold.
bool IsCanonicalScreenLine(InstrumentKind kind, ScreenLine line);
