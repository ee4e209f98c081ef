/*
 * Tests of reading, saving, loading and writing the instrument's memory areas through a simulated
 * instrument that records every frame it receives. Reads fetch area 18 in 512-byte chunks and, for
 * type 40, add the extra area. EEPROM files and flash files differ by a two-byte tail. Uploads
 * write 16-byte blocks with command 5 and end with a restart frame. An EEPROM upload passes over
 * up to three refused blocks, while a flash upload stops at the first. The memory inspector parses
 * area and address text and reads 128 bytes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "service/FlashImage.h"
#include "service/FlashUpload.h"
#include "service/MemoryExplorer.h"
#include "support/SimInstrument.h"

namespace {

// An identified instrument on line, with texts that show their keys.
struct Flash : SimInstrument {
    // Type 0 gives a 2048-byte flash image and type 40 one of 18432 bytes.
    explicit Flash(quint8 type = 0) : SimInstrument(type, "5.9.7") {
        s().IsOnline = true;
        s().instrument.type = type;
        s().instrument.family = sim->modelFamily();
        for (const char* key :
             {"TxtMemApp_001", "TxtMemApp_002", "TxtMemApp_005", "TxtMemApp_006", "TxtMemApp_007",
              "TxtMemApp_010", "TxtMemApp_011", "TxtMsg_011", "TxtMsg_017", "TxtMsg_018",
              "TxtMsg_023", "TxtMsg_024", "TxtMsg_095", "txtFlashEE_005", "txtFlashEE_006",
              "txtFlashEE_007", "txtFlashEE_008", "txtFlashEE_009", "txtFlashEE_010"}) {
            s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        s().Texts.set("TxtMemApp_006", "<block %1 of %2, area %3, address %4>");
        s().Texts.set("TxtMemApp_010", "<blocks %1>");
    }
    // The EEPROM image as it now stands in the simulator, compared against reads and uploads.
    QByteArray eeprom() { return sim->memory(kEepromArea).read(0, kEepromImageSize); }
    QString path(const QString& name) const { return t.dir.path() + "/" + name; }
    // Command-5 frames as "area@address".
    QStringList blockWrites() const { return framesOf(5); }
    QStringList byteWrites() const { return framesOf(4); }
    // A restart frame is one whose first two bytes, command and area, are both zero.
    int restarts() const {
        int n = 0;
        for (const QByteArray& f : sim->frames()) {
            n += quint8(f.at(0)) == 0 && quint8(f.at(1)) == 0;
        }
        return n;
    }
    QStringList messages() const {
        QStringList list;
        for (const auto& m : t.ui.messages) {
            list << m.text;
        }
        return list;
    }

  private:
    // Byte 0 is the command, byte 1 the area, and bytes 2 and 3 the address low byte first. So a
    // frame 05 12 D0 07 reads as "18@2000".
    QStringList framesOf(quint8 code) const {
        QStringList list;
        for (const QByteArray& f : sim->frames()) {
            if (quint8(f.at(0)) == code) {
                list << QStringLiteral("%1@%2")
                            .arg(quint8(f.at(1)))
                            .arg(quint8(f.at(2)) | quint8(f.at(3)) << 8);
            }
        }
        return list;
    }
};

// Byte i is (7i + seed) mod 256. Since 7 is odd, no value repeats within any 256 bytes.
QByteArray pattern(int size, int seed = 0) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        bytes.append(char((i * 7 + seed) & 0xFF));
    }
    return bytes;
}

// Every byte different, so nothing reads back as if written.
QByteArray flipped(QByteArray bytes) {
    for (char& b : bytes) {
        b = char(b ^ 0x5A);
    }
    return bytes;
}

}  // namespace

TEST(FlashRead, EepromImageIsAreaEighteenInFourChunks) {
    Flash in;
    const auto image = ReadEepromImage(in.s());
    ASSERT_TRUE(image);
    EXPECT_EQ(*image, in.eeprom());
    // 2048 bytes in four 512-byte reads.
    EXPECT_EQ(in.reads(), QStringList({"18@0", "18@512", "18@1024", "18@1536"}));
    EXPECT_EQ(in.ui().statusHistory.first(), "2:<TxtMemApp_001>");
}

TEST(FlashRead, UnansweredChunkIsAskedOnceMoreThenReported) {
    Flash in;
    // After one answered frame the simulator falls silent, so chunk 512 is asked twice before the
    // read gives up.
    in.sim->faults().silentAfterFrames = 1;
    EXPECT_FALSE(ReadEepromImage(in.s()));
    EXPECT_EQ(in.reads(), QStringList({"18@0", "18@512", "18@512"}));
    EXPECT_TRUE(in.messages().contains("<TxtMemApp_002>"));
}

TEST(FlashRead, PlusFamilyAddsAreaSixAfterTheEeprom) {
    const struct {
        quint8 type;
        int size;
    } cases[] = {{0, 2048}, {40, 18432}};
    for (const auto& c : cases) {
        Flash in(c.type);
        EXPECT_EQ(FlashMemorySize(in.s().instrument), c.size);
        const auto image = CzytajFlashEE(in.s());
        ASSERT_TRUE(image) << c.type;
        ASSERT_EQ(image->size(), c.size);
        EXPECT_EQ(image->left(kEepromImageSize), in.eeprom());
        EXPECT_EQ(image->mid(kEepromImageSize),
                  in.sim->memory(kFlashExtraArea).read(0, c.size - kEepromImageSize));
    }
}

TEST(FlashFiles, EepromFilesCarryTwoMoreBytesThanFlashFilesAccept) {
    Flash in;  // "QB70": flash files of exactly 2048 bytes
    const QByteArray image = pattern(kEepromImageSize);
    ASSERT_TRUE(SaveEepromFile(in.s(), in.path("ee.bin"), image));
    // EEPROM files end with two zero bytes, 2050 in all.
    EXPECT_EQ(ReadFile(in.path("ee.bin")), image + QByteArray(2, '\0'));
    EXPECT_EQ(in.ui().messages.last().text, "<txtFlashEE_005>: " + in.path("ee.bin"));

    // A flash file must be exactly the expected size, so the 2050-byte EEPROM file is refused with
    // the file named in the title.
    EXPECT_FALSE(LoadFlashFile(in.s(), in.path("ee.bin"), FlashMemorySize({.family = "QB70"})));
    EXPECT_EQ(in.ui().messages.last().text, "<TxtMsg_018>");
    EXPECT_EQ(in.ui().messages.last().title, in.path("ee.bin"));

    ASSERT_TRUE(SaveFlashFile(in.s(), in.path("flash.bin"), image));
    EXPECT_EQ(ReadFile(in.path("flash.bin")).size(), 2048);
    EXPECT_EQ(LoadFlashFile(in.s(), in.path("flash.bin"), 2048), std::optional(image));
    // LoadEepromFile accepts both 2048 and 2050 bytes and gives back the same 2048-byte image.
    EXPECT_EQ(LoadEepromFile(in.s(), in.path("flash.bin")), std::optional(image));
    EXPECT_EQ(LoadEepromFile(in.s(), in.path("ee.bin")), std::optional(image));
}

TEST(FlashFiles, ShortEepromFileIsRefusedWithItsLength) {
    Flash in;
    WriteFile(in.path("short.bin"), pattern(2000));
    EXPECT_FALSE(LoadEepromFile(in.s(), in.path("short.bin")));
    ASSERT_EQ(in.ui().messages.size(), 1);
    EXPECT_EQ(in.ui().messages[0].text, "<TxtMemApp_005>");
    EXPECT_EQ(in.ui().messages[0].icon, MessageIcon::Critical);
}

TEST(FlashFiles, FailedSaveKeepsTheEarlierFile) {
    Flash in;
    WriteFile(in.path("ee.bin"), "earlier");
    QDir().mkdir(in.path("folder.bin"));
    // A folder as target and a missing parent folder give different messages.
    EXPECT_FALSE(SaveEepromFile(in.s(), in.path("folder.bin"), pattern(2048)));
    EXPECT_TRUE(in.ui().messages.last().text.startsWith("<txtFlashEE_006>"));
    EXPECT_FALSE(SaveFlashFile(in.s(), in.path("missing/flash.bin"), pattern(2048)));
    EXPECT_TRUE(in.ui().messages.last().text.startsWith("<TxtMsg_017>"));
    // Checked only where the folder can really be made read-only. The failed save must leave the
    // earlier file as it was.
    ReadOnlyFolder locked(in.t.dir.path());
    if (locked.ok()) {
        EXPECT_FALSE(SaveEepromFile(in.s(), in.path("ee.bin"), pattern(2048)));
        EXPECT_EQ(ReadFile(in.path("ee.bin")), "earlier");
    }
}

TEST(EepromUpload, WritesBlocksZeroTo125ThenRestarts) {
    Flash in;
    const QByteArray image = pattern(kEepromImageSize, 3);
    // Blocks 0 to 125 cover 126 × 16 = 2016 bytes, so the last 32 bytes of the EEPROM keep their
    // old contents.
    const QByteArray tail = in.eeprom().mid(2016);
    const EepromUploadOutcome outcome = UploadEepromImage(in.s(), image);
    EXPECT_TRUE(outcome.ok);
    const QStringList writes = in.blockWrites();
    ASSERT_EQ(writes.size(), kEepromUploadBlocks);
    EXPECT_EQ(writes.first(), "18@0");
    EXPECT_EQ(writes.last(), "18@2000");
    EXPECT_EQ(in.eeprom(), image.left(2016) + tail);
    EXPECT_EQ(in.restarts(), 1);
    EXPECT_EQ(in.messages(), QStringList{"<txtFlashEE_009>"});
}

TEST(EepromUpload, FailedBlocksArePassedOverUntilTheFourthAndNeverReportSuccess) {
    const struct {
        const char* name;
        QList<int> refused;
        bool stopped;
        int lastWritten;  // last block asked for
    } cases[] = {
        {"three failures", {2, 50, 100}, false, 125},
        {"fourth failure stops", {2, 3, 50, 60, 70}, true, 60},
    };
    // With three refused blocks writing goes on to block 125 and still restarts, yet ok stays
    // false. In the second case the fourth refusal, block 60, ends the upload before block 70 is
    // tried, and no restart is sent.
    for (const auto& c : cases) {
        Flash in;
        for (int block : c.refused) {
            // Making a block's 16 bytes read-only is how a block gets refused.
            in.sim->markReadOnly(kEepromArea, quint16(16 * block), quint16(16 * block + 15));
        }
        const QByteArray image = flipped(in.eeprom());
        const EepromUploadOutcome outcome = UploadEepromImage(in.s(), image);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.stopped, c.stopped) << c.name;
        EXPECT_EQ(in.blockWrites().last(), QStringLiteral("18@%1").arg(16 * c.lastWritten))
            << c.name;
        EXPECT_EQ(in.restarts(), c.stopped ? 0 : 1) << c.name;
        EXPECT_FALSE(in.messages().contains("<txtFlashEE_009>")) << c.name;
        ASSERT_FALSE(in.messages().isEmpty());
        // The report lists the refused block numbers, starting with 2.
        EXPECT_TRUE(in.messages().last().startsWith("<txtFlashEE_008>\n<blocks 2, ")) << c.name;
    }
}

TEST(FlashUpload, WritesAreaEighteenThenConfigurationFlagAndRestart) {
    // For the 18432-byte image only the first 2048 bytes go to area 18, plus one block to area 21
    // and one byte to area 20. Area 6 is left untouched.
    Flash in(40);  // area 6 of a "QB70p" image is never written
    QByteArray image = pattern(FlashMemorySize({.family = "QB70p"}), 1);
    // Byte 574 of the image is the one written alone to area 20 at address 0.
    image[574] = char(0x2B);
    const QByteArray area6 = in.sim->memory(6).read(0, 16384);
    ASSERT_TRUE(SendFlashImage(in.s(), image));
    const QStringList blocks = in.blockWrites();
    // There are 128 blocks of area 18, the last at 127 × 16 = 2032. One block of image bytes 720
    // to 735 then goes to area 21 at 0.
    ASSERT_EQ(blocks.size(), kFlashUploadBlocks + 1);
    EXPECT_EQ(blocks[127], "18@2032");
    EXPECT_EQ(blocks[128], "21@0");
    EXPECT_EQ(in.byteWrites(), QStringList{"20@0"});
    EXPECT_EQ(in.restarts(), 1);
    EXPECT_EQ(in.eeprom(), image.left(2048));
    EXPECT_EQ(in.sim->memory(21).read(0, 16), image.mid(720, 16));
    EXPECT_EQ(in.sim->memory(20).at(0), 0x2B);
    EXPECT_EQ(in.sim->memory(6).read(0, 16384), area6);
    EXPECT_EQ(in.messages(), QStringList{"<TxtMsg_023>"});
}

TEST(FlashUpload, StopsAtTheFirstFailureNamingTheBlock) {
    Flash in;
    // Addresses 80 to 95 are block index 5, shown one-based as block 6 of 128.
    in.sim->markReadOnly(kEepromArea, 80, 95);  // block 5
    EXPECT_FALSE(SendFlashImage(in.s(), pattern(2048, 9)));
    EXPECT_EQ(in.blockWrites().last(), "18@80");
    EXPECT_TRUE(in.byteWrites().isEmpty());
    EXPECT_EQ(in.restarts(), 0);
    // The upload stops there: no configuration byte and no restart are sent, and the panel status
    // shows COM with the port.
    EXPECT_EQ(in.messages(), QStringList{"<TxtMsg_011>\n<block 6 of 128, area 18, address 80>"});
    EXPECT_EQ(in.ui().messages.last().title, "<TxtMsg_024>");
    EXPECT_EQ(in.ui().status.value(PanelStatus), "COM" + in.s().link.CommPort);
}

TEST(FlashUpload, ConfigurationBlockFailureIsNamed) {
    Flash in;
    // The area-21 block gets its own text when refused, and its refusal still prevents the
    // restart.
    in.sim->markReadOnly(21, 0, 15);
    QByteArray image = pattern(2048, 4);
    EXPECT_FALSE(SendFlashImage(in.s(), image));
    EXPECT_EQ(in.messages(), QStringList{"<TxtMsg_011>\n<TxtMemApp_007>"});
    EXPECT_EQ(in.restarts(), 0);
}

TEST(MemoryInspector, ReadsFromTheHexAddressAndKeepsACopy) {
    Flash in;
    in.sim->memory(9).write(16, pattern(128, 5));
    QStringList info;
    // The "&H" prefix marks hexadecimal text, so area 9 is read at address 16.
    const InspectorRequest request{"&H09", "&H10", in.path("ooo"),
                                   [&](const QString& text) { info << text; }};
    EXPECT_EQ(InspectMemory(in.s(), request), std::optional(pattern(128, 5)));
    EXPECT_EQ(in.reads(), QStringList{"9@16"});
    EXPECT_EQ(ReadFile(in.path("ooo")), pattern(128, 5));
    EXPECT_EQ(info.last(), "---");
}

TEST(MemoryInspector, CopyFileThatCannotBeWrittenDoesNotStopTheRead) {
    Flash in;
    // Decimal text is accepted too, and the callback may be empty.
    const InspectorRequest request{"18", "0", in.path("no/such/folder/ooo"), {}};
    EXPECT_EQ(InspectMemory(in.s(), request), std::optional(in.eeprom().left(128)));
    EXPECT_TRUE(in.ui().messages.isEmpty());
    // The copy failure shows only in the panel status, not as a message box.
    EXPECT_TRUE(in.ui().status.value(PanelStatus).startsWith("<TxtMemApp_011>"));
}

TEST(MemoryInspector, OutOfRangeOrShortReadShowsNothing) {
    Flash in;
    const std::pair<const char*, const char*> refused[] = {
        {"256", "0"}, {"0", "32768"}, {"&Hxx", "0"}, {"1", "-1"}};
    for (const auto& [area, address] : refused) {
        EXPECT_FALSE(InspectMemory(in.s(), {area, address, in.path("ooo"), {}})) << area;
    }
    EXPECT_TRUE(in.reads().isEmpty());
    in.ui().clear();
    // A reply short of the 128 bytes asked for also gives nothing, and no copy file is written.
    in.sim->faults().replyLimit = 100;
    EXPECT_FALSE(InspectMemory(in.s(), {"18", "0", in.path("ooo"), {}}));
    EXPECT_FALSE(QFile::exists(in.path("ooo")));
}

TEST(EepromPage, StopsAtTheFirstByteNotWritten) {
    Flash in;
    // Page 300 starts at 300 × 4 = 1200. With 1201 read-only only the first of the four bytes
    // changes, and byte 1202 is never sent.
    in.sim->markReadOnly(kEepromArea, 1201, 1201);
    in.sim->memory(kEepromArea).write(1200, QByteArray(4, '\0'));
    EXPECT_FALSE(WriteEepromPage(in.s(), 300, {0xA1, 0xB2, 0xC3, 0xD4}));
    EXPECT_EQ(in.sim->memory(kEepromArea).read(1200, 4), QByteArray::fromHex("A1000000"));
    EXPECT_FALSE(in.byteWrites().contains("18@1202"));
}
