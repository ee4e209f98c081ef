/*
 * Converts result-screen lines between the stored pair of type and position bytes and the editor's
 * view of item, Big, Left and y. Each known kind has a KindRules: its status type value, the
 * normal and Big type values of items 2 onwards, and aliases for extra stored values. rulesFor
 * builds these once as function statics. Encoding turns an item index into a type byte and packs y
 * and the column into the position byte. Decoding tries aliases, then status, then items, and
 * IsCanonicalScreenLine checks that a line survives a decode and encode round trip.
 */
#include "layouts/ScreenCodecs.h"

#include <vector>

namespace {

// Both bytes of an empty line, as in ScreenLine's defaults.
constexpr quint8 kEmptyByte = 255;
// Bit 6 of the position byte marks the right column.
constexpr quint8 kRightColumn = 64;
// Position bytes from 128 up carry no position.
constexpr quint8 kNoPosition = 128;

// What one list item stores, without and with "Big", and its text: the
// catalogue's label of a code, or a fixed text.
struct ItemTypes {
    quint8 normal;
    quint8 big;
    int labelCode;
    const char* label = nullptr;
};

// Stored values that load as an item although the editor writes that item
// otherwise: the last-measurement codes stored as plain quantities.
struct Alias {
    quint8 type;
    int item;
    bool big;
};

struct KindRules {
    quint8 status;
    std::vector<ItemTypes> items;  // items 2, 3, ...
    std::vector<Alias> aliases;
};

// Codes 0 to `last` in order, so code n becomes item n + 2 and its Big value is n + bigOffset.
std::vector<ItemTypes> quantities(int last, int bigOffset) {
    std::vector<ItemTypes> items;
    for (int code = 0; code <= last; ++code) {
        items.push_back({quint8(code), quint8(code + bigOffset), code});
    }
    return items;
}

KindRules qb70Rules() {
    // Status 64, Big offset 32: quantities 0-31 are items 2-33 with Big values 32-63, then items
    // 34 and 35 are special lines, for 36 items in all.
    KindRules r{64, quantities(31, 32), {}};
    r.items.push_back({65, 97, -1, "Last Press"});
    r.items.push_back({66, 98, -1, "Ambient CO"});
    return r;
}

KindRules qb70pRules() {
    // Status 128, Big offset 64: quantities 0-38 are items 2-40 with Big values 64-102.
    KindRules r{128, quantities(38, 64), {}};
    for (int i = 0; i < 4; ++i) {
        // Codes 39-42 are written as 129-132, or 193-196 with Big, as items 41-44.
        r.items.push_back({quint8(129 + i), quint8(193 + i), 39 + i});
        // Codes 39-42 as plain quantities, without and with Big.
        r.aliases.push_back({quint8(39 + i), 41 + i, false});
        // 103-106 follow the plain quantities' Big pattern (39-42 plus 64).
        r.aliases.push_back({quint8(103 + i), 41 + i, true});
    }
    return r;
}

// The pressure meter lists its quantities in its own order.
const quint8 kPressureMeterCodes[] = {13, 14, 12, 16, 17, 36, 38, 39, 25, 15};

KindRules pressureMeterRules() {
    KindRules r{128, {}, {}};
    for (quint8 code : kPressureMeterCodes) {
        // Items 2-11 in this order, e.g. code 13 is item 2 with Big value 77.
        r.items.push_back({code, quint8(code + 64), code});
    }
    // Its status value carries the Big offset, so it loads with Big checked.
    r.aliases.push_back({128, kScreenItemStatus, true});
    return r;
}

const KindRules* rulesFor(InstrumentKind kind) {
    static const KindRules qb70 = qb70Rules();
    static const KindRules qb70p = qb70pRules();
    static const KindRules pressure = pressureMeterRules();
    switch (kind) {
        case InstrumentKind::QB70:
            return &qb70;
        case InstrumentKind::QB70p:
            return &qb70p;
        case InstrumentKind::PressureMeter:
            return &pressure;
        default:
            // No rules: item counts and texts are empty, encoding gives an empty line, and
            // decoding leaves the item empty.
            return nullptr;
    }
}

struct TypeMeaning {
    int item = kScreenItemEmpty;
    bool big = false;
};

TypeMeaning decodeType(const KindRules& r, quint8 type) {
    // Aliases are checked first, so they win over the status and item values; the first match
    // counts.
    for (const Alias& a : r.aliases) {
        if (a.type == type) {
            return {a.item, a.big};
        }
    }
    if (type == r.status) {
        return {kScreenItemStatus, false};
    }
    for (std::size_t i = 0; i < r.items.size(); ++i) {
        if (r.items[i].normal == type || r.items[i].big == type) {
            // Example: on a QB70 type 35 equals 3 + 32, so it decodes as item 5 with Big set.
            return {int(i) + 2, r.items[i].big == type};
        }
    }
    // An unknown type shows as the empty item without Big.
    return {};
}

}  // namespace

ScreenTableType DecodeScreenBlock(const QByteArray& block) {
    ScreenTableType table;
    for (int s = 0; s < kScreenCount; ++s) {
        for (int l = 0; l < kScreenLines; ++l) {
            // Each screen takes 24 bytes (12 lines of 2), with line l at offset 2l; at() needs all
            // 96 bytes.
            const int at = 24 * s + 2 * l;
            table[s][l] = {quint8(block.at(at)), quint8(block.at(at + 1))};
        }
    }
    return table;
}

QByteArray EncodeScreenBlock(const ScreenTableType& table) {
    QByteArray block;
    block.reserve(kScreenBlockSize);
    for (const auto& screen : table) {
        for (const ScreenLine& line : screen) {
            block.append(char(line.type));
            block.append(char(line.position));
        }
    }
    return block;
}

std::optional<ScreenTableType> ParseScreenFile(const QByteArray& contents) {
    // The size check comes first because decoding reads fixed offsets up to byte 95.
    if (contents.size() < kScreenBlockSize) {
        return std::nullopt;
    }
    return DecodeScreenBlock(contents);
}

int ScreenItemCount(InstrumentKind kind) {
    const KindRules* r = rulesFor(kind);
    // Plus the empty and status items that precede the rules' items.
    return r ? int(r->items.size()) + 2 : 0;
}

QStringList ScreenItemTexts(const QuantityCatalogue& catalogue) {
    const KindRules* r = rulesFor(catalogue.kind());
    if (!r) {
        return {};
    }
    // These first two texts stand for items 0 and 1.
    QStringList texts{QStringLiteral("---"), QStringLiteral("Status")};
    for (const ItemTypes& item : r->items) {
        texts << (item.label ? QString::fromUtf8(item.label)
                             : catalogue.ScreenLabel(quint8(item.labelCode)));
    }
    return texts;
}

ScreenLine EncodeScreenLine(InstrumentKind kind, const ScreenLineView& view) {
    const KindRules* r = rulesFor(kind);
    const int count = r ? int(r->items.size()) + 2 : 0;
    // Unknown kinds, the empty item and out-of-range items all store 255, 255.
    if (!r || view.item <= kScreenItemEmpty || view.item >= count) {
        return {kEmptyByte, kEmptyByte};
    }
    if (view.item == kScreenItemStatus) {
        // A status line stores position 0 and drops y and Left.
        return {r->status, 0};
    }
    const ItemTypes& t = r->items[std::size_t(view.item - 2)];
    // y is clamped to 0-63, and the right column adds 64: y 70 on the right gives 63 + 64 = 127.
    const int y = qBound(0, view.y, kScreenMaxY);
    return {view.big ? t.big : t.normal, quint8(y + (view.left ? 0 : kRightColumn))};
}

ScreenLineView DecodeScreenLine(InstrumentKind kind, ScreenLine line, bool leftBefore) {
    ScreenLineView view;
    view.left = leftBefore;
    // A position of 128 or more, such as the 255 of an empty line, keeps leftBefore and leaves y
    // at 0.
    if (line.position < kNoPosition) {
        view.left = line.position < kRightColumn;
        // Example: 75 is 64 or more, so it is the right column, with y 75 % 64 = 11.
        view.y = line.position % kRightColumn;
    }
    if (const KindRules* r = rulesFor(kind)) {
        const TypeMeaning m = decodeType(*r, line.type);
        view.item = m.item;
        view.big = m.big;
    }
    return view;
}

bool IsCanonicalScreenLine(InstrumentKind kind, ScreenLine line) {
    // An empty line of 255, 255 comes back equal and counts as canonical. A status line with
    // position 5 comes back with 0, and a quantity with position 255 comes back with 0, so neither
    // does.
    return EncodeScreenLine(kind, DecodeScreenLine(kind, line, true)) == line;
}
