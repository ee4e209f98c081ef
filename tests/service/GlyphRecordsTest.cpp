/*
 * Tests of the pieces that make glyph records and translation lines: labels and byte texts, the
 * two-band bitmap built from 16-bit pixel columns, rendering text into columns, record text,
 * rewriting one record in a glyph file, parsing and writing Tx lines, and putting translations in
 * English order. Bit n of each column is pixel row n counted from the top. GlyphBitmap stores the
 * low bytes of all columns first, then the high bytes, and cuts the width at 127 columns. Record
 * text and file rewriting work on CRLF lines.
 */
#include <gtest/gtest.h>

#include <QFont>

#include <algorithm>

#include "service/GlyphRecords.h"
#include "service/ShippedFonts.h"
#include "service/TextBitmap.h"

namespace {

// Builds texts with the given numbers and UTF-8 values, in the given order.
NationalTexts texts(std::initializer_list<std::pair<int, const char*>> list) {
    NationalTexts result;
    for (const auto& [number, value] : list) {
        result.append({static_cast<quint16>(number), QString::fromUtf8(value)});
    }
    return result;
}

qsizetype zeroBytes(const QByteArray& bytes) {
    return std::count(bytes.begin(), bytes.end(), '\0');
}

QList<int> numbers(const NationalTexts& list) {
    QList<int> result;
    for (const clsNationalText& t : list) {
        result.append(t.Number);
    }
    return result;
}

}  // namespace

TEST(GlyphRecords, LabelsPadTheNumberToThreeDigits) {
    const struct {
        int number;
        const char* label;
    } cases[] = {{7, "Tx007_cn"}, {123, "Tx123_cn"}, {0, "Tx000_cn"}, {1234, "Tx1234_cn"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphLabel(c.number), c.label) << c.number;
    }
}

TEST(GlyphRecords, BytesAreWrittenWithThreeHexDigits) {
    const struct {
        quint8 value;
        const char* text;
    } cases[] = {{0x0A, "00AH"}, {0xAB, "0ABH"}, {0x00, "000H"}, {0xFF, "0FFH"}};
    for (const auto& c : cases) {
        EXPECT_EQ(HexByteText(c.value), c.text) << int(c.value);
    }
}

TEST(GlyphRecords, BitmapHoldsTheUpperBandThenTheLowerOne) {
    // Column 0: top row and row 9; column 1: bottom row only.
    const QByteArray bitmap = GlyphBitmap({0x0201, 0x8000});
    // The upper band 01 00 holds the low bytes and the lower band 02 80 the high bytes. Bit 9 of
    // 0x0201 is bit 1 of its high byte, so pixel (0, 9) is set.
    EXPECT_EQ(bitmap, QByteArray::fromHex("01000280"));
    EXPECT_TRUE(GlyphPixel(bitmap, 0, 0));
    EXPECT_TRUE(GlyphPixel(bitmap, 0, 9));
    EXPECT_TRUE(GlyphPixel(bitmap, 1, 15));
    EXPECT_FALSE(GlyphPixel(bitmap, 1, 0));
    // The height in use is the lowest set row plus one: row 15 gives 16, and 0x0004, row 2, gives
    // 3.
    EXPECT_EQ(GlyphHeightInUse(bitmap), 16);
    EXPECT_EQ(GlyphHeightInUse(GlyphBitmap({0x0004})), 3);
}

TEST(GlyphRecords, WideBitmapIsCutAt127Columns) {
    PixelColumns columns(200, 0);
    columns[126] = 0x0180;  // rows 7 and 8: one bit in each band
    columns[127] = 0xFFFF;  // beyond the cut
    // 127 columns give 127 + 127 = 254 bytes; the 0xFFFF column lies beyond the cut.
    const QByteArray bitmap = GlyphBitmap(columns);
    ASSERT_EQ(bitmap.size(), 254);
    EXPECT_EQ(quint8(bitmap[126]), 0x80);
    EXPECT_EQ(quint8(bitmap[127 + 126]), 0x01);
    // Only the two bits of column 126 survive, so 252 of 254 bytes are zero.
    EXPECT_EQ(zeroBytes(bitmap), 252);
}

TEST(GlyphRecords, TextPrintedWiderThanTheDisplayGives254Bytes) {
    const QString family = ShippedFontFamily(QStringLiteral(SOURCE_DIR "/data"));
    ASSERT_FALSE(family.isEmpty());
    QString text = "W";
    // Widens the text until it renders to at least 200 columns, past the 127-column cut.
    while (RenderTextColumns(text, QFont(family, 11)).size() < 200) {
        text += "W";
    }
    const PixelColumns columns = RenderTextColumns(text, QFont(family, 11));
    const QByteArray bitmap = GlyphBitmap(columns);
    EXPECT_EQ(bitmap.size(), 254);
    // Some pixels are lit and some are not, so the cut kept real letter columns.
    EXPECT_GT(zeroBytes(bitmap), 0);
    EXPECT_LT(zeroBytes(bitmap), 254) << "the letters left black pixels";
    // Empty text renders no columns.
    EXPECT_TRUE(RenderTextColumns({}, QFont(family, 11)).isEmpty());
}

TEST(GlyphRecords, RecordHasHeaderAndSixteenBytesPerLine) {
    // Eighteen bytes are nine columns, which the header shows as 09H.
    QByteArray bitmap(18, '\0');  // 9 columns
    bitmap[0] = 0x0A;
    bitmap[17] = char(0xAB);
    // Data lines hold 16 bytes each, so the 18 bytes take two lines, and the record ends without a
    // line break.
    EXPECT_EQ(GlyphRecordText(7, bitmap),
              "Tx007_cn:       DB 09H, 02H, 010H, 02H\r\n"
              "DB 00AH,000H,000H,000H,000H,000H,000H,000H,000H,000H,000H,000H,000H,000H,000H,"
              "000H\r\n"
              "DB 000H,0ABH");
    // 127 columns appear in the header as 07FH.
    EXPECT_EQ(GlyphRecordText(123, GlyphBitmap(PixelColumns(127, 0))).section("\r\n", 0, 0),
              "Tx123_cn:       DB 07FH, 010H, 010H, 02H");
}

TEST(GlyphRecords, RewriteReplacesOnlyTheRecordOfTheLabel) {
    const QString file =
        "; glyphs, Tx007_cn: mentioned in a comment\r\n"
        "\r\n"
        "Tx006_cn:       DB 01H\r\nDB 001H\r\n\r\n"
        "Tx007_cn:       DB 01H\r\nDB 0FFH\r\n\r\n"
        "Tx008_cn:       DB 01H\r\nDB 008H\r\n";
    const QString record = "Tx007_cn:       DB 02H\r\nDB 011H,022H";
    // A record begins only at a line that starts with the label, so the mention in the comment is
    // left alone. The record runs up to the next blank line.
    const QString once = RewriteGlyphFile(file, "Tx007_cn", record);
    EXPECT_EQ(once,
              "; glyphs, Tx007_cn: mentioned in a comment\r\n"
              "\r\n"
              "Tx006_cn:       DB 01H\r\nDB 001H\r\n\r\n"
              "Tx007_cn:       DB 02H\r\nDB 011H,022H\r\n\r\n"
              "Tx008_cn:       DB 01H\r\nDB 008H\r\n");
    // Rewriting again must give the same text, with no extra blank lines.
    EXPECT_EQ(RewriteGlyphFile(once, "Tx007_cn", record), once) << "blank lines pile up";
}

TEST(GlyphRecords, RewriteOfTheLastRecordOrAMissingOne) {
    const QString file =
        "Tx006_cn:       DB 01H\r\nDB 001H\r\n\r\nTx007_cn:       DB 01H\r\nDB 0FFH\r\n";
    // The last record is replaced and still gets a line break after it.
    EXPECT_EQ(RewriteGlyphFile(file, "Tx007_cn", "Tx007_cn: new"),
              "Tx006_cn:       DB 01H\r\nDB 001H\r\n\r\nTx007_cn: new\r\n");
    // A label that is not found is appended after a blank line, and in an empty file the result
    // starts with that blank line.
    EXPECT_EQ(RewriteGlyphFile(file, "Tx009_cn", "Tx009_cn: new"), file + "\r\nTx009_cn: new\r\n");
    EXPECT_EQ(RewriteGlyphFile({}, "Tx009_cn", "Tx009_cn: new"), "\r\nTx009_cn: new\r\n");
}

TEST(GlyphRecords, TxLinesGiveNumberAndQuotedText) {
    // Lines without a Tx label, or whose operand has no quoted text, are skipped. The label
    // matches in either letter case and after leading blanks, and a doubled quote inside the text
    // is one quote.
    const NationalTexts parsed = ParseTxLines(
        "; header\r\n"
        "Tx001: DB \"Menu\"     ;\"Menu\"\r\n"
        "  tx12: db \"Say \"\"hi\"\"\" ; comment\r\n"
        "Tx13: DB 0\r\n"
        "Label: DB \"not a text\"\r\n");
    ASSERT_EQ(parsed.size(), 2);
    EXPECT_EQ(parsed[0].Number, 1);
    EXPECT_EQ(parsed[0].Value, "Menu");
    EXPECT_EQ(parsed[1].Number, 12);
    EXPECT_EQ(parsed[1].Value, "Say \"hi\"");
}

TEST(GlyphRecords, TranslationLinesReadBackAsWritten) {
    const NationalTexts translated = texts({{5, "菜单 \"A\""}, {9, "设置"}});
    const NationalTexts english = texts({{9, "Settings"}, {5, "Menu"}});
    const QString text = TranslationFileText(translated, english);
    // Lines keep the order of the translated list, the English comment is found by number, and
    // quotes in the translation are doubled.
    EXPECT_EQ(text.section("\r\n", 0, 0), "Tx5: DB \"菜单 \"\"A\"\"\"     ;\"Menu\"");
    // With the second argument true the bytes start with FF FE, and decoding and parsing them
    // gives the same values back.
    const QByteArray bytes = EncodeTranslationFile(text, true);
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    const NationalTexts back = ParseTxLines(DecodeTranslationFile(bytes));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].Value, translated[0].Value);
    EXPECT_EQ(back[1].Value, translated[1].Value);
}

TEST(GlyphRecords, AligningFollowsTheEnglishOrder) {
    const NationalTexts english = texts({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}});
    const struct {
        const char* what;
        NationalTexts translated;
        QList<int> expected;
    } cases[] = {
        {"in order", texts({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}}), {1, 2, 3, 4}},
        {"moved back", texts({{1, "A"}, {3, "C"}, {2, "B"}, {4, "D"}}), {1, 2, 3, 4}},
        {"gap filled", texts({{1, "A"}, {3, "C"}}), {1, 2, 3, 4}},
        {"extra kept at the end", texts({{9, "X"}, {1, "A"}}), {1, 2, 3, 4, 9}},
    };
    // Aligning sorts into English order, fills each missing number with the English entry and
    // keeps numbers the English lacks at the end.
    for (const auto& c : cases) {
        NationalTexts translated = c.translated;
        AlignWithEnglish(translated, english);
        EXPECT_EQ(numbers(translated), c.expected) << c.what;
    }
    NationalTexts gaps = texts({{1, "A"}, {3, "C"}});
    AlignWithEnglish(gaps, english);
    EXPECT_EQ(gaps[1].Value, "b") << "a missing translation shows the English text";
    EXPECT_EQ(gaps[2].Value, "C");
}

TEST(GlyphRecords, TargetLanguageAndFileNames) {
    // The language code before .INC, in either letter case, picks the font, the character set and
    // whether text is written as Unicode.
    EXPECT_EQ(TargetLanguageFor("/x/EKRX_CN.INC").fontName, "SimSun");
    const TargetLanguage korean = TargetLanguageFor("/x/EKRX_kr.INC");
    EXPECT_EQ(korean.fontName, "Sunflower");
    EXPECT_EQ(korean.charset, 129);
    EXPECT_TRUE(korean.unicode);
    EXPECT_FALSE(TargetLanguageFor("/x/EKRX_PL.INC").unicode);
    // The glyph file sits beside the translation with .src in place of .INC. The backup adds .bkp
    // with the unpadded day, month, year, hour and minute.
    EXPECT_EQ(GlyphFileName("/x/EKRX_CN.INC"), "/x/EKRX_CN.src");
    EXPECT_EQ(GlyphBackupName("/x/EKRX_CN.src", QDateTime(QDate(2026, 3, 4), QTime(5, 6))),
              "/x/EKRX_CN.bkp43202656.src");
}
