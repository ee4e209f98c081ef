/*
 * Covers the gas calibration: decoding and re-encoding the 32-byte record at 1024, the unit rules
 * that turn stored references into box text and back, box validation, live sensor signals, and
 * sending on a simulated type 40 instrument. The record holds three plain 16-bit references, then
 * nine signals offset by 32768, then eight bytes carried through untouched. GasCalibrationBlocks
 * splits it into two 16-byte writes at 1024 and 1040. GasSend reads the record once when built,
 * makes the form from it, and sends with counters and messages cleared, so each check sees only
 * that send.
 */
#include <gtest/gtest.h>

#include "calibration/CalibratedInstrument.h"
#include "calibration/GasCalibration.h"
#include "session/Session.h"

namespace {

// The block the simulator holds: references 1000, 500 and 800, nine signals,
// eight bytes of other data.
const QByteArray kBlock = QByteArray::fromHex(
    "e803f401200392890c80f87f23805387"
    "0480f17f06805486a1a2a3a4a5a6a7a8");

TEST(GasCalibrationCodec, NineSignalsInGasThenSensorOrder) {
    // Words are little-endian: e803 is 1000, and the first signal 9289 is 0x8992 = 35218, which
    // minus 32768 gives 2450.
    const GasCalibrationRecord d = DecodeGasCalibration(kBlock);
    EXPECT_EQ(d.GasRefCO, 1000);
    EXPECT_EQ(d.GasRefNO, 500);
    EXPECT_EQ(d.GasRefTox, 800);
    // (CO,CO) (NO,CO) (Tox,CO) (CO,NO) (NO,NO) (Tox,NO) (CO,Tox) (NO,Tox) (Tox,Tox)
    EXPECT_EQ(d.GasDig, (std::array<int, 9>{2450, 12, -8, 35, 1875, 4, -15, 6, 1620}));
    const QList<CalibrationBlock> blocks = GasCalibrationBlocks(d, kBlock);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].address, 1024);
    EXPECT_EQ(blocks[1].address, 1040);
    // An unchanged record must rebuild exactly the bytes it came from.
    EXPECT_EQ((blocks[0].bytes + blocks[1].bytes).toHex(), kBlock.toHex());
}

TEST(GasCalibrationCodec, ChangedValuesLandInTheirWordsAndKeepTheTail) {
    GasCalibrationRecord d = DecodeGasCalibration(kBlock);
    d.GasRefTox = 0x1234;
    d.GasDig[5] = -1;   // (Tox, NO): first word of the second block
    d.GasDig[8] = 300;  // (Tox, Tox)
    const QList<CalibrationBlock> blocks = GasCalibrationBlocks(d, kBlock);
    // 0x1234 lands at bytes 4 and 5, low byte first.
    EXPECT_EQ(blocks[0].bytes.mid(4, 2).toHex(), "3412");
    // -1 + 32768 = 0x7fff, the word at record byte 16.
    EXPECT_EQ(blocks[1].bytes.left(2).toHex(), "ff7f");
    // GasDig[8] sits at record byte 22, offset 6 of the second block: 300 + 32768 = 0x812c.
    EXPECT_EQ(blocks[1].bytes.mid(6, 2).toHex(), "2c81");
    // The eight trailing bytes come from the source block, not from the record.
    EXPECT_EQ(blocks[1].bytes.mid(8), kBlock.mid(24));
}

TEST(GasCalibrationUnits, ByRangeCodeAndFirmware) {
    struct Case {
        int slot;
        const char* firmware;
        int code;     // SlotRange code
        int coIndex;  // CORangeIndex
        int stored;
        const char* shown;  // nullptr: the box is left as it is
        const char* typed;
        int typedStored;
    } const cases[] = {
        {1, "5.9.3", 0, 9, 2000, "200.0", "200.5", 2005},
        {2, "6.0.1", 1, 9, 500, "500", "480", 480},
        {3, "6.0.1", 2, 9, 100, "1000.0", "1000", 100},
        {1, "6.0.1", 3, 0, 25, "250.0", "260", 26},
        {2, "6.0.1", 4, 0, 77, nullptr, "250", 250},
        {1, "5.9.2", 7, 0, 2000, "200.0", "150.5", 1505},
        {1, "5.9.2", 0, 1, 900, "900", "900", 900},
        {1, "5.9.2", 0, 4, 900, "900", "900", 900},
        {1, "5.9.2", 0, 2, 100, "1000", "1000", 100},
        {1, "5.9.2", 0, 5, 100, nullptr, "300", 300},
        {2, "5.9.2", 1, 2, 500, "50.0", "60", 600},
        {3, "5.9.2", 3, 1, 500, "50.0", "50", 500},
    };
    // The same stored value reads differently by range code, firmware and CO index: on "5.9.3"
    // code 0 shows 2000 as 200.0 and reads 200.5 back as 2005, on "6.0.1" code 2 shows 100 as
    // 1000.0 and reads 1000 back as 100, and code 4 shows no box yet stores a typed 250 as 250.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.slot << " " << c.firmware << " " << c.code << " " << c.coIndex);
        std::array<GasRefUnit, 3> units{};
        // Only the slot under test gets a unit; the other two keep the default one.
        units[c.slot - 1] = GasRefUnitFor(c.slot, {.firmware = c.firmware}, c.code, c.coIndex);
        GasCalibrationRecord d;
        int* refs[] = {&d.GasRefCO, &d.GasRefNO, &d.GasRefTox};
        *refs[c.slot - 1] = c.stored;
        GasCalibrationForm form = GasFormFromData(d, units);
        const QString key = GasRefKey(c.slot);
        EXPECT_EQ(form.contains(key), c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(form[key], c.shown);
        }
        for (int slot = 1; slot <= 3; ++slot) {
            // The other slots get 0, so only the tested slot's conversion decides the result.
            form[GasRefKey(slot)] = slot == c.slot ? c.typed : "0";
        }
        const auto back = GasDataFromForm(form, d, units, ".");
        // A refused box yields no record, so the result must be present before it is read.
        ASSERT_TRUE(back);
        const int typed[] = {back->GasRefCO, back->GasRefNO, back->GasRefTox};
        EXPECT_EQ(typed[c.slot - 1], c.typedStored);
    }
}

TEST(GasCalibrationCodec, BoxesThatCannotBeStoredAreRefused) {
    const std::array<GasRefUnit, 3> units{};
    GasCalibrationForm form = GasFormFromData(DecodeGasCalibration(kBlock), units);
    ASSERT_TRUE(GasDataFromForm(form, {}, units, "."));
    // Each pair spoils one box: text that is no number, an empty box, signals outside -32768 to
    // 32767, and a reference above 65535, the largest 16-bit word.
    for (const auto& [key, text] : {std::pair{"GasDig4", "abc"},
                                    {"GasDig4", ""},
                                    {"GasDig0", "40000"},  // would wrap to another signal
                                    {"GasDig8", "-32769"},
                                    {"GasRefCO", "70000"}}) {
        SCOPED_TRACE(key);
        GasCalibrationForm bad = form;
        bad[key] = text;
        EXPECT_FALSE(GasDataFromForm(bad, {}, units, "."));
    }
}

TEST(GasCalibrationCodec, LiveSensorSignals) {
    QByteArray reply = QByteArray::fromHex("e8830000ffff") + QByteArray(26, '\0');
    // The reply must be 32 bytes; signal words are offset by 32768, so e883 (33768) gives 1000 and
    // ffff gives 32767.
    const auto signals = DecodeSensorSignals(reply);
    ASSERT_TRUE(signals);
    EXPECT_EQ((*signals)[0], 1000);
    EXPECT_FALSE((*signals)[1]);  // stored 0: no sensor answers
    EXPECT_EQ((*signals)[2], 32767);
    EXPECT_FALSE(DecodeSensorSignals(reply.left(31)));
}

struct GasSend : CalibratedInstrument {
    GasCalibrationRecord data;
    GasSend() : CalibratedInstrument(40) {
        // A failed read marks the test failed and leaves a default record to work on.
        const auto read = ReadGasCalibration(s());
        EXPECT_TRUE(read);
        data = read.value_or(GasCalibrationRecord{});
    }
    GasCalibrationForm form() {
        const std::array<GasRefUnit, 3> units = {GasRefUnitFor(s(), 1), GasRefUnitFor(s(), 2),
                                                 GasRefUnitFor(s(), 3)};
        return GasFormFromData(data, units);
    }
    GasSendResult send(const GasCalibrationForm& f, bool tox = true) {
        sim->clearCounters();
        ui().messages.clear();
        // data goes to the send and afterwards holds the sent values, as the first sequence test
        // checks.
        return SendGasCalibration(
            s(), f, tox, [] { return std::nullopt; }, data);
    }
};

TEST(GasCalibrationSequence, SendWritesBothBlocksAndReadsBack) {
    GasSend c;
    EXPECT_EQ(c.data.GasDig[4], 1875);
    GasCalibrationForm f = c.form();
    EXPECT_EQ(f["GasRefCO"], "1000");
    f["GasRefNO"] = "450";
    f["GasDig7"] = "-20";
    EXPECT_EQ(c.send(f), GasSendResult::Written);
    EXPECT_EQ(c.blockWrites(), (QList<int>{1024, 1040}));
    const QByteArray after = c.sim->memory(18).read(1024, 32);
    // 450 is 0x01c2 at 1026; GasDig7 sits at 1024 + 6 + 14, where -20 + 32768 = 0x7fec.
    EXPECT_EQ(after.mid(2, 2).toHex(), "c201");
    EXPECT_EQ(after.mid(20, 2).toHex(), "ec7f");
    EXPECT_EQ(after.mid(24), kBlock.mid(24));
    EXPECT_EQ(c.data.GasRefNO, 450);
    EXPECT_EQ(c.messageTexts(), QStringList{"<TxtMsg_008>"});
}

TEST(GasCalibrationSequence, FailuresWriteNothingOrSaySo) {
    struct Case {
        const char* key;
        const char* text;
        bool tox;
        GasSendResult result;
        QStringList messages;
    } const cases[] = {
        {"GasRefCO", "19", true, GasSendResult::Invalid, {"<TxtMsg_013>"}},
        {"GasRefTox", "5", true, GasSendResult::Invalid, {"<TxtMsg_013>"}},
        {"GasRefTox", "5", false, GasSendResult::Written, {"<TxtMsg_008>"}},
        {"GasDig2", "x", true, GasSendResult::WriteFailed, {"<TxtMsg_013>", "<TxtMsg_011>"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        GasSend c;
        GasCalibrationForm f = c.form();
        f[k.key] = k.text;
        // A Tox reference of 5 is refused only when tox is true, and with false the same form is
        // written; a non-numeric signal gives the validation message and then WriteFailed, still
        // with nothing written.
        EXPECT_EQ(c.send(f, k.tox), k.result);
        EXPECT_EQ(c.messageTexts(), k.messages);
        if (k.result != GasSendResult::Written) {
            EXPECT_TRUE(c.blockWrites().isEmpty());
            // A send that writes nothing leaves the whole 32-byte record as the simulator began
            // with it.
            EXPECT_EQ(c.sim->memory(18).read(1024, 32), kBlock);
        }
    }
}

TEST(GasCalibrationSequence, AFailedBlockWriteIsNoSuccess) {
    GasSend c;
    // 1042 is offset 2 of the block at 1040, where GasDig6 lies at record byte 18.
    c.sim->faults().wrongReadBack = SimFaults::Address{18, 1042};
    GasCalibrationForm f = c.form();
    f["GasDig6"] = "-3";
    EXPECT_EQ(c.send(f), GasSendResult::WriteFailed);
    EXPECT_EQ(c.messageTexts(), QStringList{"<TxtMsg_011>\n<block gas signals>"});
}

TEST(GasCalibrationSequence, LiveSignalsOfTheThreeSensors) {
    GasSend c;
    const SensorRead read = ReadSensorSignals(c.s());
    ASSERT_TRUE(read.signals);
    // Sensor 0 reads within 15 of 410 and sensor 2 within 15 of 590.
    EXPECT_NEAR(*(*read.signals)[0], 410, 15);
    EXPECT_NEAR(*(*read.signals)[2], 590, 15);
    const QByteArray frame = c.sim->frames().back();
    EXPECT_EQ(frame.left(3).toHex(), "031c02");
}

}  // namespace
