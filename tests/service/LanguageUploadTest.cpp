/*
 * Checks the language upload path end to end against a simulated instrument. A source file is
 * converted to bytes and saved as a binary file beside it, then written block by block into the
 * upload area from address 8192 and followed by a restart. Failures are reported through the
 * recording frontend. The fixture puts a QB70p on line by setting session fields directly, writes
 * the source into the qb70plus data folder and counts sent frames by their first byte. Tests clear
 * the simulator counters after setup, so only the upload's own frames are counted. Reading the
 * language state, building the language list and finding sources are checked too.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "service/LanguageSource.h"
#include "service/LanguageUpload.h"
#include "support/SimInstrument.h"

namespace {

// Simulator memory area that the tests read back, both for the slot at 8192 and for the Asian set
// number.
constexpr quint8 kUploadArea = 6;

// ConvertSource turns this into 34 bytes, as the first test asserts: 1 for lang_no, 7 for
// 'Pomiar',0, 15 for the second text with each doubled quote counting once, 10 listed numbers and
// 1 for 'x'. The comment line adds nothing.
const QByteArray kSource =
    "; replaceable language\n"
    "lang_no: db 42\n"
    "Tx001: db 'Pomiar',0\n"
    "Tx002: db 'Ustawienia ''A''',0\n"
    "db 1,2,3,4,5,6,7,8,9,10\n"
    "db 'x'\n";

// An identified "QB70p" instrument on line, with texts that show their keys.
struct LanguageUpload : SimInstrument {
    // Marks the session online and fills its instrument fields directly instead of running
    // Connect. The family is taken from the simulator's model.
    explicit LanguageUpload(quint8 type = 40, const char* firmware = "5.9.7")
        : SimInstrument(type, firmware) {
        s().IsOnline = true;
        s().instrument.type = type;
        s().instrument.firmware = firmware;
        s().instrument.family = sim->modelFamily();
        // Each text becomes its own key in angle brackets, so an expected message names the keys
        // it was built from.
        for (const char* key : {"TxtMsg_050", "TxtMsg_051", "TxtMsg_052", "TxtMDIG_044",
                                "TxtMDIG_043", "TxtLangApp_008", "TxtLangApp_011"}) {
            s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        // Three placeholders, filled with the block number, the block count and the address, give
        // texts such as "<block 2 of 3 at 8208>".
        s().Texts.set("TxtLangApp_001", "<block %1 of %2 at %3>");
    }
    // Always writes the same EKRX_XX.INC, so each call replaces the previous source. The row
    // carries code and name XX and number 42.
    LanguageSourceRow row(const QByteArray& source = kSource) {
        const QString path = s().DataFolder + "/language/qb70plus/EKRX_XX.INC";
        WriteFile(path, source);
        return {"XX", "XX", 42, path};
    }
    // Tests read code 5 as one block write and code 0 as the restart. Counting covers only the
    // frames since the simulator's last clearCounters.
    int frames(quint8 code) const {
        int n = 0;
        for (const QByteArray& f : sim->frames()) {
            n += quint8(f.at(0)) == code ? 1 : 0;
        }
        return n;
    }
};

}  // namespace

// 34 bytes fill three 16-byte blocks. So memory from 8192 holds the binary plus 14 zero bytes of
// padding, three code 5 frames go out and one restart follows. The single message puts the row's
// name before the text.
TEST(SendLanguage, WritesTheBinaryFileIntoTheSlotAndRestarts) {
    LanguageUpload in;
    const LanguageSourceRow row = in.row();
    const QByteArray binary = ConvertSource(kSource, {.type = 40});
    ASSERT_EQ(binary.size(), 34);
    in.sim->clearCounters();

    ASSERT_TRUE(SendLanguage(in.s(), row, {}));
    EXPECT_EQ(ReadFile(BinaryFilePath(row.path)), binary);
    EXPECT_EQ(in.sim->memory(kUploadArea).read(8192, 48), binary + QByteArray(14, '\0'));
    EXPECT_EQ(in.frames(5), 3);
    EXPECT_EQ(in.frames(0), 1);
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "XX <TxtMsg_050>");
    EXPECT_EQ(in.ui().busyDepth, 0);
}

// An earlier 200-byte binary file is replaced, not overwritten in place. The file ends up exactly
// 3 bytes long, which needs only one block.
TEST(SendLanguage, ALongerEarlierBinaryFileLeavesNoTail) {
    LanguageUpload in;
    const LanguageSourceRow row = in.row("db 1,2,3\n");
    WriteFile(BinaryFilePath(row.path), QByteArray(200, char(0xAA)));
    in.sim->clearCounters();

    ASSERT_TRUE(SendLanguage(in.s(), row, {}));
    EXPECT_EQ(ReadFile(BinaryFilePath(row.path)), QByteArray("\x01\x02\x03"));
    EXPECT_EQ(in.frames(5), 1);
}

// A source that converts to no bytes is refused with TxtLangApp_011 before any block or restart is
// sent.
TEST(SendLanguage, ASourceWithoutDataSendsNothing) {
    LanguageUpload in;
    const LanguageSourceRow row = in.row("; empty\n");
    in.sim->clearCounters();
    EXPECT_FALSE(SendLanguage(in.s(), row, {}));
    EXPECT_EQ(in.frames(5) + in.frames(0), 0);
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtLangApp_011>");
}

// The slot ends below the block holding the Asian set number (14334): a
// source reaching that block is refused before anything is written, its
// binary file included, and the number and its glyphs stay as they were.
TEST(SendLanguage, ASourceReachingTheAsianSetNumberIsRefused) {
    // 8192 + 6128 = 14320, so one more byte spills into the block holding 14334. The 20000 case
    // lies far past that limit.
    constexpr int kLargest = 6128;  // 383 blocks; the 384th holds 14320 to 14335
    const struct {
        int size;
        bool sent;
    } cases[] = {{kLargest, true}, {kLargest + 1, false}, {20000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        LanguageUpload in;
        in.s().Texts.set("TxtLangApp_013", "<%1 bytes, at most %2>");
        in.sim->memory(kUploadArea).write(kAsianSetAddress, "\x23\x12");
        // The leading 42 plus size − 1 letters give a binary of exactly c.size bytes, as the next
        // assert checks.
        const LanguageSourceRow row = in.row("db 42,'" + QByteArray(c.size - 1, 'x') + "'\n");
        ASSERT_EQ(ConvertSource(ReadFile(row.path), {.type = 40}).size(), c.size);
        in.sim->clearCounters();

        EXPECT_EQ(SendLanguage(in.s(), row, {}), c.sent);
        EXPECT_EQ(in.sim->memory(kUploadArea).read(kAsianSetAddress, 2), "\x23\x12");
        EXPECT_EQ(QFile::exists(BinaryFilePath(row.path)), c.sent);
        if (!c.sent) {
            EXPECT_EQ(in.sim->framesReceived(), 0);
            ASSERT_EQ(in.ui().messages.size(), 1);
            // The refusal names the converted size and the 6128-byte maximum.
            EXPECT_EQ(in.ui().messages[0].text,
                      QStringLiteral("<%1 bytes, at most %2>").arg(c.size).arg(kLargest));
        }
    }
}

// A block not taken stops the upload there, and the instrument keeps running
// the language it had: no restart, no success.
TEST(SendLanguage, StopsAtABlockNotTakenWithoutRestarting) {
    struct Case {
        const char* name;
        std::function<void(Simulator&)> fault;
        int blocksSent;
    };
    // Both faults stop the second block, at 8208. Read-only memory from 8208 to 8223 refuses it,
    // and silence after one frame leaves it unanswered. Either way two code 5 frames are counted.
    const Case cases[] = {
        {"refused", [](Simulator& sim) { sim.markReadOnly(kUploadArea, 8192 + 16, 8192 + 31); }, 2},
        {"unanswered", [](Simulator& sim) { sim.faults().silentAfterFrames = 1; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageUpload in;
        const LanguageSourceRow row = in.row();
        in.sim->clearCounters();
        c.fault(*in.sim);
        bool reconnected = false;

        // A failed upload must not call the reconnect callback, which belongs to the restart.
        EXPECT_FALSE(SendLanguage(in.s(), row, [&] { reconnected = true; }));
        EXPECT_EQ(in.frames(5), c.blocksSent);
        EXPECT_EQ(in.frames(0), 0);
        EXPECT_FALSE(reconnected);
        const auto& messages = in.ui().messages;
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last().text, "<TxtMsg_052>\n<block 2 of 3 at 8208>");
        EXPECT_EQ(messages.last().icon, MessageIcon::Critical);
        EXPECT_EQ(in.ui().busyDepth, 0);
    }
}

// A one-byte source needs one block. The simulator answers that block and then goes silent for the
// restart, and SendLanguage still reports success after calling the reconnect callback.
TEST(SendLanguage, ReconnectsWhenTheRestartTookTheLinkDown) {
    LanguageUpload in;
    const LanguageSourceRow row = in.row("db 1\n");
    in.sim->clearCounters();
    in.sim->faults().silentAfterFrames = 1;
    bool reconnected = false;
    EXPECT_TRUE(SendLanguage(in.s(), row, [&] { reconnected = true; }));
    EXPECT_TRUE(reconnected);
}

// Byte 8192 gives replaceable number 5, and 0x23 at 14334 gives set 35. The probe at 63486 decides
// canHoldAsian: when its second byte repeats the 0x12 stored after the set byte, which the case
// name reads as a small unit's mirrored memory, the answer is false.
TEST(ReadLanguageState, TellsTheSlotTheAsianSetAndTheMemorySize) {
    struct Case {
        const char* name;
        quint8 probeSecond;
        bool canHold;
    };
    for (const Case& c :
         {Case{"small unit mirrors the set byte", 0x12, false}, Case{"large unit", 0x00, true}}) {
        SCOPED_TRACE(c.name);
        LanguageUpload in;
        in.sim->memory(kUploadArea).write(8192, "\x05");
        in.sim->memory(kUploadArea).write(14334, "\x23\x12");
        in.sim->memory(kUploadArea).write(63486, QByteArray("\x00", 1) + char(c.probeSecond));
        const auto state = ReadLanguageState(in.s());
        ASSERT_TRUE(state);
        EXPECT_EQ(state->replaceableNumber, 5);
        EXPECT_EQ(state->asianSet, 35);
        EXPECT_EQ(state->canHoldAsian, c.canHold);
    }
}

// The bytes at offset 0 of areas 16 and 17, 9 and 10, join the installed list for 5.9.6 but not
// for 5.9.7. The numbers 0, 1, 7 and 3 appear for both.
TEST(ReadLanguageState, InstalledNumbersComeFromTheAreasOfTheFirmware) {
    struct Case {
        const char* firmware;
        QList<quint8> installed;
    };
    for (const Case& c : {Case{"5.9.6", {0, 1, 7, 9, 10, 3}}, Case{"5.9.7", {0, 1, 7, 3}}}) {
        SCOPED_TRACE(c.firmware);
        LanguageUpload in(40, c.firmware);
        in.sim->memory(16).writeByte(0, 9);
        in.sim->memory(17).writeByte(0, 10);
        const auto state = ReadLanguageState(in.s());
        ASSERT_TRUE(state);
        EXPECT_EQ(state->installed, c.installed);
    }
}

// Each entry has a four-character prefix: '!' for the row whose number is the replaceable one and
// '*' for an installed number. A row with an empty name shows its code. The Chinese row gets no
// entry in the first listing, and selected is the index of the replaceable row.
TEST(LanguageList, MarksSortsAndSelectsTheReplaceableSlot) {
    const QList<LanguageSourceRow> rows = {{"PL", "Polish", 7, {}},
                                           {"GB", "English", 0, {}},
                                           {"XX", "", 42, {}},
                                           {"CN", "Chinese", 34, {}},
                                           {"D", "German", 1, {}}};
    const LanguageListing listing = LanguageListEntries(rows, {0, 7, 255}, 7);
    EXPECT_EQ(listing.entries, QStringList({"    German", "    XX", "!*  Polish", "*   English"}));
    EXPECT_EQ(listing.selected, 2);
    EXPECT_EQ(LanguageListEntries(rows, {0}, 42).entries.at(2), "!   XX");
}

// Two rows named English resolve to the later one, row 1. The partial name Engl resolves to row 2,
// and an unknown name gives -1.
TEST(LanguageList, AnEntryStandsForTheLastRowOfItsName) {
    const QList<LanguageSourceRow> rows = {
        {"GB", "English", 0, "a"}, {"GB", "English", 0, "b"}, {"US", "English (US)", 12, "c"}};
    EXPECT_EQ(RowForEntry(rows, "*   English"), 1);
    EXPECT_EQ(RowForEntry(rows, "!   English (US)"), 2);
    EXPECT_EQ(RowForEntry(rows, "    Engl"), 2);
    EXPECT_EQ(RowForEntry(rows, "    Czech"), -1);
}

// Type 21 reads only the baroxa2 folder. The lower-case ekrx_xy.inc is found, while the .BIN file
// and the qb70plus source are not listed. GB takes its name from the text keyed gb; XY has no such
// text and shows its code. XY's number 43 is the byte after its label, and the binary path keeps
// the folder with an upper-case .BIN name.
TEST(LanguageSources, NamesAndNumbersFromTheTableOrTheFile) {
    LanguageUpload in(21, "5.9.7");
    const QString folder = in.s().DataFolder + "/language/baroxa2/";
    WriteFile(folder + "EKRX_GB.INC", "db 0\n");
    WriteFile(folder + "ekrx_xy.inc", "; own\nname: db 43, 'x'\n");
    WriteFile(folder + "EKRX_PL.BIN", "\x07");
    WriteFile(in.s().DataFolder + "/language/qb70plus/EKRX_D.INC", "db 1\n");
    in.s().Texts.set("gb", "English");

    const QList<LanguageSourceRow> rows = FindLanguageSources(in.s());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, "GB");
    EXPECT_EQ(rows[0].name, "English");
    EXPECT_EQ(rows[0].number, 0);
    EXPECT_EQ(rows[1].code, "XY");
    EXPECT_EQ(rows[1].name, "XY");
    EXPECT_EQ(rows[1].number, 43);
    EXPECT_EQ(BinaryFilePath(rows[0].path), folder + "EKRX_GB.BIN");
}
