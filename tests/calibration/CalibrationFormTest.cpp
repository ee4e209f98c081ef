/*
 * Checks the calibration form layer. Typed text is turned into a CalibrationRecord in the
 * instrument's own units and shown back; the range rules come in a fixed order per kind. Zeroing,
 * the ResHi calculation, defaults, JSON units and decoding of live signals are checked too. Each
 * case builds its CalibrationContext through context, so only kind, pressure range and CO range
 * vary unless a test sets more.
 */
#include <gtest/gtest.h>

#include "calibration/CalibrationForm.h"
#include "calibration/CalibrationJson.h"

namespace {

CalibrationContext context(InstrumentKind kind, bool rangeHigh = false, int coRange = 0) {
    CalibrationContext c;
    c.kind = kind;
    c.PressureRangeHigh = rangeHigh;
    c.CORangeIndex = coRange;
    return c;
}

struct UnitCase {
    CalibrationContext context;
    const char* field;
    const char* typed;
    // Member pointer to the record field the typed value should land in.
    int CalibrationRecord::*stored;
    int expected;
};

TEST(CalibrationForm, TypedValuesAreStoredInTheInstrumentsUnits) {
    using R = CalibrationRecord;
    // The scale depends on the context. PressRef is ×100 on the high range and ×1000 on the low
    // one for QB70p, but ×10 on the pressure meter. CORef is ÷10 at CO range 2, ×10 at 0, ×1 at 4
    // and not taken at 5. TgasRef is ×1000 and accepts a comma as the decimal mark.
    const UnitCase cases[] = {
        {context(InstrumentKind::QB70p, true), "PressRef", "1.25", &R::PressRef, 125},
        {context(InstrumentKind::QB70p, false), "PressRef", "1.25", &R::PressRef, 1250},
        {context(InstrumentKind::QB70, false, 2), "CORef", "1000", &R::CORef, 100},
        {context(InstrumentKind::QB70, false, 0), "CORef", "100.0", &R::CORef, 1000},
        {context(InstrumentKind::QB70, false, 4), "CORef", "100", &R::CORef, 100},
        {context(InstrumentKind::QB70, false, 5), "CORef", "7", &R::CORef, 42},
        {context(InstrumentKind::QB70), "TgasRef", "12,5", &R::TgasRef, 12500},
        {context(InstrumentKind::PressureMeter), "PressRef", "1500.0", &R::PressRef, 15000},
        {context(InstrumentKind::PressureMeter), "PressXRef", "16.0", &R::PressXRef, 160},
        {context(InstrumentKind::PressureMeter), "AbsPressRef1", "1013", &R::AbsPressRef1, 1013},
        {context(InstrumentKind::PressureMeter), "TgasRef", "12.000", &R::TgasRef, 12000},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        CalibrationRecord d;
        // Preset so that a field the form does not take, as CORef at CO range 5, shows as left
        // alone.
        d.CORef = 42;
        CalibrationForm form;
        form[c.field] = c.typed;
        EXPECT_EQ(DataFromForm(form, d, c.context).*c.stored, c.expected);
    }
}

TEST(CalibrationForm, ShownValuesFollowTheUnits) {
    CalibrationRecord d;
    d.CORef = 100;
    d.PressRef = 125;
    d.TambRef = 27012;
    // The same scales run backwards: CORef 100 at range 2 shows as 1000, PressRef 125 on the high
    // range as 1.25 and TambRef 27012 as 2701.2.
    const CalibrationForm f = FormFromData(d, context(InstrumentKind::QB70, true, 2));
    EXPECT_EQ(f["CORef"], "1000");
    EXPECT_EQ(f["PressRef"], "1.25");
    EXPECT_EQ(f["TambRef"], "2701.2");
    EXPECT_FALSE(f.contains("TcompRef"));
    // At CO range 5 the CORef field is not shown at all.
    EXPECT_FALSE(FormFromData(d, context(InstrumentKind::QB70, true, 5)).contains("CORef"));
    // Every shown value reads back as it was stored.
    for (InstrumentKind kind :
         {InstrumentKind::QB70, InstrumentKind::QB70p, InstrumentKind::PressureMeter}) {
        CalibrationRecord r;
        r.TambRef = 27012;
        r.TgasRef = 12345;
        r.PressRef = 1499;
        r.PressXRef = 1601;
        r.AdcZero[3] = -17;
        r.TambRefSig = 17961;
        const CalibrationContext c = context(kind, false, 0);
        // Each kind must read back the values it shows, so the scale used to show a field has to
        // match the one used to read it.
        const CalibrationRecord back = DataFromForm(FormFromData(r, c), r, c);
        EXPECT_EQ(back.TambRef, r.TambRef);
        EXPECT_EQ(back.TgasRef, r.TgasRef);
        EXPECT_EQ(back.PressRef, r.PressRef);
        EXPECT_EQ(back.PressXRef, r.PressXRef);
        EXPECT_EQ(back.AdcZero[3], r.AdcZero[3]);
        EXPECT_EQ(back.TambRefSig, r.TambRefSig);
    }
}

QStringList ruleText(const CalibrationContext& c) {
    QStringList list;
    for (const CalibrationRule& r : CalibrationRules(c)) {
        // One line per rule as field min..max, in the order CalibrationRules gives.
        list << QStringLiteral("%1 %2..%3").arg(r.field).arg(r.min).arg(r.max);
    }
    return list;
}

TEST(CalibrationForm, ChecksRunInOrder) {
    const QStringList zeroes = {"AdcZero0 -5000..5000", "AdcZero1 -100..100",
                                "AdcZero2 -500..500",   "AdcZero3 -500..500",
                                "AdcZero4 -500..500",   "AdcZero5 -4000..2500",
                                "AdcZero6 -2000..2000", "AdcZero7 -100..100"};
    const QStringList common = {"TambRef 100..3000", "TintRef 100..3000", "TgasRef 1..30",
                                "PressRef 0..200"};
    // The order is compared as a whole, so adding or moving a rule changes the expected lists. The
    // pressure meter has its own zero ranges and no humidity or CO rules.
    EXPECT_EQ(
        ruleText(context(InstrumentKind::QB70p)),
        (zeroes + common +
         QStringList{"ResHiRef 0..1500", "UbatRef 3..7", "TambRefSig 500..32000",
                     "TintRefSig 500..32000", "TgasRefSig 500..32000", "PressRefSig 500..32000",
                     "ResHiRefSig 500..32000", "UbatRefSig 500..32000", "AdcZero8 -500..500",
                     "AdcZero9 -2000..2000", "AdcZero10 -500..500", "PressXRefSig 500..32000",
                     "TcompRefSig 500..32000", "TcompRef 100..3000", "PressXRef 100..3000"}));
    EXPECT_EQ(ruleText(context(InstrumentKind::QB70)),
              (zeroes + common +
               QStringList{"UbatRef 3..7", "TambRefSig 500..32000", "TintRefSig 500..32000",
                           "TgasRefSig 500..32000", "PressRefSig 500..32000",
                           "UbatRefSig 500..32000", "Rh1Ref 5..100", "Rh2Ref 5..100",
                           "Rh1RefSig 1000..65000", "Rh2RefSig 1000..65000", "CORef 20..2000",
                           "NOxRef 20..2000", "CORefSig 500..32000", "NOxRefSig 500..32000"}));
    EXPECT_EQ(ruleText(context(InstrumentKind::PressureMeter)),
              (QStringList{"AdcZero0 -500..500",
                           "AdcZero1 -500..500",
                           "AdcZero2 -500..500",
                           "AdcZero3 -100..100",
                           "AdcZero4 -2000..2000",
                           "AdcZero5 -2000..2000",
                           "AdcZero6 -2000..2000",
                           "AdcZero7 -100..100",
                           "TambRef 100..3000",
                           "TcompRef 100..3000",
                           "TgasRef 1..30",
                           "AbsPressRef1 900..1100",
                           "AbsPressRef2 900..1100",
                           "PressRef 100..15000",
                           "PressXRef 10..200",
                           "UbatRef 3..7",
                           "TambRefSig 500..32000",
                           "TcompRefSig 500..32000",
                           "TgasRefSig 500..32000",
                           "PressRefSig 500..32000",
                           "AbsPressRefSig1 500..32000",
                           "AbsPressRefSig2 500..32000",
                           "UbatRefSig 500..32000",
                           "PressXRefSig 500..32000",
                           "TcompRefSig 500..32000"}));
}

TEST(CalibrationForm, ZeroRules) {
    struct Case {
        int channel, zero, live, lastLive;
        // nullopt means the offset is left as it is.
        std::optional<int> expected;
    } const cases[] = {
        {7, 12, 300, 0, 0},               // the battery channel always zeroes to 0
        {3, 12, 300, 0, 312},             // the offset moves by the live value
        {3, 12, 300, 300, std::nullopt},  // same live value as last time: nothing
        {3, 12, 0, 0, std::nullopt},      // a live 0 before any zeroing: nothing
        {0, -5, -20, 7, -25},
    };
    for (const Case& c : cases) {
        // Away from channel 7 the new offset is zero plus live, such as 12 + 300 = 312 and -5 - 20
        // = -25, unless live equals the last live value.
        EXPECT_EQ(ZeroValue(c.channel, c.zero, c.live, c.lastLive), c.expected) << c.channel;
    }
}

TEST(CalibrationForm, ResHiCalculation) {
    CalibrationForm f{{"PressRefSig", "16000"},
                      {"PressRef", "1.5"},
                      {"PressXRefSig", "1600"},
                      {"PressXRef", "1990"}};
    CalibrationContext c = context(InstrumentKind::QB70p);
    c.DiffPressureSensor = true;
    const ResHiCalculation capped = CalculateResHi(f, c);  // 199 × 16000 ÷ 150 × 1.6 ≈ 33963
    EXPECT_TRUE(capped.capped);
    // With the differential sensor the signal is capped at 32768 and the reference is 199.
    EXPECT_EQ(capped.signal, 32768);
    EXPECT_EQ(capped.reference, 199);
    c.DiffPressureSensor = false;
    // Without it the signal is 199 × PressXRefSig ÷ PressXRef × 1.6 and the reference is
    // PressXRef.
    const ResHiCalculation x = CalculateResHi(f, c);
    EXPECT_FALSE(x.capped);
    EXPECT_DOUBLE_EQ(x.signal, 199.0 * 1600 / 1990 * 1.6);
    EXPECT_EQ(x.reference, 1990);
    c.PressureRangeHigh = true;
    // The high pressure range uses a factor of 16 instead of 1.6.
    EXPECT_DOUBLE_EQ(CalculateResHi(f, c).signal, 199.0 * 1600 / 1990 * 16);
    f["PressXRef"] = "0";
    // A PressXRef of 0 gives a capped result.
    EXPECT_TRUE(CalculateResHi(f, c).capped);
}

TEST(CalibrationForm, DefaultsDifferForThePressureMeter) {
    CalibrationContext c = context(InstrumentKind::QB70p, true);
    c.HiResPressure = true;
    // On QB70p the PressRef default is 1300 with high resolution on the high range, 15000 with
    // high resolution on the low range and 1500 without it.
    EXPECT_EQ(DefaultCalibration({}, c).PressRef, 1300);
    c.PressureRangeHigh = false;
    EXPECT_EQ(DefaultCalibration({}, c).PressRef, 15000);
    c.HiResPressure = false;
    EXPECT_EQ(DefaultCalibration({}, c).PressRef, 1500);
    // The pressure meter has its own defaults, with ResHiRef 0.
    const CalibrationRecord meter = DefaultCalibration({}, context(InstrumentKind::PressureMeter));
    EXPECT_EQ(meter.PressXRef, 160);
    EXPECT_EQ(meter.TcompRefSig, 17960);
    EXPECT_EQ(meter.TintRef, 27000);
    EXPECT_EQ(meter.ResHiRef, 0);
}

TEST(CalibrationJson, EachKeyHasOneUnitOnEveryKind) {
    CalibrationRecord d;
    d.TintRef = 27000;
    d.ResHiRef = 150;
    d.Rh1Ref = 210;
    d.Rh2Ref = 640;
    d.NOxRef = 1000;
    d.TcompRef = 28000;
    d.PressXRef = 160;
    const QJsonObject meter = CalibrationToJson(d, context(InstrumentKind::PressureMeter));
    // Rh1Ref 210 is shown in JSON as 21.0, one tenth of the stored value.
    EXPECT_DOUBLE_EQ(meter["Rh1Ref"].toDouble(), 21.0);
    EXPECT_DOUBLE_EQ(meter["Rh2Ref"].toDouble(), 64.0);
    for (InstrumentKind kind : {InstrumentKind::QB70, InstrumentKind::QB70p}) {
        const QJsonObject other = CalibrationToJson(d, context(kind));
        for (const char* key :
             {"TintRef", "ResHiRef", "Rh1Ref", "Rh2Ref", "NOxRef", "TcompRef", "PressXRef"}) {
            // The same key gives the same JSON number on every kind.
            EXPECT_DOUBLE_EQ(other[key].toDouble(), meter[key].toDouble())
                << key << " " << int(kind);
        }
    }
}

TEST(CalibrationForm, LiveSignalsNeedTheWholeReply) {
    QByteArray reply;
    for (int i = 0; i < 16; ++i) {
        // Each pair is i then 0x80, a little-endian value of 0x8000 + i.
        reply.append(char(i)).append(char(0x80));
    }
    // One byte short of 32 gives no result at all.
    EXPECT_FALSE(DecodeLiveSignals(reply.left(31), 32));
    const auto live = DecodeLiveSignals(reply, 32);
    ASSERT_TRUE(live);
    // Signal 11 comes from bytes 0b 80, that is 0x800B less 0x8000.
    EXPECT_EQ((*live)[11], 11);
}

}  // namespace
