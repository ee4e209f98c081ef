/*
 * Checks the codecs that turn calibration area 18 into a CalibrationRecord and back into 16-byte
 * blocks. Decoding an image from the simulator and sending it back must leave every byte as it
 * was. A changed field must touch only its own bytes, and known records must give known block
 * bytes.
 */
#include <gtest/gtest.h>

#include "Simulator.h"
#include "calibration/CalibrationCodecs.h"

namespace {

struct KindCase {
    quint8 type;
    InstrumentKind kind;
};

// One type code stands for each kind.
const KindCase kKinds[] = {
    {1, InstrumentKind::QB70}, {40, InstrumentKind::QB70p}, {21, InstrumentKind::PressureMeter}};

// Area 18 of a simulated instrument of the type, from address 0 to 1088.
QByteArray imageOf(quint8 type) {
    SimConfig config;
    config.typeCode = type;
    Simulator sim(config);
    return sim.memory(18).read(0, 1088);
}

CalibrationRecord decode(InstrumentKind kind, const QByteArray& image) {
    // The base part is the first 64 bytes, and the two extra blocks sit at 1056 and 1072.
    return DecodeCalibration(kind, image.left(64), image.mid(1056, 16), image.mid(1072, 16));
}

// Every block a send of the decoded record writes, over the image as read.
QList<CalibrationBlock> sendBlocks(InstrumentKind kind, const CalibrationRecord& d,
                                   const QByteArray& image) {
    // The QB70 sends only its base blocks; the other kinds add the two extra blocks, with 4 as the
    // last argument for QB70p and 3 for the pressure meter.
    QList<CalibrationBlock> blocks = kind == InstrumentKind::PressureMeter
                                         ? PressureMeterBaseBlocks(d, image.left(64))
                                         : AnalyzerBaseBlocks(kind, d, image.left(64));
    if (kind != InstrumentKind::QB70) {
        blocks << ExtraZeroBlock(d, image.mid(1056, 16), kind == InstrumentKind::QB70p ? 4 : 3)
               << ExtraRefBlock(d, image.mid(1072, 16));
    }
    return blocks;
}

TEST(CalibrationCodecs, SendingWhatWasReadGivesBackEveryByte) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.type);
        const QByteArray image = imageOf(c.type);
        QByteArray written = image;
        for (const CalibrationBlock& b : sendBlocks(c.kind, decode(c.kind, image), image)) {
            EXPECT_EQ(b.bytes.size(), 16) << b.name.toStdString();
            ApplyBlock(written, b);
        }
        // Hex strings make a failure show the differing bytes.
        EXPECT_EQ(written.toHex().toStdString(), image.toHex().toStdString());
    }
}

TEST(CalibrationCodecs, ChangedFieldsLandOnlyInTheirBytes) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.type);
        const QByteArray image = imageOf(c.type);
        CalibrationRecord d = decode(c.kind, image);
        d.TambRef = 0x01020304;
        d.AdcZero[0] = -1;
        QByteArray written = image;
        for (const CalibrationBlock& b : sendBlocks(c.kind, d, image)) {
            ApplyBlock(written, b);
        }
        QByteArray expected = image;
        // AdcZero[0] of -1 is stored as -1 plus 0x8000, that is 0x7FFF, written little-endian as
        // ff 7f at offset 0. TambRef is a plain 32-bit little-endian value at 16, so 0x01020304
        // becomes 04 03 02 01.
        expected.replace(0, 2, QByteArray::fromHex("ff7f"));
        expected.replace(16, 4, QByteArray::fromHex("04030201"));
        EXPECT_EQ(written.toHex().toStdString(), expected.toHex().toStdString());
    }
}

TEST(CalibrationCodecs, FieldsOfEachKind) {
    const QByteArray qb70 = imageOf(1);
    const CalibrationRecord a = decode(InstrumentKind::QB70, qb70);
    EXPECT_EQ(a.AdcZero[5], -1200);
    EXPECT_EQ(a.TambRef, 27012);
    EXPECT_EQ(a.Rh1Ref, 113);
    EXPECT_EQ(a.Rh1RefSig, 10572);  // no offset on this family
    EXPECT_EQ(a.Rh2RefSig, 12830);
    EXPECT_EQ(a.ResHiRef, 0);
    EXPECT_EQ(a.AdcZero[9], 0);  // the "QB70" has no channels 8-11

    const CalibrationRecord p = decode(InstrumentKind::QB70p, imageOf(40));
    EXPECT_EQ(p.ResHiRef, 150);
    EXPECT_EQ(p.ResHiRefSig, 16000);
    EXPECT_EQ(p.AdcZero[9], -30);
    EXPECT_EQ(p.TcompRef, 28000);
    EXPECT_EQ(p.PressXRefSig, 16660);
    EXPECT_EQ(p.FlowRefSig, 14250);

    const CalibrationRecord m = decode(InstrumentKind::PressureMeter, imageOf(21));
    EXPECT_EQ(m.AbsPressRef1, 1000);
    EXPECT_EQ(m.AbsPressRef2, 1015);
    EXPECT_EQ(m.AbsPressRefSig2, 22330);
    EXPECT_EQ(m.Rh1Ref, 113);
    EXPECT_EQ(m.Rh2Ref, 753);
    EXPECT_EQ(m.Rh1RefSig, 10572);
    EXPECT_EQ(m.PressXRef, 160);
}

TEST(CalibrationCodecs, ExactBlocks) {
    CalibrationRecord d;
    d.TambRef = 27000;
    d.TintRef = 27001;
    d.TgasRef = 12000;
    d.UbatRef = 5000;
    d.PressRef = 1500;
    d.ResHiRef = 150;
    d.Rh1Ref = 113;
    d.ResHiRefSig = 16000;
    d.Rh1RefSig = 10572;
    d.Rh2RefSig = 12830;
    d.CORefSig = 2000;
    d.NOxRefSig = -1;
    const QByteArray base = QByteArray(56, '\0') + QByteArray::fromHex("a1a2a3a4a5a6a7a8");
    const auto plus = AnalyzerBaseBlocks(InstrumentKind::QB70p, d, base);
    EXPECT_EQ(plus[1].address, 16);
    // Block 1 at 16 holds, little-endian, TambRef 27000 as 78690000, then TintRef, TgasRef 12000
    // as e02e, UbatRef 5000 as 8813 and PressRef 1500 as dc05. The last two bytes are ResHiRef 150
    // as 9600 on QB70p, or Rh1Ref 113 as 7100 on QB70.
    EXPECT_EQ(plus[1].bytes.toHex(), "7869000079690000e02e8813dc059600");
    // ResHiRefSig 16000 carries 0x8000 as 80be on QB70p, while on QB70 that place holds Rh1RefSig
    // 10572 raw as 4c29. Rh2RefSig 12830 stays raw as 1e32, CORefSig 2000 is d087 and NOxRefSig -1
    // is ff7f. The last 8 bytes come unchanged from base.
    EXPECT_EQ(plus[3].bytes.toHex(), "80be1e32d087ff7fa1a2a3a4a5a6a7a8");
    const auto qb70 = AnalyzerBaseBlocks(InstrumentKind::QB70, d, base);
    EXPECT_EQ(qb70[1].bytes.toHex(), "7869000079690000e02e8813dc057100");
    EXPECT_EQ(qb70[3].bytes.toHex(), "4c291e32d087ff7fa1a2a3a4a5a6a7a8");

    d.TambRefSig = 1;
    d.TgasRefSig = 2;
    d.UbatRefSig = 3;
    d.PressRefSig = 4;
    d.AbsPressRefSig1 = 5;
    d.AbsPressRefSig2 = -6;
    const auto meter = PressureMeterBaseBlocks(d, QByteArray(64, '\x77'));
    EXPECT_EQ(meter[3].address, 38);
    // Set signals show as value plus 0x8000, such as 1 as 0180 and -6 as fa7f.
    EXPECT_EQ(meter[3].bytes.toHex(), "0180000002800380048000000580fa7f");
    // Bytes the pressure meter does not own keep the 0x77 of the image.
    EXPECT_EQ(meter[1].bytes.toHex().right(4), "7777");

    EXPECT_EQ(ResHiRefBlock(199, QByteArray(16, '\x11')).bytes.toHex(),
              "1111111111111111111111111111c700");
    EXPECT_EQ(ResHiSigBlock(32767, QByteArray(16, '\x22')).bytes.toHex(),
              "ffff2222222222222222222222222222");
}

}  // namespace
