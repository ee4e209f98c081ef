/*
 * Turns one report slot of bytes read from the instrument into a ReportRecord. SlotReader pads or
 * cuts the slot to 128 bytes and reads little-endian bytes and words at fixed offsets, some of
 * them through a table of member pointers. The instrument's capabilities, settings, serial text
 * and operator name arrive in a ReportDecodeContext, which DecodeContextFor builds from the
 * session so that DecodeReport can decode a table entry in place.
 */
#include "reports/ReportDecode.h"

#include "app/Cp1250.h"
#include "instrument/Capabilities.h"
#include "instrument/Instrument.h"
#include "link/Conversions.h"
#include "reports/ReportRecord.h"
#include "reports/SeriesAverages.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"

namespace {

constexpr int kFullSlot = 128;
constexpr int kAnalyzerLength = 8;
constexpr int kOperatorLength = 14;

// Reads the little-endian numbers of one slot; bytes beyond a short slot read as 0.
class SlotReader {
  public:
    // A slot longer than 128 bytes is cut and a shorter one padded with zeros, so every offset up
    // to 127 reads without a bounds check.
    explicit SlotReader(const QByteArray& slot) : bytes_(slot.left(kFullSlot)) {
        bytes_.append(QByteArray(kFullSlot - bytes_.size(), '\0'));
    }
    quint8 byte(int at) const { return static_cast<quint8>(bytes_.at(at)); }
    int unsignedWord(int at) const { return byte(at) + 256 * byte(at + 1); }
    // A raw word above 32767 reads as 0, so the bytes 0xFF 0xFF give 0 rather than 65535.
    int plainWord(int at) const {
        const int n = unsignedWord(at);
        return n <= 32767 ? n : 0;
    }
    // Words are stored with a bias of 32768: raw 32868 (bytes 0x64 0x80) gives 100, raw 32768
    // gives 0 and raw 0 gives -32768.
    qint16 offsetWord(int at) const { return static_cast<qint16>(unsignedWord(at) - 32768); }
    QString hex(int at, int length) const {
        return QString::fromLatin1(bytes_.mid(at, length).toHex().toUpper());
    }

  private:
    QByteArray bytes_;
};

struct WordField {
    int offset;
    qint16 ReportRecord::*field;
};

// The offset words every slot carries at the same place.
constexpr WordField kWordFields[] = {
    {6, &ReportRecord::Draft},  {16, &ReportRecord::O2},      {18, &ReportRecord::CO2},
    {20, &ReportRecord::CO},    {22, &ReportRecord::NOx},     {24, &ReportRecord::COmg},
    {26, &ReportRecord::NOxmg}, {28, &ReportRecord::COrel},   {30, &ReportRecord::NOxrel},
    {32, &ReportRecord::Tgas},  {34, &ReportRecord::Tamb},    {36, &ReportRecord::Tint},
    {38, &ReportRecord::Press}, {40, &ReportRecord::EA},      {42, &ReportRecord::TI},
    {44, &ReportRecord::SL},    {46, &ReportRecord::SCO},     {48, &ReportRecord::ETA},
    {50, &ReportRecord::ETA1},  {52, &ReportRecord::Lambda},  {54, &ReportRecord::Flow},
    {56, &ReportRecord::V_RH},  {58, &ReportRecord::COinAir}, {66, &ReportRecord::COu},
    {68, &ReportRecord::NOxu},  {70, &ReportRecord::Tcomp},   {72, &ReportRecord::V_NO},
    {74, &ReportRecord::NOm},   {76, &ReportRecord::NOrel},   {78, &ReportRecord::NOu},
    {80, &ReportRecord::XXX},   {82, &ReportRecord::XXXm},    {84, &ReportRecord::XXXrel},
    {86, &ReportRecord::XXXu},
};

// Offsets 88-105 of a pressure meter.
constexpr qint16 ReportRecord::*kPressureWords[] = {
    &ReportRecord::T1,          &ReportRecord::T2,          &ReportRecord::PressAbs,
    &ReportRecord::PressLo,     &ReportRecord::PressHi,     &ReportRecord::PressCor,
    &ReportRecord::LastPressLo, &ReportRecord::LastPressHi, &ReportRecord::LastPressCor,
};

// In the status byte, bit 7 set clears present, bits 0-1 give the series and bits 2-4 the CO range
// code; 0x0D gives a present report of series 1 with range code 3.
void decodeStatus(const SlotReader& in, const ReportDecodeContext& context, ReportRecord& r) {
    const quint8 status = in.byte(11);
    r.present = (status & 0x80) == 0;
    r.Series = status & 0x03;
    r.CORangeCode = (status >> 2) & 0x07;
    // Older firmware stored no range with single reports: the instrument's setting applies.
    if (r.present && r.Series == 0 && !Has(context.instrument, Capability::SingleReportCORange)) {
        r.CORangeCode = context.CORangeIndex;
    }
}

void decodeTail(const SlotReader& in, const ReportDecodeContext& context, ReportRecord& r) {
    // A pressure meter stores nine offset words at 88, 90 … 104 in the order of kPressureWords and
    // no soot values.
    if (Has(context.instrument, Capability::PressureMeter)) {
        for (int i = 0; i < 9; ++i) {
            r.*kPressureWords[i] = in.offsetWord(88 + 2 * i);
        }
        return;
    }
    r.LastSoot1 = in.byte(88);
    r.LastSoot2 = in.byte(89);
    r.LastSoot3 = in.byte(90);
    // The words at 92, 94 and 96 are divided by 10 unless the pressure range is high, after
    // plainWord has turned anything above 32767 into 0; byte 91 is not read.
    const int divisor = context.PressureRangeHigh ? 1 : 10;
    r.LastP0 = static_cast<qint16>(DivideRoundHalfEven(in.plainWord(92), divisor));
    r.LastP1 = static_cast<qint16>(DivideRoundHalfEven(in.plainWord(94), divisor));
    r.LastDeltaP = static_cast<qint16>(DivideRoundHalfEven(in.plainWord(96), divisor));
}

}  // namespace

QString ExtraSensorName(quint8 code) {
    static const char* const names[] = {"SO2", "SO2", "NO2",   "H2S",
                                        "H2S", "Cl2", "NO_AE", "NO2-AE"};
    // Codes 8 to 15 index the table from its start, so code 10 gives "NO2"; any other code, 0
    // included, gives "---".
    return code >= 8 && code <= 15 ? QString::fromLatin1(names[code - 8]) : QStringLiteral("---");
}

QString ReportHexText(const QByteArray& slot) {
    // The hex text is padded with blanks on the right to 256 characters; a longer text is kept
    // whole.
    return BlockToHex(slot).leftJustified(2 * kFullSlot, ' ');
}

QString OperatorNameFromBytes(const QByteArray& bytes) {
    // Only 14 bytes are decoded; NULs become blanks, trailing blanks are dropped and the name is
    // padded back to 14, so a blank field ends as 14 spaces.
    QString name = DecodeCp1250(bytes.left(kOperatorLength));
    name.replace(QChar(0), QChar(' '));
    while (name.endsWith(' ')) {
        name.chop(1);
    }
    return name.leftJustified(kOperatorLength, ' ');
}

ReportRecord DecodeReportSlot(const QByteArray& slot, const ReportDecodeContext& context) {
    const SlotReader in(slot);
    ReportRecord r;
    // Raw keeps the slot as given, not the padded copy that SlotReader reads.
    r.Raw = slot;
    r.Hex = ReportHexText(slot);
    r.Analyzer = context.Analyzer.left(kAnalyzerLength).leftJustified(kAnalyzerLength, ' ');
    r.Operator = context.Operator;
    r.DeviceType = context.instrument.type;
    r.Number = in.plainWord(0);
    r.Customer = in.plainWord(2);
    r.O2ref = in.plainWord(4);
    r.AvrTime = in.plainWord(8);
    r.FuelNo = in.byte(10);
    decodeStatus(in, context, r);
    r.DateTime = DecodePackedDateTime(in.hex(12, 4));
    // After these words, the word at 60 goes to TD when the instrument has ReportTDWord and to
    // LastSoot otherwise; the field it skips keeps its default.
    for (const WordField& f : kWordFields) {
        r.*f.field = in.offsetWord(f.offset);
    }
    (Has(context.instrument, Capability::ReportTDWord) ? r.TD : r.LastSoot) = in.offsetWord(60);
    r.O2Type = in.byte(62);
    r.COType = in.byte(63);
    r.NOType = in.byte(64);
    r.SO2Type = in.byte(65);
    decodeTail(in, context, r);
    r.SensorNameIII = ExtraSensorName(r.NOType);
    r.SensorNameXXX = ExtraSensorName(r.SO2Type);
    // No byte of the slot holds Soot, so it is always NoValue.
    r.Soot = NoValue;
    return r;
}

ReportDecodeContext DecodeContextFor(const Session& session) {
    ReportDecodeContext context;
    context.instrument = session.instrument;
    context.CORangeIndex = session.Settings.CORangeIndex;
    context.PressureRangeHigh = session.Settings.PressureRangeHigh;
    context.Analyzer = IdentitySerialText(session.instrument);
    context.Operator = session.OperatorName;
    return context;
}

void DecodeReport(Session& session, int slot) {
    ReportRecord& r = session.ReportTable.at(slot);
    // The whole entry is replaced, so any field that decoding does not set returns to its default.
    r = DecodeReportSlot(r.Raw, DecodeContextFor(session));
}
