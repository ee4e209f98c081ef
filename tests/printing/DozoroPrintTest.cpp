/*
 * Tests the card printout: building its text lines from labels and values, fitting the four-line
 * comment, encoding lines into printer chunks, sending a whole card to the simulated instrument
 * and keeping the options in the settings file. kLabels and kValues give fifteen label/value
 * pairs, and the organization's value has Polish letters so that letter replacement is exercised.
 * everything turns on every element and sets every column flag to the requested form.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

#include "printing/DozoroPrint.h"
#include "support/SimInstrument.h"

namespace {

const QStringList kLabels = {"Customer", "Organization", "First name", "Last name", "Phone",
                             "Fax",      "Zip code",     "City",       "Address",   "Comment",
                             "Boiler",   "Power",        "Fuel",       "Fuel flow", "Temperature"};
const QStringList kValues = {"42",     "Żółć sp.", "Anna", "Novak",  "555 123",
                             "",       "60200",    "Brno", "Main 1", "Note",
                             "Gas 24", "24",       "Gas",  "2.5",    "70"};

// Every element and both options of everything, with a full comment.
DozoroOptions everything(bool columns) {
    DozoroOptions o;
    o.elements.fill(true);
    o.columns.fill(columns);
    o.comment = {"c1", "c2", "c3", "c4"};
    return o;
}

// Counts the lines that are not kUnusedLine, the filler that takes the place of a line left
// unused.
int used(const QStringList& lines) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const QString& l) { return l != kUnusedLine; }));
}

// Takes ints so that byte values above 127, such as 142 and 255, can be written directly.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list) {
        b.append(static_cast<char>(v));
    }
    return b;
}

}  // namespace

TEST(DozoroLines, ColumnFormPutsTheValueAfterTheSpacing) {
    // With spacing 12, "Phone" gets 8 spaces, so "Phone:" plus its padding is 14 characters. A
    // label too long for the spacing gets none.
    EXPECT_EQ(WypelnijSpacjami("Phone", 12), QString(8, ' '));
    EXPECT_EQ(WypelnijSpacjami("A long label here", 12), "");
    DozoroOptions o = DozoroOptions::Defaults();
    const QStringList lines = BuildPrintLines(kLabels, kValues, o, "Comment");
    const QString phone = lines.value(lines.indexOf(QRegularExpression("^Phone:.*")));
    EXPECT_EQ(phone, "Phone:" + QString(8, ' ') + "555 123");
    EXPECT_EQ(phone.indexOf("555"), 14);  // column 15
    // The identifier fills the printer's width with the number at its end.
    EXPECT_EQ(lines[1], "Customer:" + QString(21, ' ') + "42");
    // The default separator is 32 underscores.
    EXPECT_EQ(lines[2], QString(32, '_'));
}

TEST(DozoroLines, TwoLineFormNationalLettersAndSeparators) {
    DozoroOptions o = everything(false);
    // Separator style 5 draws its lines with double quotes.
    o.separatorStyle = 5;
    const QStringList lines = BuildPrintLines(kLabels, kValues, o, "Comment");
    const qsizetype at = lines.indexOf("Organization:");
    ASSERT_GE(at, 0);
    // In the two-line form the value goes on its own line, right-aligned: 24 spaces plus the 8
    // characters make 32. The Polish letters become plain ones.
    EXPECT_EQ(lines[at + 1], QString(24, ' ') + "Zolc sp.");
    EXPECT_EQ(lines[2], QString(32, '"'));
    // The separator before the boiler type.
    EXPECT_EQ(lines[lines.indexOf("Boiler:") - 1], QString(32, '"'));
    // Only the Polish letters are replaced. Other accented letters such as ä pass through
    // unchanged.
    EXPECT_EQ(ReplaceNationalLetters("ĘęÓóĄąŚśŁłŹźŻżĆćŃń äx"), "EeOoAaSsLlZzZzCcNn äx");
}

TEST(DozoroLines, EverythingInTwoLinesMakes39LinesWithinThePrinted40) {
    const QStringList lines = BuildPrintLines(kLabels, kValues, everything(false), "Comment");
    // The card always has kDozoroLines entries. With everything on in two-line form, 39 are used,
    // ending with the separator at index 38.
    ASSERT_EQ(lines.size(), kDozoroLines);
    EXPECT_EQ(used(lines), 39);
    EXPECT_EQ(lines[38], QString(32, '_'));
    EXPECT_EQ(lines[39], kUnusedLine);
}

TEST(DozoroLines, EveryLineFitsThePrinter) {
    QStringList longValues = kValues;
    for (QString& v : longValues) {
        // 40-character values are longer than the 32-column printer. Every line is checked in both
        // forms.
        v = QString(40, 'v');
    }
    for (bool columns : {false, true}) {
        for (const QString& line : BuildPrintLines(kLabels, longValues, everything(columns), "C")) {
            EXPECT_LE(line.size(), kPrinterColumns) << line.toStdString();
        }
    }
}

TEST(DozoroComment, StoredLinesAreCutAgainForThePrinter) {
    const QString head(32, 'a');
    struct Case {
        QStringList stored;
        QStringList printed;
    };
    for (const Case& c : {Case{{head + "bbbbbbbb", "", "", ""}, {head, "bbbbbbbb", "", ""}},
                          Case{{"one", "", "three", ""}, {"one", "", "three", ""}},
                          Case{{"x", "y"}, {"x", "y", "", ""}}}) {
        EXPECT_EQ(DozoroCommentLines(c.stored), c.printed) << c.stored.join('|').toStdString();
    }
    // Four 40-character lines need eight: the box gives up characters until four do.
    const DozoroComment full = FitDozoroComment(DozoroCommentText(QStringList(4, head + "cccc")));
    EXPECT_GT(full.shortened, 0);
    EXPECT_LE(full.text.size(), kDozoroCommentLength);
    EXPECT_EQ(full.lines.size(), kDozoroCommentLines);
    EXPECT_EQ(full.lines.first(), head);
}

TEST(DozoroChunks, ExactBytes) {
    struct Case {
        const char* name;
        PrinterChunk chunk;
        int p1, p2, p3;
        QByteArray payloadStart;
    };
    // PrintLine32 returns three chunks: the line mode, the text, and the line feed.
    const QList<PrinterChunk> line = PrintLine32("AB");
    // p1 is the byte count, p2 and p3 hold the first two bytes, and the payload holds the rest.
    // For example, the line mode is 4 bytes: 27, 0, 33, 142. A 40-character line is cut to 32
    // bytes, 2 in p2/p3 and 30 in the payload.
    const Case cases[] = {
        {"reset", ResetPrinter()[0], 2, 27, 255, {}},
        {"reset end", ResetPrinter()[1], 0, 0, 0, {}},
        {"line mode", line[0], 4, 27, 0, bytes({33, 142})},
        {"line", line[1], 2, 'A', 'B', {}},
        {"line feed", line[2], 5, 27, 0, bytes({33, 0, 10})},
        {"empty", PrintLine32("")[1], 0, 0, 0, {}},
        {"space", PrintLine32(" ")[1], 1, ' ', 0, {}},
        {"full", PrintLine32(QString(40, 'x'))[1], 32, 'x', 'x', QByteArray(30, 'x')},
        {"start", StartPrint()[0], 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.chunk.p1, c.p1) << c.name;
        EXPECT_EQ(c.chunk.p2, c.p2) << c.name;
        EXPECT_EQ(c.chunk.p3, c.p3) << c.name;
        // The payload is always 30 bytes, padded with zero bytes.
        EXPECT_EQ(c.chunk.payload, c.payloadStart.leftJustified(30, '\0')) << c.name;
    }
}

TEST(DozoroChunks, InstrumentPrintsTheWholeCard) {
    SimInstrument in(40, "6.0.1");
    in.s().instrument.type = 44;
    in.s().instrument.serialNumber = "44001";
    // The kUnusedLine entry must produce nothing. The expected output shows four heading lines
    // before the given ones and four single-space lines after them.
    PrintDozoro(in.s(), {" ", "Phone:        1", kUnusedLine, "x"});
    const QByteArray out = in.sim->printerOutput();
    const QByteArray mode = bytes({27, 0, 33, 142});
    const QByteArray feed = bytes({27, 0, 33, 0, 10});
    QByteArray expected = bytes({27, 255});
    for (const char* l :
         {"--------------------------------", "          S o l v a n", "       QB-70plus #44001",
          "================================", " ", "Phone:        1", "x", " ", " ", " ", " "}) {
        expected += mode + QByteArray(l) + feed;
    }
    EXPECT_EQ(out, expected);
    // Messages of kind 6: 2 reset chunks, plus 3 chunks for each of the 11 printed lines, plus 1
    // start chunk, which is 36.
    EXPECT_EQ(in.sim->framesReceived(6), 2 + 11 * 3 + 1);
}

TEST(DozoroSettings, RoundTripThroughTheSettingsFile) {
    TestSession t;
    QDir().mkpath(t->DataFolder);
    // With no settings file yet, the spacing defaults to 12.
    EXPECT_EQ(ReadDozoroOptions(*t).spacing, 12);
    DozoroOptions o = DozoroOptions::Defaults();
    o.spacing = 9;
    o.columns[3] = false;
    o.elements[12] = true;
    o.comment = {"one", "", "three", ""};
    o.separatorStyle = 1;
    SaveDozoroOptions(*t, o);
    // Every changed field must survive the save and the read back.
    const DozoroOptions back = ReadDozoroOptions(*t);
    EXPECT_EQ(back.spacing, 9);
    EXPECT_EQ(back.elements, o.elements);
    EXPECT_EQ(back.columns, o.columns);
    EXPECT_EQ(back.comment, o.comment);
    EXPECT_EQ(back.separatorStyle, 1);
}
