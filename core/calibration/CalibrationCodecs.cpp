/*
 * Converts the instrument's calibration memory to CalibrationRecord fields and back. Values are
 * little-endian 16-bit words; signed values are stored with an offset of 0x8000, and 32-bit values
 * as low word then high word. Decoding reads fixed offsets from the base, extra-zero and
 * extra-reference images. Encoding builds 16-byte blocks, each with an address and a name for
 * messages, and copies the bytes the record does not hold from the image last read. ApplyBlock
 * merges such a block back into an image.
 */
#include "calibration/CalibrationCodecs.h"

namespace {

// A read past the end gives 0 rather than failing, so a short reply decodes as zeros. E.g. the
// bytes 0x34 0x12 give 0x1234.
int u16(const QByteArray& b, int at) {
    if (at + 1 >= b.size()) {
        return 0;
    }
    return quint8(b.at(at)) | quint8(b.at(at + 1)) << 8;
}

int s16(const QByteArray& b, int at) {
    // With the offset, a stored 0x8000 is 0 and 0x7FFF is -1. A short read gives 0, not -0x8000.
    return b.size() > at + 1 ? u16(b, at) - 0x8000 : 0;
}

qint64 u32(const QByteArray& b, int at) {
    // Low word first: the bytes 01 00 02 00 give 0x00020001.
    return qint64(u16(b, at)) | qint64(u16(b, at + 2)) << 16;
}

void put16(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void putSigned(QByteArray& out, int value) {
    // put16 keeps only the low 16 bits, so -1 is stored as 0x7FFF.
    put16(out, value + 0x8000);
}

void put32(QByteArray& out, qint64 value) {
    put16(out, int(value & 0xFFFF));
    put16(out, int((value >> 16) & 0xFFFF));
}

// The read block padded so a short read can never shift the kept bytes.
QByteArray padded(const QByteArray& bytes, int size) {
    // Passing true to leftJustified also cuts a longer read down to size.
    return bytes.leftJustified(size, '\0', true);
}

void decodeBase(InstrumentKind kind, const QByteArray& b, CalibrationRecord& d) {
    for (int i = 0; i < 8; ++i) {
        d.AdcZero[i] = s16(b, 2 * i);
    }
    d.TambRef = u32(b, 16);
    d.TintRef = u32(b, 20);
    d.TgasRef = u16(b, 24);
    d.UbatRef = u16(b, 26);
    d.PressRef = u16(b, 28);
    d.Rh2Ref = u16(b, 32);
    d.CORef = u16(b, 34);
    d.NOxRef = u16(b, 36);
    d.TambRefSig = s16(b, 38);
    d.TintRefSig = s16(b, 40);
    d.TgasRefSig = s16(b, 42);
    d.UbatRefSig = s16(b, 44);
    d.PressRefSig = s16(b, 46);
    d.Rh2RefSig = u16(b, 50);
    d.CORefSig = s16(b, 52);
    d.NOxRefSig = s16(b, 54);
    // Offsets 30 and 48 hold Rh1 on the QB70 and ResHi on other kinds. For the pressure meter the
    // block below then overwrites Rh2Ref with offset 56 and adds the absolute-pressure fields.
    if (kind == InstrumentKind::QB70) {
        d.Rh1Ref = u16(b, 30);
        d.Rh1RefSig = u16(b, 48);
    } else {
        d.ResHiRef = u16(b, 30);
        d.ResHiRefSig = s16(b, 48);
    }
    if (kind == InstrumentKind::PressureMeter) {
        d.AbsPressRef1 = u16(b, 32);
        d.AbsPressRef2 = u16(b, 34);
        d.AbsPressRefSig1 = s16(b, 50);
        d.AbsPressRefSig2 = s16(b, 52);
        d.Rh1Ref = u16(b, 54);
        d.Rh2Ref = u16(b, 56);
        d.Rh1RefSig = s16(b, 58);
        d.Rh2RefSig = s16(b, 60);
    }
}

}  // namespace

CalibrationRecord DecodeCalibration(InstrumentKind kind, const QByteArray& base,
                                    const QByteArray& extraZero, const QByteArray& extraRef) {
    CalibrationRecord d;
    d.Base = base;
    d.ExtraZero = extraZero;
    d.ExtraRef = extraRef;
    decodeBase(kind, base, d);
    // These kinds have no extra blocks, though the given images are still stored in the record.
    if (kind == InstrumentKind::QB70 || kind == InstrumentKind::Unknown) {
        return d;
    }
    for (int i = 0; i < 4; ++i) {
        // Channels 8 to 11 come from the first 8 bytes of the extra-zero block.
        d.AdcZero[8 + i] = s16(extraZero, 2 * i);
    }
    d.TcompRef = u32(extraRef, 0);
    d.PressXRef = u16(extraRef, 4);
    d.TcompRefSig = s16(extraRef, 6);
    d.PressXRefSig = s16(extraRef, 8);
    d.FlowRefSig = s16(extraRef, 10);
    return d;
}

CalibrationBlock ZeroBlock(const CalibrationRecord& d) {
    QByteArray out;
    for (int i = 0; i < 8; ++i) {
        putSigned(out, d.AdcZero[i]);
    }
    return {QStringLiteral("ADC zeroes"), 0, out};
}

QList<CalibrationBlock> AnalyzerBaseBlocks(InstrumentKind kind, const CalibrationRecord& d,
                                           const QByteArray& base) {
    const bool qb70 = kind == InstrumentKind::QB70;
    QByteArray refs;
    put32(refs, d.TambRef);
    put32(refs, d.TintRef);
    put16(refs, d.TgasRef);
    put16(refs, d.UbatRef);
    put16(refs, d.PressRef);
    // The "QB70" keeps its first humidity reference where the plus keeps ResHi.
    put16(refs, qb70 ? d.Rh1Ref : d.ResHiRef);
    QByteArray mid;
    put16(mid, d.Rh2Ref);
    put16(mid, d.CORef);
    put16(mid, d.NOxRef);
    for (int sig : {d.TambRefSig, d.TintRefSig, d.TgasRefSig, d.UbatRefSig, d.PressRefSig}) {
        putSigned(mid, sig);
    }
    QByteArray last;
    if (qb70) {
        put16(last, d.Rh1RefSig);
    } else {
        putSigned(last, d.ResHiRefSig);
    }
    put16(last, d.Rh2RefSig);
    putSigned(last, d.CORefSig);
    putSigned(last, d.NOxRefSig);
    // Bytes 56 to 63 of the base are not in the record and go back as read. With refs at 8+6+2,
    // mid at 6+10 and last at 8+8 bytes, each block is 16 bytes.
    last.append(padded(base, kCalibrationBaseSize).mid(56, 8));
    return {ZeroBlock(d),
            {QStringLiteral("references"), 16, refs},
            {QStringLiteral("gas references and signals"), 32, mid},
            {QStringLiteral("signals"), 48, last}};
}

CalibrationBlock ExtraZeroBlock(const CalibrationRecord& d, const QByteArray& extraZero,
                                int zeroes) {
    QByteArray out;
    for (int i = 0; i < zeroes; ++i) {
        putSigned(out, d.AdcZero[8 + i]);
    }
    // Only `zeroes` channels are rewritten, and the rest of the 16 bytes stay as read. E.g. zeroes
    // = 3 writes 6 bytes and keeps bytes 6 to 15.
    out.append(padded(extraZero, 16).mid(2 * zeroes));
    return {QStringLiteral("ADC zeroes 8-11"), kExtraZeroAddress, out};
}

CalibrationBlock ExtraRefBlock(const CalibrationRecord& d, const QByteArray& extraRef) {
    QByteArray out;
    put32(out, d.TcompRef);
    put16(out, d.PressXRef);
    putSigned(out, d.TcompRefSig);
    putSigned(out, d.PressXRefSig);
    // Ten bytes of values come first, then bytes 10 to 15 as read; FlowRefSig at offset 10 is
    // decoded but not written here.
    out.append(padded(extraRef, 16).mid(10));
    return {QStringLiteral("Tcomp and PressX"), kExtraRefAddress, out};
}

QList<CalibrationBlock> PressureMeterBaseBlocks(const CalibrationRecord& d,
                                                const QByteArray& base) {
    const QByteArray b = padded(base, kCalibrationBaseSize);
    QByteArray refs;
    put32(refs, d.TambRef);
    put32(refs, d.TintRef);
    put16(refs, d.TgasRef);
    put16(refs, d.UbatRef);
    put16(refs, d.PressRef);
    // Bytes 30 and 31 are kept as read, giving 14 + 2 = 16 bytes. The absolute-pressure block
    // likewise has 4 + 12 bytes.
    refs.append(b.mid(30, 2));
    QByteArray abs;
    put16(abs, d.AbsPressRef1);
    put16(abs, d.AbsPressRef2);
    abs.append(b.mid(36, 12));
    QByteArray sigs;
    putSigned(sigs, d.TambRefSig);
    put16(sigs, 0);
    putSigned(sigs, d.TgasRefSig);
    putSigned(sigs, d.UbatRefSig);
    putSigned(sigs, d.PressRefSig);
    put16(sigs, 0);
    putSigned(sigs, d.AbsPressRefSig1);
    putSigned(sigs, d.AbsPressRefSig2);
    // The signal block at 38 overlaps bytes 38 to 47 of the block at 32, so it must be written
    // after that block, as the list order gives.
    return {ZeroBlock(d),
            {QStringLiteral("references"), 16, refs},
            {QStringLiteral("absolute pressure references"), 32, abs},
            {QStringLiteral("signals"), 38, sigs}};
}

CalibrationBlock ResHiRefBlock(int resHiRef, const QByteArray& read16) {
    // The first 14 bytes are kept, and ResHiRef goes into bytes 14 and 15, which is base offset
    // 30.
    QByteArray out = padded(read16, 16).left(14);
    put16(out, resHiRef);
    return {QStringLiteral("ResHi reference"), 16, out};
}

CalibrationBlock ResHiSigBlock(int resHiSig, const QByteArray& read48) {
    QByteArray out;
    putSigned(out, resHiSig);
    // The signal takes bytes 0 and 1, and bytes 2 to 15 are kept as read.
    out.append(padded(read48, 16).mid(2));
    return {QStringLiteral("ResHi signal"), 48, out};
}

void ApplyBlock(QByteArray& image, const CalibrationBlock& block) {
    // The image is padded with zero bytes when the block reaches past its end, and then the
    // block's span is overwritten.
    const int end = block.address + block.bytes.size();
    if (image.size() < end) {
        image = image.leftJustified(end, '\0');
    }
    image.replace(block.address, block.bytes.size(), block.bytes);
}
