/*
 * Tests of the font tool document. It lines up a translated text file with the English one, and
 * when a text is added it writes that text's glyph record into the .src file beside the
 * translation and rewrites the translation. The fixture creates an English file with texts 1, 2
 * and 7, plus a translation that lacks text 2 and lists 7 before 1. AddToFile first asks to
 * confirm. Where a glyph file already exists in these tests, a second answer chooses between
 * adding to it and starting a new one after backing the old one up.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestSupport.h"
#include "service/FontTool.h"
#include "service/LanguageSource.h"

namespace {

// A data folder with the English texts and a Chinese translation missing
// text 2.
class FontToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = t->LanguageFolder() + "/qb70plus";
        WriteFile(folder + "/EKRX_GB.INC",
                  "Tx1: DB \"Menu\"\r\nTx2: DB \"Settings\"\r\nTx7: DB \"Print\"\r\n");
        translation = folder + "/EKRX_CN.INC";
        WriteFile(translation,
                  EncodeTranslationFile("Tx7: DB \"打印\"\r\nTx1: DB \"菜单\"\r\n", true));
        glyphs = folder + "/EKRX_CN.src";
        // A fixed clock makes the backup name predictable.
        doc.now = [] { return QDateTime(QDate(2026, 1, 2), QTime(3, 4)); };
        ASSERT_TRUE(doc.LoadEnglish());
        ASSERT_TRUE(doc.OpenTranslation(translation));
    }

    TestSession t;
    Txt2bmpDocument doc{*t};
    QString folder;
    QString translation;
    QString glyphs;
    const QByteArray bitmap = QByteArray::fromHex("0A0B");
};

}  // namespace

TEST_F(FontToolTest, OpeningAlignsTheTranslationWithTheEnglishTexts) {
    // Three entries in English order, with the missing text 2 shown in English.
    ASSERT_EQ(doc.Translated().size(), 3);
    EXPECT_EQ(doc.Translated()[0].Value, "菜单");
    EXPECT_EQ(doc.Translated()[1].Value, "Settings");
    EXPECT_EQ(doc.Translated()[2].Value, "打印");
}

TEST_F(FontToolTest, AddingRewritesTheExistingRecordAndTheTranslation) {
    WriteFile(glyphs,
              "Tx001_cn:       DB 01H, 01H, 010H, 02H\r\nDB 001H,002H\r\n\r\n"
              "Tx007_cn:       DB 01H, 01H, 010H, 02H\r\nDB 0FFH,0FFH\r\n");
    // Yes to the change, then Yes to adding to the existing glyph file.
    t.ui.answers.append({MessageAnswer::Yes, MessageAnswer::Yes});
    ASSERT_TRUE(doc.AddToFile(2, "打印机", bitmap));
    // Index 2 is text 7, so only the Tx007_cn record changes. The bitmap 0A0B is one column,
    // written as 00AH,00BH.
    EXPECT_EQ(ReadFile(glyphs),
              "Tx001_cn:       DB 01H, 01H, 010H, 02H\r\nDB 001H,002H\r\n\r\n"
              "Tx007_cn:       DB 01H, 01H, 010H, 02H\r\nDB 00AH,00BH\r\n");
    // The rewritten translation follows the English order, fills in text 2 and carries each
    // English text as a trailing comment.
    EXPECT_EQ(DecodeTranslationFile(ReadFile(translation)),
              "Tx1: DB \"菜单\"     ;\"Menu\"\r\n"
              "Tx2: DB \"Settings\"     ;\"Settings\"\r\n"
              "Tx7: DB \"打印机\"     ;\"Print\"\r\n");
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST_F(FontToolTest, NoToTheFirstQuestionWritesNothing) {
    // A No to the first question leaves both files untouched.
    t.ui.answers.append({MessageAnswer::No});
    EXPECT_FALSE(doc.AddToFile(0, "x", bitmap));
    EXPECT_FALSE(QFile::exists(glyphs));
    EXPECT_EQ(DecodeTranslationFile(ReadFile(translation)),
              "Tx7: DB \"打印\"\r\nTx1: DB \"菜单\"\r\n");
}

TEST_F(FontToolTest, StartingANewFileKeepsTheOldOneUnderABackupName) {
    WriteFile(glyphs, "old");
    t.ui.answers.append({MessageAnswer::Yes, MessageAnswer::No});
    ASSERT_TRUE(doc.AddToFile(0, "菜单", bitmap));
    // The backup name puts the clock's day, month, year, hour and minute, unpadded, between .bkp
    // and .src.
    const QString backup = folder + "/EKRX_CN.bkp21202634.src";
    EXPECT_EQ(ReadFile(backup), "old");
    // A new file holds just a leading blank line and the record.
    EXPECT_EQ(ReadFile(glyphs), "\r\nTx001_cn:       DB 01H, 01H, 010H, 02H\r\nDB 00AH,00BH\r\n");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.startsWith(backup + "\r\n"));
}

TEST_F(FontToolTest, AFailedBackupLeavesTheOldFileInPlace) {
    WriteFile(glyphs, "old");
    // A folder under the backup name makes the copy fail, and the old file must then not be
    // replaced.
    QDir().mkpath(folder + "/EKRX_CN.bkp21202634.src");  // the copy cannot be made
    t.ui.answers.append({MessageAnswer::Yes, MessageAnswer::No});
    EXPECT_FALSE(doc.AddToFile(0, "菜单", bitmap));
    EXPECT_EQ(ReadFile(glyphs), "old");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Critical);
}

TEST_F(FontToolTest, NoSelectedTextIsReported) {
    t.ui.answers.append({MessageAnswer::Yes});
    // Index -1 means no text is selected.
    EXPECT_FALSE(doc.AddToFile(-1, "x", bitmap));
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, t->Texts["Txt2bmp_013"]);
}

TEST(FontToolFiles, MissingEnglishFileAndEmptyTranslationAreReported) {
    TestSession t;
    Txt2bmpDocument doc(*t);
    EXPECT_FALSE(doc.LoadEnglish());
    ASSERT_EQ(t.ui.messages.size(), 1);
    // The message ends with the path that was looked for.
    EXPECT_TRUE(t.ui.messages[0].text.endsWith(" " + doc.EnglishPath()));
    const QString empty = t->LanguageFolder() + "/qb70plus/EKRX_CN.INC";
    WriteFile(empty, "; nothing\r\n");
    // A file with no Tx lines is refused, and the document keeps no translation path.
    EXPECT_FALSE(doc.OpenTranslation(empty));
    EXPECT_EQ(t.ui.messages.last().text, t->Texts["Txt2bmp_018"]);
    EXPECT_TRUE(doc.TranslationPath().isEmpty());
}

// The sources shipped for the instrument quote their texts with single quotes
// and end each with a zero byte.
TEST(FontToolFiles, ShippedSourcesOpenAndKeepTheirOtherDataWhenWrittenBack) {
    TestSession t;
    const QString folder = t->LanguageFolder() + "/qb70plus/";
    for (const char* name : {"EKRX_GB.INC", "EKRX_PL.INC"}) {
        WriteFile(folder + name, ReadFile(BIN_DIR "/language/qb70plus/" + QString(name)));
    }
    Txt2bmpDocument doc(*t);
    ASSERT_TRUE(doc.LoadEnglish());
    ASSERT_FALSE(doc.English().isEmpty());
    EXPECT_EQ(doc.English()[0].Number, 1);
    EXPECT_EQ(doc.English()[0].Value, "Measurement");
    const QByteArray original = ReadFile(folder + "EKRX_PL.INC");
    ASSERT_TRUE(doc.OpenTranslation(folder + "EKRX_PL.INC"));
    EXPECT_EQ(doc.Translated().size(), doc.English().size());
    EXPECT_EQ(doc.Translated()[0].Value, "Pomiar");
    EXPECT_TRUE(t.ui.messages.isEmpty());

    t.ui.answers.append({MessageAnswer::Yes});
    ASSERT_TRUE(doc.AddToFile(0, "Pomiary", QByteArray::fromHex("0A0B")));
    // The files are compared as the bytes their data lines give. Only the changed zero-terminated
    // text grows by one letter, so every other data line must convert exactly as before.
    QByteArray expected = ConvertSource(original, {.type = 40});
    expected.replace(QByteArray("Pomiar\0", 7), QByteArray("Pomiary\0", 8));
    EXPECT_EQ(ConvertSource(ReadFile(folder + "EKRX_PL.INC"), {.type = 40}).toHex(' '),
              expected.toHex(' '));
}

TEST(FontToolFiles, EitherQuoteOpensTheTextAndOnlyTheSameOneClosesIt) {
    const NationalTexts texts = ParseTxLines(
        "Tx001: db 'Say \"hi\"',0\r\n"
        "Tx2: DB \"It's\"     ;\"It's\"\r\n"
        "Tx003: db 'Don''t',0 ; note\r\n"
        "Tx004: db 'unclosed\r\n");
    // The unclosed text on the last line is dropped.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].Value, "Say \"hi\"");
    // What follows the closing quote is kept as Tail. Double quotes inside single quotes, and
    // doubled single quotes, become plain characters.
    EXPECT_EQ(texts[0].Tail, ",0");
    EXPECT_EQ(texts[1].Value, "It's");
    EXPECT_EQ(texts[1].Tail, "");
    EXPECT_EQ(texts[2].Value, "Don't");
    // The written line uses double quotes and the unpadded number, keeps the tail, and ends with
    // the second argument as a comment.
    EXPECT_EQ(TranslationLine(texts[2], "Do not"), "Tx3: DB \"Don't\",0     ;\"Do not\"");
}
