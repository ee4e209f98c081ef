/*
 * Runs clsLang against language files written into a TestSession's language folder. Each test
 * checks what lands in the Texts dictionary and which message boxes or beeps the test UI records.
 * The fixture's parse writes one file and runs ReadFileToLine before ParseLines. Later tests drive
 * LanguageLoad, which lays the file for strMarker over slang_default.lng. Others cover the helpers
 * that build the language list, the instrument language table and the path of a language file.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "TestSupport.h"
#include "app/Cp1250.h"
#include "lang/Lang.h"

namespace {

struct LangFixture : ::testing::Test {
    TestSession t;
    clsLang& lang = t->Lang;
    QString folder() { return t->LanguageFolder(); }
    void SetUp() override { QDir().mkpath(folder()); }
    bool parse(const QByteArray& contents) {
        const QString path = folder() + "/slang_xx.lng";
        WriteFile(path, contents);
        // The && skips ParseLines when the read fails, so a file that cannot be read is never
        // parsed and gives only the read message.
        return lang.ReadFileToLine(path) && lang.ParseLines(path);
    }
};

}  // namespace

TEST_F(LangFixture, FileFormatRules) {
    // Each line is key || text, with both parts trimmed and any third field ignored. A later line
    // for the same key replaces the text, and lines without || or with an empty key store nothing.
    // A key may begin with an apostrophe.
    ASSERT_TRUE(
        parse("'\n"
              "  TxtMsg_001 || Some text || third field\n"
              "TxtMsg_002||first\r\n"
              "TxtMsg_002||replaced\r\n"
              "plain line without separator\n"
              "\n"
              "   || key is empty\n"
              "'Quoted || apostrophe key\n"
              " End || not the end marker\n"
              "TxtMsg_003 ||\n"
              "End|| stop here\n"
              "TxtMsg_004 || after the end\n"));
    struct Expect {
        const char* key;
        const char* text;
    };
    for (const Expect& e : {Expect{"TxtMsg_001", "Some text"}, Expect{"TxtMsg_002", "replaced"},
                            Expect{"'Quoted", "apostrophe key"},
                            Expect{"End", "not the end marker"}, Expect{"TxtMsg_003", ""}}) {
        SCOPED_TRACE(e.key);
        EXPECT_TRUE(t->Texts.contains(e.key));
        EXPECT_EQ(t->Texts.value(e.key), e.text);
    }
    // End at the very start of a line stops reading, while " End" with a leading space is an
    // ordinary key, so nothing after the marker is stored.
    EXPECT_FALSE(t->Texts.contains("TxtMsg_004"));
    EXPECT_FALSE(t->Texts.contains(""));
    EXPECT_FALSE(t->Texts.contains("'"));
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST_F(LangFixture, EndAloneStopsReadingAndKeysAreCaseSensitive) {
    // End alone on a line stops reading as well, and keys differing only in case are separate
    // keys.
    ASSERT_TRUE(parse("txtmsg_001 || lower\nEnd\nTxtMsg_001 || upper\n"));
    EXPECT_EQ(t->Texts.value("txtmsg_001"), "lower");
    EXPECT_FALSE(t->Texts.contains("TxtMsg_001"));
    // A missing key gives an empty text and leaves an empty entry.
    EXPECT_EQ(t->Texts["TxtMsg_999"], "");
    EXPECT_TRUE(t->Texts.contains("TxtMsg_999"));
}

TEST_F(LangFixture, EmptyFileAndUnparsableLineGiveTheirMessages) {
    const QString path = folder() + "/slang_xx.lng";
    // An empty file fails in the read step and gives one Critical box titled Language load that
    // names the file.
    EXPECT_FALSE(parse(""));
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(
        t.ui.messages[0].text,
        "Error during loading of the file - contents could not be read.\r\nFile: " + path + "\r\n");
    EXPECT_EQ(t.ui.messages[0].title, "Language load");
    EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Critical);

    EXPECT_FALSE(parse(QByteArray("TxtA || kept\nTxtB || \0binary\nTxtC || lost\n", 39)));
    ASSERT_EQ(t.ui.messages.size(), 2);
    EXPECT_EQ(t.ui.messages[1].text,
              "Error during parsing of the file, line: 1\r\nFile: " + path + "\r\nError number: 5");
    EXPECT_EQ(t->Texts.value("TxtA"), "kept");
    EXPECT_FALSE(t->Texts.contains("TxtC"));
}

TEST_F(LangFixture, ReadsUtf8AndFallsBackToWindows1250) {
    // UTF-8 text is read as UTF-8, and a file encoded as Windows-1250 is still decoded to the same
    // characters.
    ASSERT_TRUE(parse("pl || Polski\nTxtA || Zażółć\n"));
    EXPECT_EQ(t->Texts.value("TxtA"), "Zażółć");
    ASSERT_TRUE(parse(EncodeCp1250("TxtB || Gęślą jaźń\n")));
    EXPECT_EQ(t->Texts.value("TxtB"), "Gęślą jaźń");
}

TEST_F(LangFixture, CharsetFollowsTheLanguageCode) {
    // cn, ru and rus get charsets of their own, ru and rus sharing one; cz, gb and pl all give
    // 238.
    const std::pair<const char*, int> cases[] = {{"cn", 134}, {"ru", 204}, {"rus", 204},
                                                 {"cz", 238}, {"gb", 238}, {"pl", 238}};
    for (const auto& [code, charset] : cases) {
        EXPECT_EQ(clsLang::CharsetFor(code), charset) << code;
    }
}

TEST_F(LangFixture, LoadOverlaysTheLanguageOnTheDefaultsAndBeepsForTheDefaultFile) {
    WriteFile(folder() + "/slang_default.lng", "TxtA || default A\nTxtB || default B\n");
    WriteFile(folder() + "/slang_de.lng", "TxtA || deutsch A\n");
    lang.strMarker = "";
    // With no marker, LanguageLoad takes gb. There is no slang_gb.lng, so only the defaults load,
    // and one beep is given.
    lang.LanguageLoad();
    EXPECT_EQ(lang.strMarker, "gb");  // no gb file: only the defaults
    EXPECT_EQ(t->Texts.value("TxtA"), "default A");
    EXPECT_EQ(t.ui.beeps, 1);

    lang.strMarker = "de";
    // The de file replaces TxtA while TxtB stays from the defaults, and the charset and decimal
    // separator are set by the load.
    lang.LanguageLoad();
    EXPECT_EQ(t->Texts.value("TxtA"), "deutsch A");
    EXPECT_EQ(t->Texts.value("TxtB"), "default B");
    EXPECT_EQ(lang.intCharset, 238);
    EXPECT_FALSE(lang.strSepDecimental.isEmpty());
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST_F(LangFixture, LanguageListShowsNamesWithCodesAndMarksTheCurrentOne) {
    WriteFile(folder() + "/slang_default.lng", "x || y\n");
    WriteFile(folder() + "/slang_de.lng", "de || Deutsch\n");
    WriteFile(folder() + "/slang_fr.lng", "x || y\n");
    WriteFile(folder() + "/slang_PL.lng", "x || y\n");
    t->Texts.set("de", "Deutsch");
    t->Texts.set("pl", "");
    lang.strMarker = "fr";
    // Each language file except the default gives one entry. The entry is the dictionary text for
    // its code followed by the code in capitals, or the bare lower-case code when that text is
    // empty or absent, as for slang_PL.lng. currentIndex is the entry of strMarker.
    const LanguageList list = lang.FillLanguageList();
    EXPECT_EQ(list.entries, (QStringList{"Deutsch (DE)", "fr", "pl"}));
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_EQ(clsLang::CodeFromListEntry("Deutsch (DE)"), "de");
    EXPECT_EQ(clsLang::CodeFromListEntry("fr"), "fr");
}

TEST_F(LangFixture, InstrumentLanguageTableNamesFollowTheDictionary) {
    t->Texts.set("ru", "Russian");
    // The table holds 21 entries, each with a code and an instrument number, and the names come
    // from the dictionary, as Russian does for number 33.
    lang.FillLanguageTable();
    ASSERT_EQ(lang.LanguageTable.size(), 21);
    EXPECT_EQ(lang.LanguageTable[18].code, "RUS");
    EXPECT_EQ(lang.LanguageTable[18].number, 33);
    EXPECT_EQ(lang.InstrumentLanguageName(33), "Russian");
    // A table number without a dictionary name gives its code, and a number not in the table gives
    // an empty string.
    EXPECT_EQ(lang.InstrumentLanguageName(18), "H");  // no name: the code
    EXPECT_EQ(lang.InstrumentLanguageName(99), "");
}

TEST_F(LangFixture, KeyMissingFromEveryFileGivesTheBuiltInEnglishText) {
    WriteFile(folder() + "/slang_default.lng", "TxtMsg_086 || from the file\n");
    lang.strMarker = "gb";
    lang.LanguageLoad();
    EXPECT_EQ(t->Texts["TxtMsg_086"], "from the file");
    // A key absent from every loaded file still gets a built-in English text, while a key with no
    // built-in text stays empty.
    EXPECT_EQ(t->Texts["TxtMsg_087"], "The port is already in use by another program.");
    EXPECT_EQ(t->Texts["TxtNoSuch_999"], "");
}

TEST_F(LangFixture, LanguageFileNamedInCapitalsIsFoundByItsCode) {
    WriteFile(folder() + "/slang_FR.lng", "TxtA || français\n");
    // The file is matched to the code whatever the case of either, and a code without a file gives
    // an empty path.
    EXPECT_EQ(lang.LanguageFilePath("fr"), folder() + "/slang_FR.lng");
    EXPECT_EQ(lang.LanguageFilePath("FR"), folder() + "/slang_FR.lng");
    EXPECT_EQ(lang.LanguageFilePath("it"), QString());
    lang.strMarker = "fr";
    lang.LanguageLoad();
    EXPECT_EQ(t->Texts.value("TxtA"), "français");
}

TEST_F(LangFixture, ReadOnlyLanguageFolderStillLoadsWithoutMessages) {
    WriteFile(folder() + "/slang_default.lng", "TxtA || default A\n");
    WriteFile(folder() + "/slang_pl.lng", "TxtA || polski A\n");
    // ReadOnlyFolder removes write access to the folder for the rest of the test; where that
    // cannot be done, the test is skipped rather than passed.
    ReadOnlyFolder readOnly(folder());
    if (!readOnly.ok()) {
        GTEST_SKIP() << "a read-only folder cannot be made here";
    }
    lang.strMarker = "pl";
    // Loading needs no write to the folder: the pl text overlays the default and no box appears.
    lang.LanguageLoad();
    EXPECT_EQ(t->Texts.value("TxtA"), "polski A");
    EXPECT_TRUE(t.ui.messages.isEmpty());
}
