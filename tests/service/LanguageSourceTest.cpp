/*
 * Tests that turn assembler-style language sources into the bytes of their DB data lines for a
 * given device type. ConvertSourceLine handles one line, while a SourceConverterState carries
 * if/else/endif state between lines, so which branch is kept depends on the device type.
 * SplitIntoBlocks cuts a byte array into zero-padded 16-byte blocks.
 */
#include <gtest/gtest.h>

#include "service/LanguageSource.h"

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray data;
    for (int v : values) {
        data += char(v);
    }
    return data;
}

struct ConversionCase {
    const char* name;
    quint8 deviceType;
    QByteArray source;
    QByteArray expected;
};

class SourceConversion : public ::testing::TestWithParam<ConversionCase> {};

// Pyrana_TR9 is true only for device type 6, so the if branch gives 2 there and the else branch
// gives 3 for other types.
const QByteArray kConditional =
    "db 1\n"
    "if Pyrana_TR9\n"
    "  db 2\n"
    "else\n"
    "  db 3\n"
    "endif\n"
    "db 4\n";

}  // namespace

TEST_P(SourceConversion, GivesTheBytesOfTheDataLines) {
    EXPECT_EQ(ConvertSource(GetParam().source, {.type = GetParam().deviceType}).toHex(' '),
              GetParam().expected.toHex(' '));
}

// A letter operand ends the line and fills it with zeros up to ten bytes, and more than ten
// operands are cut to ten. A number keeps only its leading digits, taken modulo 256, so 300 gives
// 44. Comments, directives, bare labels, labels starting with a digit, other instructions, dw, dbx
// and an empty db give no bytes.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceConversion,
    ::testing::Values(
        ConversionCase{"QuotedOperandWithDoubledQuotes", 40,
                       "Tx001: db 'Word ''A''',10,0 ; comment, with 'quotes'",
                       QByteArray("Word 'A'") + bytes({10, 0})},
        ConversionCase{"DoubleQuotesAndSeparatorsInsideQuotes", 40, "  db \"a,b;\"\"c\", 7\t",
                       QByteArray("a,b;\"c") + bytes({7})},
        ConversionCase{"LetterOperandGivesZerosToTheTenth", 40, "db A, 5, 6", QByteArray(10, '\0')},
        ConversionCase{"LetterOperandAfterNumbersFillsUpToTen", 40, "db 5,X,7",
                       bytes({5}) + QByteArray(9, '\0')},
        ConversionCase{"AtMostTenOperands", 40, "db 1,2,3,4,5,6,7,8,9,10,11,12",
                       bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        ConversionCase{"NumbersTakeTheirLeadingDigitsModulo256", 40, "DB\t300, 12abc, 255",
                       bytes({44, 12, 255})},
        ConversionCase{"LinesWithoutData", 40,
                       "; comment\n$include x\n\nlabel:\nlabel: ; note\nlabel: dw 5\ndbx 5\n"
                       "9abc: db 1\nmov a, 1\ndb\n",
                       ""},
        ConversionCase{"LabelWithBlanksBeforeDb", 40, "_txt_2:   DB 65,'b'", "Ab"},
        ConversionCase{"ConditionKeptOnType6", 6, kConditional, bytes({1, 2, 4})},
        ConversionCase{"ConditionFalseOnOtherTypes", 40, kConditional, bytes({1, 3, 4})},
        ConversionCase{"OtherConditionFalseEvenOnType6", 6, "if Other\ndb 2\nelse\ndb 3\nendif\n",
                       bytes({3})}),
    [](const auto& info) { return info.param.name; });

TEST(SourceConversion, StateCarriesAcrossLines) {
    SourceConverterState state;
    // The false if branch is skipped and the else branch is used, across separate calls sharing
    // one state.
    EXPECT_TRUE(ConvertSourceLine(state, "if Pyrana_TR9", {.type = 40}).isEmpty());
    EXPECT_TRUE(ConvertSourceLine(state, "db 2", {.type = 40}).isEmpty());
    EXPECT_TRUE(ConvertSourceLine(state, "else", {.type = 40}).isEmpty());
    EXPECT_EQ(ConvertSourceLine(state, "db 3", {.type = 40}), bytes({3}));
}

TEST(SourceConversion, FirstDataByteSkipsLinesWithoutData) {
    // The first byte of the first line that gives data; nullopt when no line does.
    EXPECT_EQ(FirstDataByte("; header\nstart:\nlang: db 42, 'x'\ndb 7\n", {.type = 40}),
              quint8(42));
    EXPECT_EQ(FirstDataByte("; nothing\n", {.type = 40}), std::nullopt);
}

TEST(BlockPadding, LastBlockIsFilledWithZeros) {
    QByteArray data;
    for (int i = 0; i < 100; ++i) {
        data += char(i + 1);
    }
    const QList<QByteArray> blocks = SplitIntoBlocks(data);
    // 100 bytes make six full blocks and a seventh of 4 bytes plus 12 zeros.
    ASSERT_EQ(blocks.size(), 7);
    EXPECT_EQ(blocks.last(), data.mid(96) + QByteArray(12, '\0'));
    EXPECT_EQ(blocks.at(2), data.mid(32, 16));
    // An exact multiple of 16 gets no extra padding block, and no data gives no blocks.
    EXPECT_EQ(SplitIntoBlocks(data.left(32)).size(), 2);
    EXPECT_TRUE(SplitIntoBlocks({}).isEmpty());
}
