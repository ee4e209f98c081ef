/*
 * Checks the printout editor's pure helpers: the preview of each print line code for a kind,
 * firmware and type, the code lists the editor offers, and where LocatePrintLine places a code. It
 * also covers inserting and removing lines in a page of codes, the pressure meter's mapping
 * between stored and editor codes, and the byte blocks of codes and user texts in a printout file.
 * kindOf builds a PrintLineContext with fixed sensor names, edition key, operator name and user
 * text 3, which several previews show.
 */
#include <gtest/gtest.h>

#include "instrument/InstrumentOfKind.h"
#include "layouts/PrintoutCodecs.h"
#include "support/KindNames.h"

namespace {

PrintLineContext kindOf(InstrumentKind kind, const char* firmware = "5.9.7", quint8 type = 40) {
    PrintLineContext c;
    c.instrument = InstrumentOfKind(kind, firmware, type);
    c.tox1 = "CO";
    c.tox2 = "SO2";
    c.tox3 = "NO2";
    c.editionKey = "Velkar";
    c.operatorName = "JOHN";
    // Code 53 previews this text, since user text codes run from 50.
    c.userTexts[3] = "CALL 555 123";
    return c;
}

}  // namespace

TEST(PrintLinePreview, EveryCodeEveryKind) {
    // Most lines are 24 characters wide, and codes that print nothing preview as 24 spaces.
    const QString blank(24, ' ');
    struct Case {
        InstrumentKind kind;
        const char* firmware;
        quint8 type;
        int code;
        QString text;
    } cases[] = {
        {QB70, "5.0.0", 42, 0, "O2           5.12 %     "},
        {QB70p, "5.0.0", 40, 2, "CO          163.2 ppm   "},
        {QB70, "6.1.0", 42, 2, "CO          163.2 ppm   "},
        {QB70p, "6.0.1", 40, 2, "CO         163.2 ppm   "},
        {QB70p, "6.0.1", 40, 4, "CO in mg     204 mg/Nm3"},
        {QB70p, "6.0.1", 40, 6, "COrel.      312 mg/Nm3"},
        {QB70p, "6.0.1", 40, 8, "Emm. CO       166 g/GJ  "},
        {QB70p, "6.0.1", 40, 10, "COu         388 ppm   "},
        {QB70p, "6.0.0", 40, 8, "Emm. CO       166 g/GJ  "},
        {QB70, "5.0.0", 42, 12, "Tgas        100.2 °C    "},
        {QB70, "5.0.0", 42, 25, "Flow          3.3 m/s   "},
        {QB70, "5.0.0", 42, 26, "???                     "},
        {QB70, "5.0.0", 42, 31, "???                     "},
        {QB70p, "5.0.0", 40, 26, "SO2         163.2 ppm   "},
        {QB70p, "5.0.0", 40, 27, "SO2 in mg     204 mg/Nm3"},
        {QB70p, "5.0.0", 40, 28, "SO2 rel.      312 mg/Nm3"},
        {QB70p, "5.0.0", 40, 29, "SO2u          388 ppm   "},
        {QB70p, "5.0.0", 40, 30, "Emm. SO2      166 g/GJ  "},
        {QB70p, "5.0.0", 40, 31, "NO2         163.2 ppm   "},
        {QB70p, "5.0.0", 40, 90, "NO2 in mg     204 mg/Nm3"},
        {QB70p, "5.0.0", 40, 93, "Emm. NO2      166 g/GJ  "},
        {QB70, "5.0.0", 42, 32, "---------#1-------------"},
        {QB70p, "5.0.0", 40, 33, "       Velkar"},
        {QB70, "5.0.0", 42, 33, "      V E L K A R       "},
        {QB70, "5.0.0", 42, 35, " 01-01-01         12:57 "},
        {QB70, "5.0.0", 42, 40, "Operator:               JOHN"},
        {QB70, "5.0.0", 42, 43, "Draught:    122.3 mmH2O "},
        {Meter, "5.0.0", 21, 43, "Press L!:      7.8 Pa   "},
        {Meter, "5.0.0", 21, 44, "Press H!:      1.1 hPa  "},
        {Meter, "5.0.0", 21, 45, "Press Cor!:    5.2 Pa   "},
        {QB70, "5.0.0", 6, 46, blank},
        {QB70p, "5.0.0", 40, 46, blank},
        {QB70p, "5.0.0", 6, 46, "Soot 1-2-3:  1-2-3 °B    "},
        {QB70, "5.0.0", 42, 48, " Draught:      7.8 Pa   "},
        {QB70p, "5.0.0", 40, 48, " Draught:      7.8 Pa    "},
        {QB70, "5.0.0", 42, 49, blank},
        {QB70, "5.0.0", 42, 53, "CALL 555 123"},
        {QB70, "5.0.0", 42, 66, blank},
        {QB70p, "5.0.0", 40, 66, " Press P0:     1.2 hPa   "},
        {QB70p, "5.0.0", 40, 68, " P1-P0:        1.8 hPa   "},
        {QB70p, "5.0.0", 40, 69, blank},
        {QB70, "5.0.0", 42, 71, "========================"},
        {QB70, "5.0.0", 42, 76, "........................"},
        {QB70, "5.0.0", 42, 77, blank},
        {QB70, "5.0.0", 42, 83, "DISPLAY, PART #         3" + blank},
        {QB70, "5.0.0", 42, 89, blank},
        {QB70, "5.0.0", 42, 90, " Raport table result #  00"},
        {QB70, "5.0.0", 42, 96, " Raport table result #  06"},
        {QB70, "5.0.0", 42, 121, " Raport table result #  31"},
        {QB70, "5.0.0", 42, 122, blank},
        {QB70p, "5.0.0", 40, 94, "PressureX   177.1 mmH2O "},
        {QB70p, "5.0.0", 40, 96, "TD           33.0 °C    "},
        {QB70p, "5.0.0", 40, 97, " Raport table result #  07"},
        {QB70p, "5.0.0", 40, 121, "Client Info 1"},
        {QB70p, "5.0.0", 40, 124, "Client Info 4"},
        {QB70, "5.0.0", 42, 213, blank},
        {QB70p, "5.0.0", 40, 213, "T1           22.1 °C    "},
        {Meter, "5.0.0", 21, 239, "PressCor    101.4 mmH2O "},
        {Meter, "5.0.0", 21, 218, blank},
        {QB70, "5.0.0", 42, 255, "       NO LINE!!!       "},
        {Meter, "5.0.0", 21, 255, "       NO LINE!!!       "},
        {QB70, "5.0.0", 42, 200, blank},
    };
    // Some lines depend on more than the kind. Code 46 is the soot line only for the QB70p with
    // type 6. Code 33 is the edition key in spaced capitals on the QB70 but as typed on the QB70p.
    // Code 48 is a space wider on the QB70p, and code 83 is followed by a blank line's width of
    // spaces.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << InstrumentKindName(c.kind) << " " << c.firmware
                                        << " type " << int(c.type) << " code " << c.code);
        // On the QB70, codes 90 to 121 are report table results numbered code - 90, so 96 gives
        // 06. On the QB70p, 94 and 96 are measured lines, 97 is result 07, and 121 to 124 are the
        // four client info lines. Code 255 previews as NO LINE!!! for every kind tried.
        EXPECT_EQ(PrintLinePreview(kindOf(c.kind, c.firmware, c.type), quint8(c.code)), c.text);
    }
}

TEST(PrintLinePreview, GasLinesKnowOnlyTheirSensors) {
    // A sensor shows the lines it has. The CO emission line with the flag false, tox1 H2 at code 8
    // and an empty tox2 at code 26 each fall back to TOX ---.
    EXPECT_EQ(GasLinePreview("H2S", GasLine::U, false), "H2Su          388 ppm   ");
    EXPECT_EQ(GasLinePreview("CO", GasLine::Emission, false), "TOX ---                 ");
    EXPECT_EQ(GasLinePreview("CO", GasLine::Emission, true), "Emm. CO       166 g/GJ  ");
    PrintLineContext c = kindOf(QB70p, "6.0.1");
    c.tox1 = "H2";
    EXPECT_EQ(PrintLinePreview(c, 8), "TOX ---                 ");
    c.tox2 = "";
    EXPECT_EQ(PrintLinePreview(c, 26), "TOX ---                 ");
}

TEST(PrintListItems, ItemsStandForTheirCodes) {
    struct Case {
        InstrumentKind kind;
        const char* firmware;
        int list;
        std::vector<int> codes;
    } cases[] = {
        {QB70, "5.9.0", ListSpecial, {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45}},
        {QB70p,
         "5.3.0",
         ListSpecial,
         {33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48, 49}},
        {QB70p, "5.4.0", ListSpecial, {33, 34, 35, 36, 37, 38, 39, 40, 42, 43,
                                       44, 45, 46, 47, 48, 49, 41, 66, 67, 68}},
        {QB70p, "5.5.0", ListSpecial, {33, 34, 35, 36, 37, 38, 39, 40, 42,  43,  44,  45,
                                       46, 47, 48, 49, 41, 66, 67, 68, 121, 122, 123, 124}},
        {Meter, "5.5.0", ListSpecial, {33, 34, 35, 47, 47, 38, 39, 40, 42, 43, 44, 45}},
        {Meter, "5.5.0", ListResults, {213, 214, 212, 216, 217, 236, 238, 239, 225, 215}},
        {QB70, "5.5.0", ListSeparators, {71, 72, 73, 74, 75, 76}},
    };
    // The special list grows with firmware: 5.4.0 appends 41 and 66 to 68, and 5.5.0 then appends
    // 121 to 124. The pressure meter's lists hold editor codes, such as 213 for stored 13, and its
    // special list holds 47 twice.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << InstrumentKindName(c.kind) << " list " << c.list);
        std::vector<int> codes;
        for (const PrintListItem& item : PrintListItems(kindOf(c.kind, c.firmware), c.list)) {
            codes.push_back(item.code);
        }
        EXPECT_EQ(codes, c.codes);
    }
    const auto plusResults = PrintListItems(kindOf(QB70p), ListResults);
    // The QB70p results list has 39 items, with item 32 being code 90 and item 38 code 96; the
    // QB70 list has 32.
    ASSERT_EQ(plusResults.size(), 39u);
    EXPECT_EQ(plusResults[32].code, 90);
    EXPECT_EQ(plusResults[38].code, 96);
    EXPECT_EQ(PrintListItems(kindOf(QB70), ListResults).size(), 32u);
    const auto texts = PrintListItems(kindOf(QB70), ListUserTexts);
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts[15].text, "User text #15");
    // User text items stand for codes from 50 up, so index 15 is code 65.
    EXPECT_EQ(texts[15].code, 65);
    // A list item's text need not match the preview: this one is a space shorter than the preview
    // of code 43.
    EXPECT_EQ(PrintListItems(kindOf(Meter), ListSpecial)[9].text, "Press L!:      7.8 Pa  ");
}

TEST(LocatePrintLine, ShowsEachCodeInItsList) {
    using F = PrintFocus;
    struct Case {
        InstrumentKind kind;
        const char* firmware;
        int code;
        PrintLinePlace place;
    } cases[] = {
        {QB70, "5.0.0", 7, {0, 7, F::List, -1}},
        {QB70, "5.0.0", 40, {1, 7, F::OperatorBox, -1}},
        {QB70, "5.0.0", 48, {1, -1, F::List, -1}},  // beyond the QB70 list
        {QB70, "5.0.0", 49, {5, -1, F::None, -1}},
        {QB70, "5.0.0", 52, {2, 2, F::UserTextBox, 2}},
        {QB70, "5.0.0", 73, {3, 2, F::List, -1}},
        {QB70, "5.0.0", 255, {4, -1, F::None, -1}},
        {QB70, "5.0.0", 94, {5, -1, F::None, -1}},
        {QB70p, "5.0.0", 94, {0, 36, F::List, -1}},
        {QB70p, "5.0.0", 47, {1, 13, F::List, -1}},
        {QB70p, "5.4.0", 41, {1, 16, F::List, -1}},
        {QB70p, "5.3.0", 41, {1, -1, F::List, -1}},
        {QB70p, "5.4.0", 67, {1, 18, F::List, -1}},
        {QB70p, "5.5.0", 123, {1, 22, F::List, -1}},
        {QB70p, "5.5.0", 49, {1, 15, F::List, -1}},
        {Meter, "5.5.0", 239, {0, 7, F::List, -1}},
        {Meter, "5.5.0", 215, {0, 9, F::List, -1}},
        {Meter, "5.5.0", 43, {1, 9, F::List, -1}},
        {Meter, "5.5.0", 3, {0, 3, F::List, -1}},
    };
    // A place gives the list as option, the item in it or -1, the box to focus and the user text
    // index, and option numbers are the list indices. A code the kind's list lacks still opens
    // that list with item -1, as 41 does on the QB70p at 5.3.0. Code 255 gives option 4, and 49
    // and 94 on the QB70 give option 5 with no focus.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << InstrumentKindName(c.kind) << " " << c.firmware << " code " << c.code);
        // Code 40 focuses the operator box, and user text codes focus the user text box with their
        // index, so 52 gives 2.
        const PrintLinePlace p = LocatePrintLine(kindOf(c.kind, c.firmware), quint8(c.code));
        EXPECT_EQ(p.option, c.place.option);
        EXPECT_EQ(p.item, c.place.item);
        EXPECT_EQ(p.focus, c.place.focus);
        EXPECT_EQ(p.userText, c.place.userText);
    }
}

TEST(LocatePrintLine, EveryListItemIsFoundWhereItWas) {
    // Firmware 6.1.0 is past every list addition tested above, so each list is at its fullest
    // here.
    for (InstrumentKind kind : {QB70, QB70p, Meter}) {
        const PrintLineContext c = kindOf(kind, "6.1.0");
        for (int list = 0; list < kPrintListCount; ++list) {
            const auto items = PrintListItems(c, list);
            for (int i = 0; i < int(items.size()); ++i) {
                if (kind == Meter && items[i].code == 47) {
                    continue;  // the two "CRLF" items store the same code
                }
                SCOPED_TRACE(testing::Message()
                             << InstrumentKindName(kind) << " list " << list << " item " << i);
                const PrintLinePlace p = LocatePrintLine(c, items[i].code);
                // Each code must lead back to the list it came from and to the same position in
                // it.
                EXPECT_EQ(p.option, list);
                EXPECT_EQ(p.item, i);
            }
        }
    }
}

TEST(PrintoutLines, InsertAndRemove) {
    std::array<quint8, kPrintoutLines> page;
    for (int i = 0; i < kPrintoutLines; ++i) {
        page[i] = quint8(i);
    }
    auto inserted = page;
    // Inserting at 3 puts code 49, which previews blank, at 3, shifts the later codes down one and
    // drops the old last code.
    InsertPrintLine(inserted, 3);
    EXPECT_EQ(inserted[2], 2);
    EXPECT_EQ(inserted[3], 49);
    EXPECT_EQ(inserted[4], 3);
    EXPECT_EQ(inserted[29], 28);
    auto atEnd = page;
    // At the last index the inserted code only replaces the last one.
    InsertPrintLine(atEnd, 29);
    EXPECT_EQ(atEnd[28], 28);
    EXPECT_EQ(atEnd[29], 49);

    auto removed = page;
    // Removing shifts the later codes up one and fills the last place with 255, which previews as
    // NO LINE!!!.
    RemovePrintLine(removed, 3);
    EXPECT_EQ(removed[2], 2);
    EXPECT_EQ(removed[3], 4);
    EXPECT_EQ(removed[28], 29);
    EXPECT_EQ(removed[29], 255);
    auto lastRemoved = page;
    // Removing the last line only sets it to 255.
    RemovePrintLine(lastRemoved, 29);
    EXPECT_EQ(lastRemoved[28], 28);
    EXPECT_EQ(lastRemoved[29], 255);
}

TEST(PressureMeterCodes, StoredAndEditorCodes) {
    struct Case {
        int stored;
        int editor;
    } cases[] = {{12, 212}, {13, 213}, {17, 217}, {25, 225},  {94, 236}, {96, 238},
                 {97, 239}, {33, 33},  {43, 43},  {255, 255}, {49, 49},  {71, 71}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored 12, 13, 17 and 25 gain 200 in the editor, and 94, 96 and 97 become 236, 238 and
        // 239. Every other code tried is the same in both directions.
        EXPECT_EQ(PressureMeterEditorCode(quint8(c.stored)), c.editor);
        EXPECT_EQ(PressureMeterStoredCode(quint8(c.editor)), c.stored);
    }
    // Every code the meter's editor can store survives the way to the
    // instrument and back.
    const PrintLineContext meter = kindOf(Meter);
    // Storing and mapping back must return each listed code, so no two different listed codes may
    // store the same byte.
    for (int list = 0; list < kPrintListCount; ++list) {
        for (const PrintListItem& item : PrintListItems(meter, list)) {
            EXPECT_EQ(PressureMeterEditorCode(PressureMeterStoredCode(item.code)), item.code)
                << int(item.code);
        }
    }
}

TEST(PrintoutBlocks, RoundTripsByteExactly) {
    QByteArray codes;
    for (int i = 0; i < kPrintoutCodes; ++i) {
        // The codes step by 7 and wrap past 255 in char, so the block holds varied bytes.
        codes.append(char(i * 7 + 3));
    }
    EXPECT_EQ(EncodePrintoutCodes(DecodePrintoutCodes(codes)), codes);
    EXPECT_EQ(DecodePrintoutCodes(codes)[1][2], quint8(codes.at(32)));

    QByteArray texts;
    for (int k = 0; k < kUserTextCount; ++k) {
        // Each user text takes 20 bytes: TEXT, a space and the number padded with spaces to 15.
        texts.append(QByteArray("TEXT ") + QByteArray::number(k).leftJustified(15, ' '));
    }
    texts.replace(40, 20, "ABCDEFGHIJKLMNOPQRST");  // a full 20 characters
    const UserTextsType decoded = DecodeUserTexts(texts);
    // Decoding drops trailing spaces, while a text filling all 20 bytes is kept whole and encodes
    // back the same.
    EXPECT_EQ(decoded[0], "TEXT 0");
    EXPECT_EQ(decoded[2], "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(EncodeUserTexts(decoded), texts);

    const QByteArray file = codes + texts;
    // ParsePrintoutFile reads the codes block then the user text block and ignores any bytes after
    // them; 439 bytes are too few.
    const auto parsed = ParsePrintoutFile(file + "tail");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(EncodePrintoutFile(parsed->table, parsed->texts), file);
    EXPECT_FALSE(ParsePrintoutFile(file.left(439)));
}

TEST(PrintoutBlocks, UserTextsArePaddedAndCut) {
    UserTextsType texts;
    texts[0] = "ABC";
    texts[1] = "Łódź";
    texts[2] = "123456789012345678901234";
    const QByteArray bytes = EncodeUserTexts(texts);
    // Each text is padded with spaces or cut to 20 bytes and written in Windows-1250, which
    // decodes back to the same text.
    ASSERT_EQ(bytes.size(), kUserTextBlockSize);
    EXPECT_EQ(bytes.left(20), QByteArray("ABC") + QByteArray(17, ' '));
    EXPECT_EQ(quint8(bytes.at(20)), 0xA3);  // Windows-1250 "Ł"
    EXPECT_EQ(bytes.mid(40, 20), "12345678901234567890");
    EXPECT_EQ(DecodeUserTexts(bytes)[1], "Łódź");
}

TEST(PrintoutHeaderPreview, BrandAndModelByType) {
    const struct {
        quint8 type;
        const char* brand;
        const char* model;
    } cases[] = {
        {42, "B r i g h t e l ", "R4300 #123"}, {5, "B r i g h t e l ", "R4100 #123"},
        {6, "P y r a n a ", "TR9 #123"},        {21, "V e l k a r ", "Baroxa II #123"},
        {40, "V e l k a r ", "QB-70plus #123"}, {43, "Z a m i r a ", "QB-70plus #123"},
        {44, "S o l v a n ", "QB-70plus #123"}, {7, "V e l k a r ", "QB-70 #123"},
    };
    for (const auto& c : cases) {
        // The brand comes out letter-spaced and depends on the type, even where the model does
        // not. The model text is the model for the type, then #, then the serial given.
        const PrintoutHeader header = PrintoutHeaderPreview(c.type, "123");
        EXPECT_EQ(header.brand, c.brand) << int(c.type);
        EXPECT_EQ(header.model, c.model) << int(c.type);
    }
}
