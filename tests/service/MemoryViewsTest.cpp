/*
 * Checks pure helpers behind the memory views. These cover naming EEPROM pages from a text file,
 * reading four bytes as numbers of two, three and four bytes, jumping to a typed cell, and
 * switching byte boxes between hex and decimal. Also covered are BASIC-style &H numbers and the
 * tab-separated text copied from a selected rectangle.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "service/MemoryViews.h"

// Lines take the form first?last;name or page;name, and -1 sets the default. 8?12 overrides 10?12
// for pages 10 to 12. An empty name (5), a reversed range (20?19) and a line without ';' name
// nothing, so those pages get the default. Names are trimmed, and only the first ';' splits a
// line.
TEST(PageNames, LaterLinesWinAndTheDefaultFillsTheRest) {
    const QStringList names =
        ParsePageNames({"10?12;Burner data", "8?12;Pump", "-1;Reserved", "5;", "20?19;x",
                        "no separator", "30;  Trimmed name  ", "40?41;a;b"});
    ASSERT_EQ(names.size(), kEepromPages);
    for (int page : {8, 9, 10, 11, 12}) {
        EXPECT_EQ(names[page], "Pump") << page;
    }
    for (int page : {0, 5, 7, 13, 19, 20, 511}) {
        EXPECT_EQ(names[page], "Reserved") << page;
    }
    EXPECT_EQ(names[30], "Trimmed name");
    EXPECT_EQ(names[41], "a;b");
}

// Only the QB70 and QB70p families have a names file. A missing file leaves every page unnamed,
// and CR LF line ends are read like plain ones.
TEST(PageNames, WithoutDefaultOrFileUnnamedPagesStayEmpty) {
    EXPECT_EQ(ParsePageNames({"3;Three"}).count(QString()), kEepromPages - 1);
    EXPECT_EQ(PageNamesFileName({.family = "QB70"}), "EENamesQB70.txt");
    EXPECT_EQ(PageNamesFileName({.family = "QB70p"}), "EENamesQB70p.txt");
    EXPECT_EQ(PageNamesFileName({.family = "Baroxa"}), "");

    TestSession t;
    EXPECT_EQ(LoadPageNames(t.dir.path(), {.family = "QB70"}).count(QString()), kEepromPages);
    WriteFile(t.dir.path() + "/EENamesQB70p.txt", "0?1;Zero offsets\r\n-1;Spare\r\n");
    const QStringList names = LoadPageNames(t.dir.path(), {.family = "QB70p"});
    EXPECT_EQ(names[1], "Zero offsets");
    EXPECT_EQ(names[2], "Spare");
}

TEST(PageNames, ShippedFilesNameEveryPage) {
    for (const char* family : {"QB70", "QB70p"}) {
        const QStringList names = LoadPageNames(SOURCE_DIR "/data", {.family = family});
        EXPECT_EQ(names.count(QString()), 0) << family;
    }
}

// Bytes are read low first, and the digits in each name give the byte order: 21 is 0x0201 = 513.
// Signed subtracts half the range rather than using two's complement. So 513 − 32768 = −32255, and
// 0x04030201 = 67 305 985 less 2 147 483 648 gives −2 080 177 663.
TEST(MultiByteViews, SignedIsUnsignedLessHalfTheRange) {
    const MultiByteViews v = ComputeMultiByteViews(0x01, 0x02, 0x03, 0x04);
    EXPECT_EQ(v.unsigned21, "513");
    EXPECT_EQ(v.signed21, "-32255");
    EXPECT_EQ(v.unsigned43, "1027");
    EXPECT_EQ(v.signed43, "-31741");
    EXPECT_EQ(v.unsigned321, "197 121");
    EXPECT_EQ(v.signed321, "-8 191 487");
    EXPECT_EQ(v.unsigned4321, "67 305 985");
    EXPECT_EQ(v.signed4321, "-2 080 177 663");

    const MultiByteViews top = ComputeMultiByteViews(0xFF, 0xFF, 0xFF, 0xFF);
    EXPECT_EQ(top.unsigned4321, "4 294 967 295");
    EXPECT_EQ(top.signed4321, "2 147 483 647");
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(-999), "-999");
}

// Cells run from 0 to 2047, four to a row. Row = cell / 4 + 1 and column = cell % 4 + 3, so 5
// gives row 2, column 4 and 2047 gives row 512, column 6. Anything else marks cell 0 and resets
// the box. Pages run from 0 to 511, and others become 0.
TEST(GoToCell, OutsideTheImageMarksCellZeroAndResetsTheBox) {
    const struct {
        const char* text;
        int cell, row, column;
        bool reset;
    } cases[] = {
        {"2047", 2047, 512, 6, false}, {"2048", 0, 1, 3, true}, {"-1", 0, 1, 3, true},
        {"abc", 0, 1, 3, true},        {"5", 5, 2, 4, false},   {"0", 0, 1, 3, false},
    };
    for (const auto& c : cases) {
        const CellMark mark = GoToCell(c.text);
        EXPECT_EQ(mark.cell, c.cell) << c.text;
        EXPECT_EQ(mark.row, c.row) << c.text;
        EXPECT_EQ(mark.column, c.column) << c.text;
        EXPECT_EQ(mark.boxReset, c.reset) << c.text;
    }
    EXPECT_EQ(PageFromText("511"), 511);
    EXPECT_EQ(PageFromText("512"), 0);
    EXPECT_EQ(PageFromText("-3"), 0);
}

// Parsing accepts lower-case hex but refuses anything above 255, negatives, empty text and
// non-digits.
TEST(ByteBoxes, HexHasTwoUpperCaseDigitsAndOnlyBytesAreAccepted) {
    EXPECT_EQ(ByteBoxText(12, true), "0C");
    EXPECT_EQ(ByteBoxText(12, false), "12");
    EXPECT_EQ(ConvertByteBox("12", true), "0C");
    EXPECT_EQ(ConvertByteBox("0C", false), "12");
    EXPECT_EQ(ParseByteBox("ff", true), std::optional<quint8>(255));
    EXPECT_EQ(ParseByteBox("255", false), std::optional<quint8>(255));
    const std::pair<const char*, bool> refused[] = {
        {"100", true}, {"256", false}, {"-1", false}, {"", true}, {"G1", true}};
    for (const auto& [text, hex] : refused) {
        EXPECT_FALSE(ParseByteBox(text, hex)) << text;
    }
}

TEST(Inspector, BoxesAndCellsSwitchBase) {
    EXPECT_EQ(ParseBasicNumber("&H10"), std::optional<qint64>(16));
    EXPECT_EQ(ParseBasicNumber("16"), std::optional<qint64>(16));
    EXPECT_FALSE(ParseBasicNumber("&Hxyz"));
    EXPECT_EQ(InspectorBoxText(16, false), "16");
    EXPECT_EQ(InspectorBoxText(16, true), "&H10");
    EXPECT_EQ(ConvertInspectorCell("0C", false), "12");
    EXPECT_EQ(ConvertInspectorCell("12", true), "0C");
    EXPECT_EQ(ConvertInspectorCell("---", true), "---");
}

// Either corner order gives the same text. Every cell is followed by a tab, and every row ends
// with CR LF.
TEST(Clipboard, RectangleFromEitherCornerRowByRow) {
    const auto cell = [](int r, int c) { return QStringLiteral("%1.%2").arg(r).arg(c); };
    const QString expected = "1.3\t1.4\t\r\n2.3\t2.4\t\r\n";
    EXPECT_EQ(SelectionText(1, 3, 2, 4, cell), expected);
    EXPECT_EQ(SelectionText(2, 4, 1, 3, cell), expected);
}
