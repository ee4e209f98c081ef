/*
 * Checks the pure codecs behind customer slots: the 16-byte number block, the ten-entry number
 * table, four 32-byte Windows-1250 text lines, and the box text and colours the slot view shows.
 */
#include <gtest/gtest.h>

#include "records/CustomerSlots.h"

namespace {

// Lines past the end of the given list read as empty through QStringList::value.
CustomerSlot used(quint16 number, QStringList lines = {"", "", "", ""}) {
    CustomerSlot slot;
    slot.Number = number;
    for (int i = 0; i < kSlotLineCount; ++i) {
        slot.Lines[i] = SlotLine(lines.value(i));
    }
    return slot;
}

}  // namespace

TEST(SlotCodecs, NumberBlockIsLowHighThenFourteenBlanks) {
    EXPECT_EQ(EncodeSlotNumber(300), QByteArray("\x2C\x01", 2) + QByteArray(14, ' '));
    EXPECT_EQ(EncodeSlotNumber(9999).left(2), QByteArray("\x0F\x27", 2));
}

TEST(SlotCodecs, NumberTableDecodesEveryCase) {
    QByteArray table(160, char(0xFF));  // erased memory
    // The table holds ten 16-byte number blocks; 44 and 1 are 300 in little-endian order.
    table[0] = 44, table[1] = 1;
    table[16] = char(0x0F), table[17] = char(0x27);
    table[32] = char(0xFF), table[33] = 0;  // 255 is a number, not erased
    const auto numbers = DecodeSlotNumbers(table);
    EXPECT_EQ(numbers[0], 300);
    EXPECT_EQ(numbers[1], 9999);
    EXPECT_EQ(numbers[2], 255);
    EXPECT_EQ(numbers[3], 9999);  // 65535 read as empty
    EXPECT_EQ(numbers[9], 9999);
}

TEST(SlotCodecs, LinesArePaddedToThirtyTwoAndCut) {
    // Each line is cut or padded with blanks to 32 bytes, so four lines make 128.
    const auto bytes = EncodeSlotLines({QString(20, 'x'), QString(40, 'y'), "", "ł"});
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 128);
    EXPECT_EQ(bytes->mid(0, 32), QByteArray(20, 'x') + QByteArray(12, ' '));
    EXPECT_EQ(bytes->mid(32, 32), QByteArray(32, 'y'));
    EXPECT_EQ(bytes->mid(64, 32), QByteArray(32, ' '));
    EXPECT_EQ(bytes->mid(96, 1), QByteArray("\xB3"));  // Windows-1250, not UTF-8
    EXPECT_EQ(DecodeSlotLines(*bytes), (QStringList{SlotLine(QString(20, 'x')), QString(32, 'y'),
                                                    QString(32, ' '), SlotLine("ł")}));
}

TEST(SlotCodecs, ACharacterWithoutAWindows1250ByteIsRefusedNotSentAsQuestionMark) {
    EXPECT_FALSE(EncodeSlotLines({"Boiler 3 €", "", "", "日本"}));
    // Returns the first character with no Windows-1250 byte, or a null QChar when every character
    // has one; a real question mark counts as sendable.
    EXPECT_EQ(CharacterOutsideCp1250(QStringLiteral("ok 日本")), QChar(0x65E5));
    EXPECT_TRUE(CharacterOutsideCp1250(QStringLiteral("Zażółć? €")).isNull());
}

TEST(SlotDisplay, BoxTextAndColours) {
    ClientSlotsType slots;
    slots[0] = used(12);
    slots[2] = used(12345);
    slots[9] = used(7);
    // Colours step by the order of used slots, not by their index. The first used slot gets 255,
    // 255, and each further one has 12 less red and 8 less green, so the tenth of ten is 255 - 9 *
    // 12 = 147 and 255 - 9 * 8 = 183.
    const auto colours = SlotColours(slots);
    EXPECT_EQ(colours[0], (SlotColour{255, 255, 128}));
    EXPECT_EQ(colours[1], kEmptySlotColour);
    EXPECT_EQ(colours[2], (SlotColour{243, 247, 128}));
    EXPECT_EQ(colours[9], (SlotColour{231, 239, 128}));
    // The number is padded to four digits behind #, and an empty slot shows ---.
    EXPECT_EQ(SlotBoxText(slots[0]), "#0012");
    EXPECT_EQ(SlotBoxText(slots[2]), "#12345");
    EXPECT_EQ(SlotBoxText(slots[1]), "---");

    ClientSlotsType full;
    for (int k = 0; k < kSlotCount; ++k) {
        full[k] = used(quint16(k + 1));
    }
    EXPECT_EQ(SlotColours(full)[9], (SlotColour{147, 183, 128}));
}

TEST(SlotDisplay, ARowTakesTheColourOfTheLastSlotWithItsNumberAndTrimmedLines) {
    ClientSlotsType slots;
    slots[0] = used(5, {"Hotel", "Main St"});
    slots[2] = used(5, {"Hotel", "Main St"});
    slots[3] = used(6, {"Mill"});
    // A row matches a slot only by an equal number and equal lines after trimming, with case kept.
    // With several matches the later slot's colour wins, and no match gives nullopt.
    const auto colours = SlotColours(slots);
    struct Case {
        int number;
        QStringList lines;
        std::optional<SlotColour> colour;
    } cases[] = {
        {5, {" Hotel ", "Main St", "", ""}, colours[2]},   // later slot wins; blanks trimmed
        {5, {"Hotel", "Main St", "x", ""}, std::nullopt},  // another line
        {5, {"hotel", "Main St", "", ""}, std::nullopt},   // case counts
        {6, {"Mill", "", "", ""}, colours[3]},
        {7, {"Mill", "", "", ""}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CustomerRowColour(c.number, c.lines, slots), c.colour) << c.number;
    }
}
