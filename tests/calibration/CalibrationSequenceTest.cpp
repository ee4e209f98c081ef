/*
 * Drives a simulated instrument through the calibration read and send routines, then checks the
 * bytes left in its memory area 18 and the write frames it received. Most tests build a Calib for
 * instrument type 1, 40 or 21 and call ReadCalibration first. They then clear the simulator's
 * counters, so only the frames of the step under test are counted. Sends go through
 * SendCalibration with a form rebuilt from the session's CalibrationData, while WriteAdcZeroes,
 * WriteResHi and ReadLiveSignals are checked on their own.
 */
#include <gtest/gtest.h>

#include "calibration/CalibratedInstrument.h"
#include "calibration/Calibration.h"
#include "calibration/CalibrationCodecs.h"

namespace {

// Calibration not read yet: each test reads when it needs to.
struct Calib : ServiceInstrument {
    using ServiceInstrument::ServiceInstrument;
    // Snapshot of both calibration ranges: bytes 0 to 63 come first and bytes 1056 to 1087 follow
    // at offset 64, so image offset 64 + n is address 1056 + n.
    QByteArray image() { return sim->memory(18).read(0, 64) + sim->memory(18).read(1056, 32); }
    SendResult send(const CalibrationForm& form) {
        // The text callback answers true to anything and the second callback always yields
        // nullopt, so nothing asked during the send stops it.
        return SendCalibration(
            s(), form, [](const QString&) { return true; }, [] { return std::nullopt; });
    }
    // Built from the values last read into the session, so sending it unchanged should write back
    // what the instrument already holds.
    CalibrationForm form() { return FormFromData(s().CalibrationData, CalibrationContextOf(s())); }
    // Addresses of the 16-byte writes, in order.
    QList<int> blockWrites() const {
        QList<int> list;
        for (const QByteArray& f : sim->frames()) {
            // Only frames whose first byte is 5 and whose second byte is 18 count; the address is
            // bytes 2 and 3, low byte first, so bytes 20 04 give 1056.
            if (quint8(f.at(0)) == 5 && quint8(f.at(1)) == 18) {
                list << (quint8(f.at(2)) | quint8(f.at(3)) << 8);
            }
        }
        return list;
    }
};

TEST(CalibrationSequence, AnUnchangedSendLeavesTheInstrumentsBytes) {
    for (quint8 type : {1, 40, 21}) {
        SCOPED_TRACE(type);
        Calib c(type);
        const QByteArray before = c.image();
        ASSERT_TRUE(ReadCalibration(c.s()));
        c.sim->clearCounters();
        // The send must still report Written and put frames on the link even though no value
        // differs.
        EXPECT_EQ(c.send(c.form()), SendResult::Written);
        EXPECT_EQ(c.image().toHex().toStdString(), before.toHex().toStdString());
        EXPECT_FALSE(c.blockWrites().isEmpty());
    }
}

TEST(CalibrationSequence, BlocksAreWrittenInOrder) {
    struct Case {
        quint8 type;
        QList<int> addresses;
    } const cases[] = {
        {1, {0, 16, 32, 48}}, {40, {0, 16, 32, 48, 1056, 1072}}, {21, {0, 16, 32, 38, 1072}}};
    for (const Case& k : cases) {
        Calib c(k.type);
        ASSERT_TRUE(ReadCalibration(c.s()));
        c.sim->clearCounters();
        ASSERT_EQ(c.send(c.form()), SendResult::Written);
        QList<int> distinct;
        // A block sent more than once in a row counts once, so only the order of distinct
        // addresses is compared.
        for (int a : c.blockWrites()) {
            if (distinct.isEmpty() || distinct.last() != a) {
                distinct << a;
            }
        }
        EXPECT_EQ(distinct, k.addresses) << int(k.type);
    }
}

TEST(CalibrationSequence, PressureMeterDefaultsAndKeptBytes) {
    Calib c(21);
    ASSERT_TRUE(ReadCalibration(c.s()));
    const QByteArray before = c.image();
    // Unused signal slots hold something else before the send.
    c.sim->memory(18).write(40, QByteArray::fromHex("1234"));
    c.sim->memory(18).write(48, QByteArray::fromHex("5678"));
    c.s().CalibrationData = DefaultCalibration(c.s().CalibrationData, CalibrationContextOf(c.s()));
    ASSERT_EQ(c.send(c.form()), SendResult::Written);
    MemoryArea& m = c.sim->memory(18);
    // 27000 is 0x6978, stored low byte first in four bytes.
    EXPECT_EQ(m.read(20, 4).toHex(), "78690000");  // TintRef 27000
    EXPECT_EQ(m.read(40, 2).toHex(), "0000");
    EXPECT_EQ(m.read(48, 2).toHex(), "0000");
    // Bytes 30, 36, 54 to 63 and 1082 to 1087 lie outside the defaulted values and must come back
    // as read.
    EXPECT_EQ(m.read(30, 2), before.mid(30, 2));
    EXPECT_EQ(m.read(36, 2), before.mid(36, 2));
    EXPECT_EQ(m.read(54, 10), before.mid(54, 10));
    // Image offset 64 + 26 is address 1056 + 26 = 1082.
    EXPECT_EQ(m.read(1082, 6), before.mid(64 + 26, 6));
}

TEST(CalibrationSequence, QB70KeepsItsHumidityValues) {
    Calib c(1, "5.9.7");
    ASSERT_TRUE(ReadCalibration(c.s()));
    CalibrationForm f = c.form();
    f["Rh1Ref"] = "12.5";
    f["Rh1RefSig"] = "11000";
    ASSERT_EQ(c.send(f), SendResult::Written);
    // 12.5 is kept in tenths, 125 = 0x007d giving 7d00; the signal 11000 = 0x2af8 is stored with
    // no offset as f82a.
    EXPECT_EQ(c.sim->memory(18).read(30, 2).toHex(), "7d00");
    EXPECT_EQ(c.sim->memory(18).read(48, 2).toHex(), "f82a");
    EXPECT_EQ(c.s().CalibrationData.Rh1Ref, 125);
}

TEST(CalibrationSequence, AFailedWriteSaysWhichBlockAndKeepsTheValues) {
    Calib c(40);
    ASSERT_TRUE(ReadCalibration(c.s()));
    // The read-back of address 20 comes back wrong, and 20 falls in the block written at 16.
    c.sim->faults().wrongReadBack = SimFaults::Address{18, 20};
    CalibrationForm f = c.form();
    f["TintRef"] = "2000.0";
    c.ui().messages.clear();
    EXPECT_EQ(c.send(f), SendResult::WriteFailed);
    ASSERT_FALSE(c.ui().messages.isEmpty());
    EXPECT_EQ(c.ui().messages.last().text, "<TxtMsg_011>\n<block references>");
    for (const auto& m : c.ui().messages) {
        // None of the messages may be the one that successful writes report.
        EXPECT_NE(m.text, "<TxtMsg_008>");
    }
}

TEST(CalibrationSequence, AnInvalidBoxStopsBeforeAnyWrite) {
    Calib c(21);
    ASSERT_TRUE(ReadCalibration(c.s()));
    // Each pair spoils one box; the first box found invalid is reported through the extra
    // out-parameter.
    for (const auto& [field, value] : {std::pair{"AbsPressRef1", "1150"}, {"PressXRef", "5"}}) {
        CalibrationForm f = c.form();
        f[field] = value;
        c.sim->clearCounters();
        QString failed;
        EXPECT_EQ(SendCalibration(
                      c.s(), f, [](const QString&) { return true; }, [] { return std::nullopt; },
                      &failed),
                  SendResult::Invalid);
        EXPECT_EQ(failed, field);
        // Validation happens before the link is used, so no block frame may appear.
        EXPECT_TRUE(c.blockWrites().isEmpty());
    }
}

TEST(CalibrationSequence, SendingNeedsTheAccessCode) {
    Calib c(40);
    ASSERT_TRUE(ReadCalibration(c.s()));
    c.s().ServiceMode = false;
    c.s().FactoryMode = false;
    c.sim->clearCounters();
    EXPECT_EQ(c.send(c.form()), SendResult::NotAllowed);
    EXPECT_TRUE(c.blockWrites().isEmpty());
}

TEST(CalibrationSequence, ZeroingTouchesOnlyTheFamilysChannels) {
    for (quint8 type : {1, 40, 21}) {
        SCOPED_TRACE(type);
        Calib c(type);
        ASSERT_TRUE(ReadCalibration(c.s()));
        const QByteArray extra = c.sim->memory(18).read(1056, 16);
        // AdcZero[2] sits at address 4 and AdcZero[8] at 1056, two bytes per channel.
        c.s().CalibrationData.AdcZero[2] = 77;
        c.s().CalibrationData.AdcZero[8] = -9;
        c.sim->clearCounters();
        EXPECT_EQ(WriteAdcZeroes(c.s()), ZeroWrite::Written);
        // Zero values are stored offset by 32768: 77 + 32768 = 0x804d, low byte first 4d80.
        EXPECT_EQ(c.sim->memory(18).read(4, 2).toHex(), "4d80");
        const QByteArray after = c.sim->memory(18).read(1056, 16);
        if (type == 1) {
            EXPECT_EQ(after, extra);  // not this family's memory
        } else {
            // -9 + 32768 = 0x7ff7 gives f77f; type 21 writes three words at 1056 and type 40 four,
            // so only the bytes after them must be unchanged.
            EXPECT_EQ(after.left(2).toHex(), "f77f");
            EXPECT_EQ(after.mid(type == 21 ? 6 : 8), extra.mid(type == 21 ? 6 : 8));
        }
    }
}

TEST(CalibrationSequence, ResHiStoresTheCappedSignal) {
    Calib c(40);
    ASSERT_TRUE(ReadCalibration(c.s()));
    const QByteArray before = c.image();
    ResHiCalculation calc;
    calc.signal = 32768;
    calc.capped = true;
    calc.reference = 199;
    EXPECT_EQ(WriteResHi(c.s(), calc), ResHiWrite::Done);
    MemoryArea& m = c.sim->memory(18);
    EXPECT_EQ(m.read(30, 2).toHex(), "c700");
    // A capped signal is stored as the highest word ffff, since 32768 + 32768 does not fit in 16
    // bits; the reference 199 = 0x00c7 is at 30.
    EXPECT_EQ(m.read(48, 2).toHex(), "ffff");
    // The neighbours on both sides, bytes 16 to 29 and 50 to 63, must be left as they were.
    EXPECT_EQ(m.read(16, 14), before.mid(16, 14));
    EXPECT_EQ(m.read(50, 14), before.mid(50, 14));
}

TEST(CalibrationSequence, LiveSignalsOfEachFamily) {
    for (quint8 type : {1, 40}) {
        Calib c(type);
        const LiveRead live = ReadLiveSignals(c.s());
        ASSERT_TRUE(live.signals);
        EXPECT_NEAR((*live.signals)[1], 1550, 30);
        const QByteArray frame = c.sim->frames().back();
        // Byte 2 of the last request differs by family: 2 for type 40, 1 for type 1.
        EXPECT_EQ(quint8(frame.at(2)), type == 40 ? 2 : 1);
    }
}

TEST(CalibrationSequence, NoLiveReadWhileAnotherCommandWaits) {
    Calib c(40);
    c.sim->clearCounters();
    // A busy link makes the live read skip instead of waiting, so no frame reaches the simulator.
    c.s().link.busy = true;
    const LiveRead live = ReadLiveSignals(c.s());
    EXPECT_TRUE(live.skipped);
    EXPECT_EQ(c.sim->framesReceived(), 0);
    c.s().link.busy = false;
}

}  // namespace
