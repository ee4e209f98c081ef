/*
 * Tests that turn an assembler-style glyph source into a binary glyph file, load it into area 6 of
 * a simulated instrument and then record the set number. BuildGlyphFile makes a 512-byte table of
 * two-byte addresses, one per glyph number, followed by the records and 0xFF padding. LoadAsianSet
 * checks the whole source before sending anything. It writes the file at address 16384 and leaves
 * the set number at 14334 alone when a block is refused. DeleteAsianSet asks first and writes 255
 * as the set number only on Yes.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "TestSupport.h"
#include "service/AsianSet.h"
#include "support/SimInstrument.h"

namespace {

constexpr quint8 kArea = 6;

// Data rows may span several DB lines, carry trailing comments, use lower-case db and be separated
// by blank lines. Glyph 1 gives 02 01 10 02 11 22 33 44 and glyph 5 gives 01 01 10 02 AA DB.
const QByteArray kGlyphs =
    "; two glyphs\r\n"
    "Tx001_cn:       DB 02H, 01H, 010H, 02H\r\n"
    "DB 011H,022H\r\n"
    "DB 033H,044H ; second row\r\n"
    "\r\n"
    "Tx005_cn:       DB 01H, 01H, 010H, 02H\r\n"
    "db 0AAH,0DBH\r\n";

// Table entry N sits at offset 2N, low byte first. Glyph 1's record starts right after the table
// at 16384 + 512 = 16896 = 0x4200, and glyph 5's eight bytes later at 16904 = 0x4208. The 526
// bytes are padded with two 0xFF to 528, a multiple of 16.
QByteArray expectedGlyphFile() {
    QByteArray file(512, '\0');
    file[2] = char(0x00);  // glyph 1 at 16384 + 512
    file[3] = char(0x42);
    file[10] = char(0x08);  // glyph 5 at 16384 + 520
    file[11] = char(0x42);
    file += QByteArray::fromHex("0201100211223344");
    file += QByteArray::fromHex("01011002aadb");
    return file + QByteArray(2, char(0xFF));
}

// A type-40 instrument, on line and identified, whose texts show their keys in angle brackets so
// messages can be compared literally. The data folder must exist because loading also leaves a
// copy in temp.bin there.
struct AsianSet : SimInstrument {
    AsianSet() : SimInstrument(40, "6.0.1") {
        s().IsOnline = true;
        s().instrument.type = 40;
        s().instrument.family = sim->modelFamily();
        QDir().mkpath(s().DataFolder);
        for (const char* key : {"TxtMsg_050", "TxtMsg_051", "TxtMsg_052", "TxtLangApp_005",
                                "TxtLangApp_008", "TxtLan_035", "TxtLan_036"}) {
            s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        s().Texts.set("TxtLangApp_001", "<block %1 of %2 at %3>");
        s().Texts.set("TxtLangApp_010", "<line %1: %2>");
    }
    // The name ends in _jp, which is what makes the set number 35.
    QString source(const QByteArray& text) {
        const QString path = t.dir.path() + "/glyphs_jp.src";
        WriteFile(path, text);
        return path;
    }
};

}  // namespace

TEST(GlyphFile, AddressTableThenRecordsPaddedWith255) {
    const GlyphFile file = BuildGlyphFile(kGlyphs);
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    EXPECT_EQ(file.bytes.toHex(), expectedGlyphFile().toHex());
    EXPECT_EQ(file.bytes.size() % 16, 0);
}

TEST(GlyphFile, AGlyphNumberAbove255IsRefused) {
    const GlyphFile file = BuildGlyphFile("Tx256_cn: DB 01H, 01H, 010H, 02H\nDB 01H,02H\n");
    EXPECT_TRUE(file.bytes.isEmpty());
    EXPECT_EQ(file.errorLine, 1);
}

TEST(GlyphFile, SetCodeAndNumberFromTheFileName) {
    struct Case {
        const char* file;
        const char* code;
        quint8 number;
    };
    // The code is the upper-cased part after the underscore. CN and a name with no code both give
    // 34.
    for (const Case& c : {Case{"Asian_JP.src", "JP", 35}, Case{"x_kr.src", "KR", 36},
                          Case{"text_cn.src", "CN", 34}, Case{"glyphs.src", "", 34}}) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(AsianSetCode(c.file), c.code);
        EXPECT_EQ(AsianSetNumber(AsianSetCode(c.file)), c.number);
    }
}

TEST(LoadAsianSet, WritesTheGlyphsThenTheSetNumber) {
    AsianSet in;
    ASSERT_TRUE(LoadAsianSet(in.s(), in.source(kGlyphs)));
    const QByteArray file = expectedGlyphFile();
    EXPECT_EQ(in.sim->memory(kArea).read(16384, int(file.size())), file);
    EXPECT_EQ(in.sim->memory(kArea).at(14334), 35);
    EXPECT_EQ(ReadFile(in.s().DataFolder + "/temp.bin"), file);
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtLangApp_005> <TxtMsg_050>");
}

TEST(LoadAsianSet, ARefusedBlockLeavesTheSetNumberAlone) {
    AsianSet in;
    in.sim->memory(kArea).writeByte(14334, 255);
    // Offset 512 is block index 32, reported one-based as block 33 of the 528 / 16 = 33 blocks, at
    // address 16896.
    in.sim->markReadOnly(kArea, 16384 + 512, 16384 + 527);
    EXPECT_FALSE(LoadAsianSet(in.s(), in.source(kGlyphs)));
    EXPECT_EQ(in.sim->memory(kArea).at(14334), 255);
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtMsg_052>\n<block 33 of 33 at 16896>");
}

TEST(LoadAsianSet, AnUnsoundSourceSendsNothing) {
    AsianSet in;
    in.sim->clearCounters();
    EXPECT_FALSE(LoadAsianSet(in.s(), in.source("; x\nTx300: DB 01H,01H,010H,02H\n")));
    EXPECT_EQ(in.sim->framesReceived(), 0);
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtLangApp_008>\n<line 2: glyph 300>");
}

TEST(DeleteAsianSet, WritesNoSetOnlyOnYes) {
    // A fresh fixture per answer, so each starts from set number 34.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        AsianSet in;
        in.sim->memory(kArea).writeByte(14334, 34);
        in.ui().answers.enqueue(answer);
        EXPECT_EQ(DeleteAsianSet(in.s()), answer == MessageAnswer::Yes);
        EXPECT_EQ(in.sim->memory(kArea).at(14334), answer == MessageAnswer::Yes ? 255 : 34);
        EXPECT_EQ(in.ui().questions.at(0).text, "<TxtLan_035>");
    }
}
