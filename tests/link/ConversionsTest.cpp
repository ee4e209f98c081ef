/*
 * Checks the number and hex helpers used to build frames and read replies: low-first byte order,
 * fixed-width hex texts, two readings of a 16-bit word given in hex, and a packed date and time
 * that falls back to the current moment when it names no real date.
 */
#include <gtest/gtest.h>

#include "link/Conversions.h"

TEST(Conversions, BytesOfNumbersAreLowFirst) {
    EXPECT_EQ(HiByte(0x1234), 0x12);
    EXPECT_EQ(LoByte(0x1234), 0x34);
    EXPECT_EQ(HiByte(65535), 255);
    EXPECT_EQ(LoByte(256), 0);
    // 32768 - 5 is 0x7FFB, sent low byte first as fb7f.
    EXPECT_EQ(WordToBytes2(0x1234), QByteArray::fromHex("3412"));
    EXPECT_EQ(WordToBytes2(32768 - 5), QByteArray::fromHex("fb7f"));
    EXPECT_EQ(LongToBytes4(0x12345678), QByteArray::fromHex("78563412"));
    EXPECT_EQ(LongToBytes4(4294967295LL), QByteArray::fromHex("ffffffff"));
    // -1 and 4294967295 share the same 32-bit pattern.
    EXPECT_EQ(LongToBytes4(-1), QByteArray::fromHex("ffffffff"));
}

TEST(Conversions, HexTexts) {
    EXPECT_EQ(ByteToHex2(12), "0C");
    EXPECT_EQ(ByteToHex2(255), "FF");
    // Only the first byte is converted; an empty input gives a single "0".
    EXPECT_EQ(CharToHex(QByteArray("\x0a\x41", 2)), "0A");
    EXPECT_EQ(CharToHex({}), "0");
    // Each missing byte adds a single "0", so a short block gives a shorter text.
    EXPECT_EQ(BlockToHex(QByteArray("\xab\x01", 2)), "AB01" + QString(126, '0'));
    // The block is 128 bytes: two given bytes plus 126 missing ones make 130 characters, an empty
    // block gives 128, and longer input is cut to 128 bytes, or 256 characters.
    EXPECT_EQ(BlockToHex({}), QString(128, '0'));
    EXPECT_EQ(BlockToHex(QByteArray(130, '\xee')), QString(256, 'E'));
}

TEST(Conversions, HexWords) {
    struct Case {
        const char* hex;
        int plain;
        int biased;
    } cases[] = {
        {"3412", 4660, 4660 - 32768},
        {"FF7F", 32767, -1},
        {"0080", 0, 0},  // pattern 0x8000
        {"0180", 0, 1},
        {"FFFF", 0, 32767},
        {"0000", 0, -32768},
        {"", 0, 0},
        {"    ", 0, 0},
        {"ff7f", 32767, -1},
    };
    // The digits are low byte first, so "3412" is 0x1234 = 4660. The plain reading keeps 0 to
    // 32767 and gives 0 from 0x8000 up; the biased one subtracts 32768, so 0x8000 gives 0 and
    // 0xFFFF gives 32767. Empty or blank text gives 0 for both, and lower-case digits are read
    // too.
    for (const Case& c : cases) {
        EXPECT_EQ(HexWordSigned(c.hex), c.plain) << c.hex;
        EXPECT_EQ(HexWordBiased(c.hex), c.biased) << c.hex;
    }
}

TEST(Conversions, PackedDateTime) {
    struct Case {
        int m, h, d, k;
        QDateTime expected;
    } cases[] = {
        {30, 14, 76, 42, {QDate(2023, 7, 12), QTime(14, 30)}},   // base 2020
        {30, 14, 12, 255, {QDate(2023, 4, 12), QTime(14, 30)}},  // base 2002
        {0, 24, 12, 0, {QDate(2002, 1, 12), QTime(0, 0)}},       // minute 0, hour 24 -> 0
        {60, 5, 0, 12, {QDate(2003, 1, 1), QTime(5, 0)}},        // minute 60 -> 0, day 0 -> 1
        {15, 8, 255, 13, {QDate(2003, 2, 1), QTime(8, 15)}},     // day 255 -> 1
    };
    for (const Case& c : cases) {
        // Each field becomes two upper-case hex digits in the order m, h, d, k, making the
        // eight-character text the decoder reads.
        const QString hex = QString::asprintf("%02X%02X%02X%02X", c.m, c.h, c.d, c.k);
        EXPECT_EQ(DecodePackedDateTime(hex), c.expected) << hex.toStdString();
    }
    // No such date (31 April, day 190): the current date and time instead.
    for (const char* invalid : {"01015FFF", "0101FE00"}) {
        const QDateTime decoded = DecodePackedDateTime(invalid);
        // A fallback to the current time passes if it is within five seconds of now.
        EXPECT_LE(qAbs(decoded.secsTo(QDateTime::currentDateTime())), 5) << invalid;
    }
}
