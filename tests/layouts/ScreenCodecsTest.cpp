/*
 * Tests for the screen layout codecs: a block of kScreenCount screens of kScreenLines two-byte
 * lines, and the mapping between a stored line (type and position bytes) and the editor's view of
 * it (item, big, left, y) for each instrument kind. Item 0 is the empty line and item 1 the status
 * line, and the rest follow the item texts that ScreenItemTexts lists. The tests cover fixed
 * encodings, decoding of bytes the encoder does not write, round trips over every item, and which
 * stored lines count as canonical.
 */
#include <gtest/gtest.h>

#include <set>

#include "instrument/InstrumentOfKind.h"
#include "layouts/ScreenCodecs.h"
#include "support/KindNames.h"

namespace {

// Kinds with a screen item list; Unknown has none and is tested case by case.
const InstrumentKind kKinds[] = {QB70, QB70p, Meter};

// Firmware 5.9.7 with CO, NO and SO2 sensors and all four range codes zero.
QuantityCatalogue catalogueOf(InstrumentKind kind) {
    return QuantityCatalogue(
        QuantityContext{InstrumentOfKind(kind, "5.9.7"), "CO", "NO", "SO2", {}});
}

}  // namespace

TEST(ScreenBlock, LinesSitAtTheirAddressesAndRoundTrip) {
    QByteArray block;
    // Byte i is (i * 37 + 11) mod 256, so neighbouring lines differ.
    for (int i = 0; i < kScreenBlockSize; ++i) {
        block.append(char((i * 37 + 11) & 0xFF));
    }
    const ScreenTableType table = DecodeScreenBlock(block);
    for (int s = 0; s < kScreenCount; ++s) {
        for (int l = 0; l < kScreenLines; ++l) {
            EXPECT_EQ(table[s][l].type, quint8(block.at(24 * s + 2 * l)));
            EXPECT_EQ(table[s][l].position, quint8(block.at(24 * s + 2 * l + 1)));
        }
    }
    EXPECT_EQ(EncodeScreenBlock(table), block);
    // A default table encodes as all 255 bytes, which is how the empty line is stored.
    EXPECT_EQ(EncodeScreenBlock(ScreenTableType{}), QByteArray(kScreenBlockSize, char(255)));
}

TEST(ScreenBlock, FilesShorterThanTheBlockAreRefused) {
    const QByteArray block(kScreenBlockSize, char(7));
    // Short or empty files are refused, while a longer file is parsed from its first
    // kScreenBlockSize bytes and the rest is ignored.
    EXPECT_FALSE(ParseScreenFile(block.left(kScreenBlockSize - 1)));
    EXPECT_FALSE(ParseScreenFile({}));
    ASSERT_TRUE(ParseScreenFile(block));
    const auto longer = ParseScreenFile(block + "extra");
    ASSERT_TRUE(longer);
    EXPECT_EQ(EncodeScreenBlock(*longer), block);
}

TEST(ScreenLines, EncodeByKind) {
    // Position is y, plus 64 when not left, so y 63 on the right is 127. On QB70, items 2 to 33
    // become types 0 to 31 and big adds 32, items 34 and 35 become 65 and 66, and status is 64. On
    // QB70p, items 2 to 40 become 0 to 38, items 41 to 44 become 129 to 132, big adds 64, and
    // status is 128. A meter stores the quantity code, so item 7 big gives 36 + 64 = 100. The
    // empty item, items past the list and Unknown give 255/255.
    struct Case {
        InstrumentKind kind;
        ScreenLineView view;
        int type, position;
    } cases[] = {
        {QB70, {0, true, false, 30}, 255, 255},   {QB70, {1, true, false, 30}, 64, 0},
        {QB70p, {1, true, false, 30}, 128, 0},    {Meter, {1, false, true, 0}, 128, 0},
        {QB70, {2, false, true, 5}, 0, 5},        {QB70, {2, true, true, 5}, 32, 5},
        {QB70, {33, true, false, 63}, 63, 127},   {QB70, {34, false, true, 8}, 65, 8},
        {QB70, {35, true, true, 8}, 98, 8},       {QB70p, {40, true, false, 63}, 102, 127},
        {QB70p, {41, false, true, 1}, 129, 1},    {QB70p, {44, false, true, 1}, 132, 1},
        {QB70p, {44, true, true, 1}, 196, 1},     {Meter, {2, false, true, 0}, 13, 0},
        {Meter, {7, true, false, 10}, 100, 74},   {Meter, {11, true, true, 10}, 79, 10},
        {Meter, {12, true, true, 10}, 255, 255},  // past the list
        {Unknown, {2, false, true, 3}, 255, 255},
    };
    for (const Case& c : cases) {
        const ScreenLine line = EncodeScreenLine(c.kind, c.view);
        EXPECT_EQ(line.type, c.type) << InstrumentKindName(c.kind) << " item " << c.view.item;
        EXPECT_EQ(line.position, c.position)
            << InstrumentKindName(c.kind) << " item " << c.view.item;
    }
}

TEST(ScreenLines, DecodeByKind) {
    // Left and y come from the position, so 70 gives y 6 on the right, and only the empty line
    // takes its column from leftBefore. Types the encoder does not write can still decode: on
    // QB70p, 39 and 40 read as items 41 and 42, and 103 as item 41 big. A type outside the kind's
    // list, such as QB70 99 or 128 or any type on Unknown, gives item 0 on the left, with y equal
    // to the whole position.
    struct Case {
        InstrumentKind kind;
        int type, position;
        bool leftBefore;
        ScreenLineView view;
    } cases[] = {
        {QB70, 255, 255, false, {0, false, false, 0}},  // keeps "Left", position 0
        {QB70, 64, 0, false, {1, false, true, 0}},
        {QB70, 31, 70, true, {33, false, false, 6}},
        {QB70, 32, 1, false, {2, true, true, 1}},
        {QB70, 97, 0, false, {34, true, true, 0}},
        {QB70, 98, 64, true, {35, true, false, 0}},
        {QB70, 99, 3, true, {0, false, true, 3}},
        {QB70, 128, 3, true, {0, false, true, 3}},
        {QB70p, 39, 20, false, {41, false, true, 20}},
        {QB70p, 40, 20, false, {42, false, true, 20}},
        {QB70p, 43, 20, false, {0, false, true, 20}},
        {QB70p, 64, 80, true, {2, true, false, 16}},
        {QB70p, 103, 2, true, {41, true, true, 2}},
        {QB70p, 107, 2, true, {0, false, true, 2}},
        {QB70p, 128, 0, false, {1, false, true, 0}},
        {QB70p, 130, 5, true, {42, false, true, 5}},
        {QB70p, 195, 5, true, {43, true, true, 5}},
        {QB70p, 200, 5, true, {0, false, true, 5}},
        {Meter, 128, 0, false, {1, true, true, 0}},
        {Meter, 64, 0, false, {0, false, true, 0}},
        {Meter, 13, 0, false, {2, false, true, 0}},
        {Meter, 100, 74, true, {7, true, false, 10}},
        {Meter, 0, 9, true, {0, false, true, 9}},
        {Meter, 192, 9, true, {0, false, true, 9}},
        {Unknown, 0, 9, true, {0, false, true, 9}},
    };
    for (const Case& c : cases) {
        const ScreenLineView view =
            DecodeScreenLine(c.kind, {quint8(c.type), quint8(c.position)}, c.leftBefore);
        EXPECT_EQ(view, c.view) << InstrumentKindName(c.kind) << " " << c.type << "/" << c.position
                                << " gave item " << view.item << " big " << view.big << " left "
                                << view.left << " y " << view.y;
    }
}

// Every item with every size, column and position stores a line of its own
// and loads back as itself.
TEST(ScreenLines, EveryItemRoundTripsWithItsSizeColumnAndPosition) {
    // For each kind: items from 2 up, both sizes, both columns, and every y from 0 to kScreenMaxY.
    for (InstrumentKind kind : kKinds) {
        std::set<std::pair<int, int>> seen;
        for (int item = 2; item < ScreenItemCount(kind); ++item) {
            for (bool big : {false, true}) {
                for (bool left : {false, true}) {
                    for (int y = 0; y <= kScreenMaxY; ++y) {
                        const ScreenLineView view{item, big, left, y};
                        const ScreenLine line = EncodeScreenLine(kind, view);
                        EXPECT_EQ(line.position, y + (left ? 0 : 64));
                        // leftBefore is the opposite of left, so the column must come from the
                        // stored position alone.
                        EXPECT_EQ(DecodeScreenLine(kind, line, !left), view)
                            << InstrumentKindName(kind) << " item " << item;
                        EXPECT_TRUE(IsCanonicalScreenLine(kind, line));
                        // No two views may share a (type, position) pair, otherwise two views
                        // would store the same bytes.
                        EXPECT_TRUE(seen.insert({line.type, line.position}).second);
                    }
                }
            }
        }
        // Empty and status lines round-trip only as items; the fixed encodings above show that
        // their size, column and y are not kept.
        for (int item : {kScreenItemEmpty, kScreenItemStatus}) {
            const ScreenLine line = EncodeScreenLine(kind, {item, false, false, 9});
            EXPECT_EQ(DecodeScreenLine(kind, line, true).item, item);
            EXPECT_TRUE(IsCanonicalScreenLine(kind, line));
        }
    }
}

TEST(ScreenLines, OnlyWhatTheEditorStoresIsSound) {
    // Canonical means exactly the bytes the encoder writes. So 255/255 and status at position 0
    // pass, but 255/0 and status at 5 do not. QB70p type 39 decodes but is not canonical, and type
    // 35 is no meter item.
    struct Case {
        InstrumentKind kind;
        int type, position;
        bool sound;
    } cases[] = {
        {QB70, 255, 255, true}, {QB70, 255, 0, false},     {QB70, 64, 0, true},
        {QB70, 64, 5, false},   {QB70, 0, 130, false},     {QB70, 40, 3, true},
        {QB70p, 39, 3, false},  {QB70p, 129, 3, true},     {QB70p, 35, 3, true},
        {QB70, 35, 3, true},    {Meter, 35, 3, false},     {Meter, 128, 0, true},
        {Unknown, 0, 0, false}, {Unknown, 255, 255, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsCanonicalScreenLine(c.kind, {quint8(c.type), quint8(c.position)}), c.sound)
            << InstrumentKindName(c.kind) << " " << c.type << "/" << c.position;
    }
}

TEST(ScreenLines, ListTextsByKind) {
    struct Case {
        InstrumentKind kind;
        int count;
        std::vector<std::pair<int, const char*>> items;
    } cases[] = {
        {QB70,
         36,
         {{0, "---"},
          {1, "Status"},
          {2, "0 O2"},
          {27, "25 FLOW "},
          {28, "???"},
          {33, "???"},
          {34, "Last Press"},
          {35, "Ambient CO"}}},
        {QB70p,
         45,
         {{2, "0 O2"},
          {28, "26 NO"},
          {33, "31 SO2"},
          {40, "38 Td"},
          {41, "39 Last Press"},
          {44, "42 Last Draft"}}},
        {Meter, 12, {{1, "Status"}, {2, "0 T1"}, {4, "2 T2"}, {7, "5 Press Hi"}, {11, "9 Ubat"}}},
        {Unknown, 0, {}},
    };
    for (const Case& c : cases) {
        // The text list and ScreenItemCount must agree for every kind.
        const QStringList texts = ScreenItemTexts(catalogueOf(c.kind));
        ASSERT_EQ(texts.size(), c.count) << InstrumentKindName(c.kind);
        EXPECT_EQ(ScreenItemCount(c.kind), c.count);
        for (const auto& [item, text] : c.items) {
            EXPECT_EQ(texts.at(item), text) << InstrumentKindName(c.kind) << " item " << item;
        }
    }
}
