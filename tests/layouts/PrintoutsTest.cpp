/*
 * Tests that move printout code tables, user texts and the operator name between the session and a
 * simulated instrument, and between the session and printout files. The Printouts fixture puts an
 * identified instrument on line and sets message texts to their own key in angle brackets, so a
 * test can compare message boxes with "<key>" strings. frames lists one command's frames as area
 * and address, so a test can check the order and placement of block transfers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "layouts/PrintoutCodecs.h"
#include "layouts/Printouts.h"
#include "settings/AnalyzerSettings.h"
#include "support/SimInstrument.h"

namespace {

// An identified instrument on line, with texts that show their keys.
struct Printouts : SimInstrument {
    // Type 40 with firmware 5.9.7 is the default, and PressureMeterStoresQuantityCodes passes 21;
    // the serial prefix and number feed the suggested file name checked in SaveOpenAndDefault.
    explicit Printouts(quint8 type = 40, const char* firmware = "5.9.7")
        : SimInstrument(type, firmware) {
        s().IsOnline = true;
        s().instrument.type = type;
        s().instrument.family = sim->modelFamily();
        s().instrument.serialNumber = "4000123456";
        s().instrument.serialPrefix = "QB";
        for (const char* key :
             {"TxtMDIG_044", "TxtMsg_011", "TxtCal_001", "TxtMsg_017", "TxtMsg_058", "TxtMsg_059",
              "TxtMsg_060", "TxtPrt_003", "TxtPrt_005"}) {
            s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        // These three keep their % places, so a failure message shows which part failed, the block
        // number, the block count and the address.
        s().Texts.set("TxtSet_001", "<not written: %1>");
        s().Texts.set("TxtPrt_002", "<texts %1 of %2 at %3>");
        s().Texts.set("TxtPrt_004", "<codes %1 of %2 at %3>");
    }
    // Frames of a command as "area@address".
    QStringList frames(int command) const {
        QStringList list;
        for (const QByteArray& f : sim->frames()) {
            // Byte 0 is the command, byte 1 the memory area and bytes 2 and 3 the address, low
            // byte first; for example bytes 5, 9, 0x20, 0x01 give "9@288".
            if (quint8(f.at(0)) == command) {
                list << QStringLiteral("%1@%2")
                            .arg(quint8(f.at(1)))
                            .arg(quint8(f.at(2)) | quint8(f.at(3)) << 8);
            }
        }
        return list;
    }
    QString path(const QString& name) const { return t.dir.path() + "/" + name; }
};

// Gives size bytes counting up from start; values past 127 keep their low eight bits, so
// numbered(120, 100) runs 100 to 219.
QByteArray numbered(int size, int start = 0) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        bytes.append(char(start + i));
    }
    return bytes;
}

}  // namespace

TEST(ReadPrintouts, ReadsCodesTextsAndOperator) {
    Printouts in;
    // Area 8 holds 128 bytes and the table takes the first 120, so encoding the read table must
    // give numbered(120).
    in.sim->memory(8).write(0, numbered(128));
    ASSERT_TRUE(ReadPrintouts(in.s()));
    // One read of area 8 at address 0 fetches the whole table.
    EXPECT_EQ(in.reads(), QStringList{"8@0"});
    EXPECT_EQ(quint8(in.sim->frames().back().at(2)), 8);
    EXPECT_EQ(EncodePrintoutCodes(in.s().PrintoutTable), numbered(120));
    ASSERT_TRUE(ReadUserTexts(in.s()));
    // Only area 8 was written, so these texts and the operator name come from the simulator's own
    // memory.
    EXPECT_EQ(in.s().UserTexts[0], "FLUE GAS SERVICE");
    EXPECT_EQ(in.s().UserTexts[5], "");
    EXPECT_EQ(in.s().OperatorName, "SERVICE");
    // User texts are read from area 9 and the operator name from area 18 at 736, after the table
    // read.
    EXPECT_EQ(in.reads(), QStringList({"8@0", "9@0", "18@736"}));
}

TEST(ReadPrintouts, NoReplyKeepsTheTableAndEmptiesTexts) {
    Printouts in;
    in.s().PrintoutTable = DecodePrintoutCodes(numbered(120));
    in.s().UserTexts[1] = "OLD";
    // With zero answered frames the instrument gives no reply to the first request.
    in.sim->faults().silentAfterFrames = 0;
    EXPECT_FALSE(ReadPrintouts(in.s()));
    // A failed table read leaves the stored table as it was, while a failed text read clears the
    // texts and takes the session off line.
    EXPECT_EQ(EncodePrintoutCodes(in.s().PrintoutTable), numbered(120));
    EXPECT_FALSE(ReadUserTexts(in.s()));
    EXPECT_EQ(in.s().UserTexts[1], "");
    EXPECT_FALSE(in.s().IsOnline);
}

TEST(SendPrintouts, WritesEverythingAndKeepsTheInstrumentsOwnBytes) {
    Printouts in;
    // Bytes 120 to 127 of area 8 lie past the table, and the send must leave them as the
    // instrument had them.
    const QByteArray own = in.sim->memory(8).read(120, 8);
    in.s().PrintoutTable = DecodePrintoutCodes(numbered(120, 100));
    in.s().UserTexts = UserTextsType{};
    in.s().UserTexts[0] = "ABC";
    in.s().UserTexts[15] = "ABCDEFGHIJKLMNOPQRST";
    in.s().OperatorName = "ANNA";
    in.s().Settings.FunctionFlags = 0x41;
    ASSERT_TRUE(SendPrintouts(in.s(), true, false));

    // 16 texts of 20 bytes make 320 bytes, expected in 20 blocks of 16 at 0, 16, ..., 304, then
    // the operator name, then the table.
    QStringList blocks;
    for (int i = 0; i < 20; ++i) {
        blocks << QStringLiteral("9@%1").arg(16 * i);
    }
    // The last table block starts at 104, not 112, so it ends at byte 119 and never reaches the
    // instrument's own bytes at 120.
    blocks << "18@736"
           << "8@0"
           << "8@16"
           << "8@32"
           << "8@48"
           << "8@64"
           << "8@80"
           << "8@96"
           << "8@104";
    EXPECT_EQ(in.frames(5), blocks);
    // Only one command 4 frame is expected, to area 21 at address 8, carrying the function flags.
    EXPECT_EQ(in.frames(4), QStringList{"21@8"});
    EXPECT_EQ(in.sim->memory(8).read(0, 128), numbered(120, 100) + own);
    // Texts are padded with spaces to 20 bytes; text 15 sits at 15 * 20 = 300 and, at 20
    // characters, fills its slot exactly.
    EXPECT_EQ(in.sim->memory(9).read(0, 20), QByteArray("ABC") + QByteArray(17, ' '));
    EXPECT_EQ(in.sim->memory(9).read(300, 20), "ABCDEFGHIJKLMNOPQRST");
    // The name is padded to 14 bytes and followed by 0xAA at byte 750; byte 751 keeps whatever the
    // instrument had.
    EXPECT_EQ(in.sim->memory(18).read(736, 16),
              QByteArray("ANNA          \xAA", 15) + in.sim->memory(18).read(751, 1));
    // Flags 0x41 come back as 0x49, with bit 0x08 set, in both the instrument and the session.
    EXPECT_EQ(in.sim->memory(21).at(8), 0x49);
    EXPECT_EQ(in.s().Settings.FunctionFlags, 0x49);
    // A successful send shows exactly one box, the TxtMsg_059 text.
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtMsg_059>");
}

TEST(SendPrintouts, PressureMeterStoresQuantityCodes) {
    Printouts in(21);
    ASSERT_TRUE(ReadPrintouts(in.s()));
    // The raw bytes as the meter stores them, kept to compare after the send.
    const QByteArray stored = in.sim->memory(8).read(0, 120);
    // Conversion turns the stored bytes into catalogue quantity codes, so cells [0][4] and [0][11]
    // read 213 and 239.
    ConvertPrintoutsForEditor(in.s());
    EXPECT_EQ(in.s().PrintoutTable[0][4], 213);   // T1
    EXPECT_EQ(in.s().PrintoutTable[0][11], 239);  // PressCor
    in.s().PrintoutTable[3][0] = 238;
    ASSERT_TRUE(SendPrintouts(in.s(), false, true));
    QByteArray expected = stored;
    // Row 3, column 0 lands on byte 90, three rows of 30 bytes in; code 238 is stored there as 96,
    // and every other byte must come back unchanged.
    expected[90] = char(96);
    EXPECT_EQ(in.sim->memory(8).read(0, 120), expected);
}

TEST(SendPrintouts, StopsAtTheFirstPartNotWrittenAndNamesIt) {
    // Texts 3 of 20 is the block at 32, whose bytes 32 to 47 are read-only. The frame count lets
    // the sends before the third code block through, so that block at 32 gets no reply. Read-only
    // bytes 104 to 119 are first hit by the block at 96, which spans 96 to 111, so block 7 of 8 is
    // named.
    struct Case {
        const char* what;
        std::function<void(Simulator&)> fault;
        QString named;
        // Whether the session stays on line afterwards; only the unanswered case takes it off.
        bool online;
    } cases[] = {
        {"user texts refused", [](Simulator& sim) { sim.markReadOnly(9, 32, 47); },
         "<texts 3 of 20 at 32>", true},
        {"codes unanswered", [](Simulator& sim) { sim.faults().silentAfterFrames = 20 + 3 + 2; },
         "<codes 3 of 8 at 32>", false},
        {"codes refused at the last block", [](Simulator& sim) { sim.markReadOnly(8, 104, 119); },
         "<codes 7 of 8 at 96>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Printouts in;
        c.fault(*in.sim);
        EXPECT_FALSE(SendPrintouts(in.s(), false, false));
        ASSERT_FALSE(in.ui().messages.isEmpty());
        // The last box is TxtMsg_011, a line break, then TxtSet_001 holding the part's own text
        // with block number, block count and address.
        EXPECT_EQ(in.ui().messages.last().text, "<TxtMsg_011>\n<not written: " + c.named + ">");
        // A failed part stops the send before the function flags are written.
        EXPECT_TRUE(in.frames(4).isEmpty());  // the options were not sent
        for (const auto& box : in.ui().messages) {
            EXPECT_NE(box.text, "<TxtMsg_059>");  // no success box
        }
        EXPECT_EQ(in.s().IsOnline, c.online);
    }
}

TEST(PrintoutFiles, SaveOpenAndDefault) {
    Printouts in;
    in.s().PrintoutTable = DecodePrintoutCodes(numbered(120));
    in.s().UserTexts[2] = "HELLO";
    ASSERT_TRUE(SavePrintoutFile(in.s(), in.path("p.bin")));
    const QByteArray file = ReadFile(in.path("p.bin"));
    // 120 code bytes plus 16 texts of 20 bytes give 440.
    ASSERT_EQ(file.size(), 440);
    // Text 2 starts at 120 + 2 * 20 = 160 and is padded with spaces.
    EXPECT_EQ(file.mid(160, 20), QByteArray("HELLO").leftJustified(20, ' '));
    EXPECT_EQ(PrintoutFileSuggestedName(in.s()), "Print Outs QB4000123456");

    in.s().PrintoutTable = EmptyPrintoutTable();
    in.s().UserTexts = {};
    // Loading back into emptied tables must reproduce the saved bytes exactly.
    ASSERT_TRUE(LoadPrintoutFile(in.s(), in.path("p.bin")));
    EXPECT_EQ(EncodePrintoutFile(in.s().PrintoutTable, in.s().UserTexts), file);

    in.s().DataFolder = in.path("");
    // The default name follows the instrument: type 40 gives QB70Plus, type 21 gives Baroxa2, and
    // type 42 with family QB70 gives QB70.
    EXPECT_EQ(DefaultPrintoutFile(in.s()), in.path("/DefaultPrintQB70Plus.bin"));
    in.s().instrument.type = 21;
    EXPECT_EQ(DefaultPrintoutFile(in.s()), in.path("/DefaultPrintBaroxa2.bin"));
    in.s().instrument.type = 42;
    in.s().instrument.family = "QB70";
    EXPECT_EQ(DefaultPrintoutFile(in.s()), in.path("/DefaultPrintQB70.bin"));
}

TEST(PrintoutFiles, ShortOrMissingFilesLeaveTheTablesAlone) {
    Printouts in;
    // One byte short of the 440 a printout file needs.
    WriteFile(in.path("short.bin"), numbered(439));
    WriteFile(in.path("target.bin"), "keep");
    // A second name of a file: replacing it would quietly split the two.
    ASSERT_EQ(::link(QFile::encodeName(in.path("target.bin")).constData(),
                     QFile::encodeName(in.path("link.bin")).constData()),
              0);
    // Known values, so each case can show that the tables were not touched.
    in.s().PrintoutTable = DecodePrintoutCodes(numbered(120, 9));
    in.s().UserTexts[0] = "KEEP";
    struct Case {
        const char* file;
        bool save;
        const char* message;
    } cases[] = {
        {"short.bin", false, "<TxtMsg_058>"},
        {"missing.bin", false, "<TxtMsg_058>"},
        {"link.bin", true, "<TxtMsg_017>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const bool ok = c.save ? SavePrintoutFile(in.s(), in.path(c.file))
                               : LoadPrintoutFile(in.s(), in.path(c.file));
        EXPECT_FALSE(ok);
        // Refused loads report TxtMsg_058, and a refused save onto the linked name reports
        // TxtMsg_017.
        EXPECT_EQ(in.ui().messages.last().text, c.message);
        EXPECT_EQ(EncodePrintoutCodes(in.s().PrintoutTable), numbered(120, 9));
        EXPECT_EQ(in.s().UserTexts[0], "KEEP");
    }
    // The refused save wrote nothing through the second name either.
    EXPECT_EQ(ReadFile(in.path("target.bin")), "keep");
}
