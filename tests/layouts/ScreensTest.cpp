/*
 * Drives the screen-table functions against a simulated instrument whose screen block sits in
 * memory area 7. The block is read in one command, written back as six 16-byte code-5 frames, and
 * saved, loaded and shipped as a file. The Screens fixture puts an identified instrument on line
 * and shows each text key as "<key>", so status and message checks can name the exact key.
 * numbered() supplies a block whose bytes count up, so a misplaced or missing block shows up in a
 * comparison. Failure cases check what stays unchanged: the table, the files, the on-line flag and
 * the memory after the failing block.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "layouts/ScreenCodecs.h"
#include "layouts/Screens.h"
#include "support/SimInstrument.h"

namespace {

// Memory area of the screen block in the simulator; it is the "7" in the expected "7@..." texts.
constexpr int kArea = 7;

// An identified instrument on line, with texts that show their keys.
struct Screens : SimInstrument {
    // Defaults to type 40 with firmware 5.9.7; the family is taken from the simulator so that
    // InstrumentKindOf later gets a matching type and family.
    explicit Screens(quint8 type = 40, const char* firmware = "5.9.7")
        : SimInstrument(type, firmware) {
        s().IsOnline = true;
        s().instrument.type = type;
        s().instrument.family = sim->modelFamily();
        s().instrument.serialNumber = "4000123456";
        // Keys the tests look for in the status history and in message boxes; each text reads as
        // its own key in angle brackets.
        for (const char* key :
             {"TxtMDIG_042", "TxtMsg_011", "TxtCal_001", "TxtMsg_017", "TxtMsg_058"}) {
            s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        // Three placeholders, filled in as block number, block count and byte address, so a
        // failure message reads for instance "<block 2 of 6 at 16>".
        s().Texts.set("TxtLay_001", "<block %1 of %2 at %3>");
    }
    // The simulator's current copy of the screen block, read directly from area 7.
    QByteArray memory() { return sim->memory(kArea).read(0, kScreenBlockSize); }
    // The code-5 frames as "address:payload in hex".
    QStringList writes() const {
        QStringList list;
        for (const QByteArray& f : sim->frames()) {
            // Only code-5 frames (16-byte block writes) are kept. Byte 1 is the area, bytes 2 and
            // 3 are the address with the low byte first, and the 16 payload bytes start at offset
            // 4. A write of the third block thus reads "7@32:" followed by 32 hex digits.
            if (quint8(f.at(0)) == 5) {
                list << QStringLiteral("%1@%2:%3")
                            .arg(quint8(f.at(1)))
                            .arg(quint8(f.at(2)) | quint8(f.at(3)) << 8)
                            .arg(QString::fromLatin1(f.mid(4, 16).toHex()));
            }
        }
        return list;
    }
    QString path(const QString& name) const { return t.dir.path() + "/" + name; }
};

// Byte i holds i, so each 16-byte block differs from every other and a block written to the wrong
// address fails the comparison.
QByteArray numbered() {
    QByteArray block;
    for (int i = 0; i < kScreenBlockSize; ++i) {
        block.append(char(i));
    }
    return block;
}

}  // namespace

TEST(ReadScreens, ReadsTheWholeBlockInOneCommand) {
    Screens in;
    in.sim->memory(kArea).write(0, numbered());
    ASSERT_TRUE(ReadScreens(in.s()));
    // reads() lists each read as area@address: one command, at address 0.
    EXPECT_EQ(in.reads(), QStringList{"7@0"});
    // Byte 2 of the last frame is the block count; six 16-byte blocks make up the screen block.
    EXPECT_EQ(quint8(in.sim->frames().back().at(2)), 6);  // six blocks
    EXPECT_EQ(EncodeScreenBlock(in.s().ScreenTable), numbered());
    // The status shows 041 first and 043 after it, in that order.
    EXPECT_EQ(in.ui().statusHistory, QStringList({"2:<TxtMDIG_041>", "2:<TxtMDIG_043>"}));
}

TEST(ReadScreens, NoReplyKeepsTheTable) {
    Screens in;
    in.s().ScreenTable = DecodeScreenBlock(numbered());
    // With silentAfterFrames 0 no frame is answered, so the read gets nothing back.
    in.sim->faults().silentAfterFrames = 0;
    EXPECT_FALSE(ReadScreens(in.s()));
    EXPECT_EQ(EncodeScreenBlock(in.s().ScreenTable), numbered());
    // A silent instrument takes the session off line, and the success status 043 never appears.
    EXPECT_FALSE(in.s().IsOnline);
    EXPECT_FALSE(in.ui().statusHistory.contains("2:<TxtMDIG_043>"));
}

TEST(WriteScreens, SendsSixBlocksInOrder) {
    Screens in;
    in.s().ScreenTable = DecodeScreenBlock(numbered());
    ASSERT_TRUE(WriteScreens(in.s()));
    const QByteArray hex = numbered().toHex();
    QStringList expected;
    // Block i goes to address 16*i and carries hex digits 32*i to 32*i+31 of the numbered block;
    // for i = 2 that is "7@32:" with bytes 32 to 47.
    for (int i = 0; i < 6; ++i) {
        expected << QStringLiteral("7@%1:%2").arg(16 * i).arg(
            QString::fromLatin1(hex.mid(32 * i, 32)));
    }
    EXPECT_EQ(in.writes(), expected);
    EXPECT_EQ(in.memory(), numbered());
    EXPECT_EQ(in.ui().statusHistory, QStringList({"2:<TxtMDIG_042>", "2:<TxtMDIG_043>"}));
    EXPECT_TRUE(in.ui().messages.isEmpty());
}

TEST(WriteScreens, StopsAtTheFirstBlockNotWrittenAndNamesIt) {
    struct Case {
        const char* what;
        std::function<void(Simulator&)> fault;
        int blocksWritten;
        bool online;
    } cases[] = {
        {"third unanswered", [](Simulator& sim) { sim.faults().silentAfterFrames = 2; }, 2, false},
        {"second refused", [](Simulator& sim) { sim.markReadOnly(kArea, 16, 31); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screens in;
        const QByteArray before = in.memory();
        c.fault(*in.sim);
        in.s().ScreenTable = DecodeScreenBlock(numbered());
        EXPECT_FALSE(WriteScreens(in.s()));
        // The failing frame is still sent, hence one frame more than the blocks written.
        EXPECT_EQ(in.writes().size(), c.blocksWritten + 1);
        const int written = 16 * c.blocksWritten;
        // Memory holds numbered bytes up to the failing block and its earlier contents from there
        // on; in the refused case that is 16 numbered bytes followed by bytes 16 onward unchanged.
        EXPECT_EQ(in.memory(), numbered().left(written) + before.mid(written));
        EXPECT_EQ(in.s().IsOnline, c.online);
        ASSERT_FALSE(in.ui().messages.isEmpty());
        const auto& box = in.ui().messages.last();
        // The failing block is named one-based with its byte address: the refused case gives
        // "<block 2 of 6 at 16>" and the silent one "<block 3 of 6 at 32>".
        EXPECT_EQ(box.text, QStringLiteral("<TxtMsg_011>\n<block %1 of 6 at %2>")
                                .arg(c.blocksWritten + 1)
                                .arg(written));
        EXPECT_EQ(box.title, "<TxtCal_001>");
        EXPECT_TRUE(in.ui().statusHistory.contains("2:<TxtMDIG_042>"));
        // The write started (042) but never reached the success status (043).
        EXPECT_FALSE(in.ui().statusHistory.contains("2:<TxtMDIG_043>"));
    }
}

TEST(ScreenFiles, SaveAndOpenHoldTheBlockExactly) {
    Screens in;
    in.s().ScreenTable = DecodeScreenBlock(numbered());
    ASSERT_TRUE(SaveScreenFile(in.s(), in.path("s.bin")));
    // The file holds the raw block, byte for byte.
    EXPECT_EQ(ReadFile(in.path("s.bin")), numbered());

    // Clearing the table first shows that the load, and not state left over from before, restored
    // it.
    in.s().ScreenTable = ScreenTableType{};
    ASSERT_TRUE(LoadScreenFile(in.s(), in.path("s.bin")));
    EXPECT_EQ(EncodeScreenBlock(in.s().ScreenTable), numbered());
    EXPECT_TRUE(in.ui().messages.isEmpty());
    // The suggested name is "ResScreens " followed by the serial number set in the fixture.
    EXPECT_EQ(ScreenFileSuggestedName(in.s()), "ResScreens 4000123456");
}

TEST(ScreenFiles, FailuresLeaveTableAndFilesAlone) {
    Screens in;
    // 95 bytes, one short of six 16-byte blocks, so loading it must fail.
    WriteFile(in.path("short.bin"), numbered().left(95));
    WriteFile(in.path("target.bin"), "keep");
    // A second name of a file: replacing it would quietly split the two.
    ASSERT_EQ(::link(QFile::encodeName(in.path("target.bin")).constData(),
                     QFile::encodeName(in.path("link.bin")).constData()),
              0);
    // A directory where a file is expected, used for both a load case and a save case.
    QDir().mkpath(in.path("folder.bin"));
    // Every byte is 9, unlike the numbered block, so an unchanged table is easy to tell apart.
    const ScreenTableType table = DecodeScreenBlock(QByteArray(kScreenBlockSize, char(9)));
    struct Case {
        const char* file;
        bool save;
        const char* message;
    } cases[] = {
        {"short.bin", false, "<TxtMsg_058>"},  {"missing.bin", false, "<TxtMsg_058>"},
        {"folder.bin", false, "<TxtMsg_058>"}, {"folder.bin", true, "<TxtMsg_017>"},
        {"link.bin", true, "<TxtMsg_017>"},    {"no/such/folder.bin", true, "<TxtMsg_017>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Messages are cleared for each case, so the one-message count applies to that case alone.
        in.ui().clear();
        in.s().ScreenTable = table;
        const bool ok = c.save ? SaveScreenFile(in.s(), in.path(c.file))
                               : LoadScreenFile(in.s(), in.path(c.file));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(in.s().ScreenTable == table);
        ASSERT_EQ(in.ui().messages.size(), 1);
        EXPECT_EQ(in.ui().messages[0].text, c.message);
    }
    // Both names still read "keep": the failed save to link.bin neither wrote through to
    // target.bin nor replaced the link.
    EXPECT_EQ(ReadFile(in.path("target.bin")), "keep");
    EXPECT_EQ(ReadFile(in.path("link.bin")), "keep");
}

TEST(ScreenFiles, DefaultsAreShippedForEachKindAndSound) {
    struct Case {
        quint8 type;
        const char* file;
    } cases[] = {{0, "DefaultScreenQB70.bin"},
                 {40, "DefaultScreenQB70Plus.bin"},
                 {21, "DefaultScreenBaroxa2.bin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Screens in(c.type);
        QDir().mkpath(in.s().DataFolder);
        // LoadDefaultScreens looks for the file in DataFolder, so the file is first copied there
        // from the build's binary folder.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(BIN_DIR "/") + c.file, in.s().DataFolder + "/" + c.file));
        ASSERT_TRUE(LoadDefaultScreens(in.s()));
        const ScreenTableType& table = in.s().ScreenTable;
        const InstrumentKind kind = InstrumentKindOf(c.type, in.s().instrument.family);
        // FindUnsoundScreenLine returns no place when every line suits the kind.
        EXPECT_FALSE(FindUnsoundScreenLine(kind, table));
        EXPECT_NE(table[0][1], ScreenLine{});  // the first screen shows something
    }
}

TEST(ScreenFiles, DefaultsNeedAKnownKindAndTheirFile) {
    // Type 99 with no family gives no known kind.
    Screens unknown(99);
    unknown.s().instrument.family.clear();
    EXPECT_FALSE(LoadDefaultScreens(unknown.s()));
    // Type 0 is a known kind, but its default file was never copied into the data folder.
    Screens missing(0);
    EXPECT_FALSE(LoadDefaultScreens(missing.s()));
    // Both failures show the same single TxtMsg_058 message.
    for (Screens* in : {&unknown, &missing}) {
        ASSERT_EQ(in->ui().messages.size(), 1);
        EXPECT_EQ(in->ui().messages[0].text, "<TxtMsg_058>");
    }
}

TEST(ScreenFiles, SimulatedInstrumentsHoldSoundScreens) {
    for (quint8 type : {0, 40, 21}) {
        Screens in(type);
        // The screens as the simulator holds them from the start, decoded from its memory without
        // reading over the link.
        const ScreenTableType table = DecodeScreenBlock(in.memory());
        EXPECT_FALSE(FindUnsoundScreenLine(InstrumentKindOf(type, in.s().instrument.family), table))
            << int(type);
        int lines = 0;
        for (const auto& screen : table) {
            for (const ScreenLine& line : screen) {
                // Lines of type 255 count as empty; at least 12 lines must be of another type.
                lines += line.type != 255;
            }
        }
        EXPECT_GE(lines, 12) << int(type);
    }
}

TEST(ScreenFiles, UnsoundLinesAreFoundByPlace) {
    ScreenTableType table;
    // Indices are zero-based here: screen index 2, line index 5.
    table[2][5] = {64, 3};  // a QB70 status line with a position
    const auto place = FindUnsoundScreenLine(InstrumentKind::QB70, table);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->screen, 3);
    EXPECT_EQ(place->line, 6);
}
