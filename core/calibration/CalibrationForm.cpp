/*
 * Converts the calibration record to and from the text boxes of the calibration window, and
 * supplies the range checks, factory values, zeroing rule, ResHi calculation and live-signal
 * decoding used around it. FormFromData divides each stored whole number by a scale to get the
 * shown text. DataFromForm multiplies the text by the same scale and rounds it back. Both branch
 * on CalibrationContext: the pressure meter has eight zero boxes and its own fields, while the
 * analyzers' pressure and CO units follow PressureRangeHigh and CORangeIndex. DataFromForm works
 * on a copy of the incoming record, so a box that is missing or does not parse leaves the stored
 * value unchanged.
 */
#include "calibration/CalibrationForm.h"

#include <QLocale>

#include <cmath>

namespace {

// QString::number always writes '.' as the decimal point, whatever the locale, so number() below
// can read the text back with the C locale.
QString fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

QString whole(qint64 value) {
    return QString::number(value);
}

// Looks up a box and accepts either ',' or '.' as the decimal mark, turning commas into dots
// before a C-locale parse; " 1,5 " gives 1.5. A missing key, text that does not parse, or an
// infinite or NaN result gives nothing.
std::optional<double> number(const CalibrationForm& form, const QString& key) {
    const auto it = form.find(key);
    if (it == form.end()) {
        return std::nullopt;
    }
    QString t = it->trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Writes the box into the field only when it parses, multiplying by scale and rounding half away
// from zero. Example: "27.04" with scale 10 stores 270. A box absent from the form leaves the
// field as copied.
template <typename T>
void take(const CalibrationForm& form, const QString& key, double scale, T& field) {
    if (const auto v = number(form, key)) {
        field = T(std::llround(*v * scale));
    }
}

// Every signal box is a whole number as typed.
const std::pair<const char*, int CalibrationRecord::*> kSignals[] = {
    {"TambRefSig", &CalibrationRecord::TambRefSig},
    {"TintRefSig", &CalibrationRecord::TintRefSig},
    {"TgasRefSig", &CalibrationRecord::TgasRefSig},
    {"UbatRefSig", &CalibrationRecord::UbatRefSig},
    {"PressRefSig", &CalibrationRecord::PressRefSig},
    {"ResHiRefSig", &CalibrationRecord::ResHiRefSig},
    {"Rh1RefSig", &CalibrationRecord::Rh1RefSig},
    {"Rh2RefSig", &CalibrationRecord::Rh2RefSig},
    {"CORefSig", &CalibrationRecord::CORefSig},
    {"NOxRefSig", &CalibrationRecord::NOxRefSig},
    {"TcompRefSig", &CalibrationRecord::TcompRefSig},
    {"PressXRefSig", &CalibrationRecord::PressXRefSig},
    {"AbsPressRefSig1", &CalibrationRecord::AbsPressRefSig1},
    {"AbsPressRefSig2", &CalibrationRecord::AbsPressRefSig2},
};

bool pressureMeter(const CalibrationContext& c) {
    return c.kind == InstrumentKind::PressureMeter;
}

// The stored units of CORef per CO range index: shown value = stored × factor.
std::optional<double> coFactor(int index) {
    // Indexes 1 and 4 share a factor, as do 2 and 3. Any other index gives nothing, and then CORef
    // is neither shown nor taken from the form.
    switch (index) {
        case 0:
            return 0.1;
        case 1:
        case 4:
            return 1.0;
        case 2:
        case 3:
            return 10.0;
        default:
            return std::nullopt;
    }
}

// Each shown value has as many decimals as its scale has zeros, so DataFromForm recovers the
// integer. PressRef is in hundredths on the high range and thousandths otherwise: stored 1300
// shows "13.00" or "1.300".
void analyzerForm(const CalibrationRecord& d, const CalibrationContext& c, CalibrationForm& f) {
    f["TambRef"] = fixed(d.TambRef / 10.0, 1);
    f["TintRef"] = fixed(d.TintRef / 10.0, 1);
    f["TgasRef"] = fixed(d.TgasRef / 1000.0, 3);
    f["UbatRef"] = fixed(d.UbatRef / 1000.0, 3);
    f["PressRef"] =
        c.PressureRangeHigh ? fixed(d.PressRef / 100.0, 2) : fixed(d.PressRef / 1000.0, 3);
    f["ResHiRef"] = fixed(d.ResHiRef / 10.0, 1);
    f["Rh1Ref"] = fixed(d.Rh1Ref / 10.0, 1);
    f["Rh2Ref"] = fixed(d.Rh2Ref / 10.0, 1);
    if (const auto factor = coFactor(c.CORangeIndex)) {
        // Only range index 0 keeps a decimal. Stored 1000 shows "100.0" at index 0 and "10000" at
        // index 3.
        f["CORef"] = c.CORangeIndex == 0 ? fixed(d.CORef * *factor, 1)
                                         : whole(std::llround(d.CORef * *factor));
    }
    f["NOxRef"] = fixed(d.NOxRef / 10.0, 1);
    const std::pair<const char*, int> sigs[] = {
        {"TambRefSig", d.TambRefSig},   {"TintRefSig", d.TintRefSig},
        {"TgasRefSig", d.TgasRefSig},   {"UbatRefSig", d.UbatRefSig},
        {"PressRefSig", d.PressRefSig}, {"ResHiRefSig", d.ResHiRefSig},
        {"Rh1RefSig", d.Rh1RefSig},     {"Rh2RefSig", d.Rh2RefSig},
        {"CORefSig", d.CORefSig},       {"NOxRefSig", d.NOxRefSig}};
    for (const auto& [key, value] : sigs) {
        f[key] = whole(value);
    }
    // Only QB70p gets Tcomp and PressX boxes. Other analyzers leave them out, so DataFromForm
    // keeps their stored values.
    if (c.kind == InstrumentKind::QB70p) {
        f["TcompRef"] = fixed(d.TcompRef / 10.0, 1);
        f["TcompRefSig"] = whole(d.TcompRefSig);
        f["PressXRef"] = fixed(d.PressXRef / 10.0, 1);
        f["PressXRefSig"] = whole(d.PressXRefSig);
    }
}

// Unlike the analyzers, PressRef here is always in tenths whatever the range, and the AbsPressRef
// values are shown unscaled. There are no Tint, ResHi, Rh, CO or NOx boxes.
void pressureMeterForm(const CalibrationRecord& d, CalibrationForm& f) {
    f["TambRef"] = fixed(d.TambRef / 10.0, 1);
    f["TcompRef"] = fixed(d.TcompRef / 10.0, 1);
    f["TgasRef"] = fixed(d.TgasRef / 1000.0, 3);
    f["PressRef"] = fixed(d.PressRef / 10.0, 1);
    f["PressXRef"] = fixed(d.PressXRef / 10.0, 1);
    f["UbatRef"] = fixed(d.UbatRef / 1000.0, 3);
    f["AbsPressRef1"] = whole(d.AbsPressRef1);
    f["AbsPressRef2"] = whole(d.AbsPressRef2);
    const std::pair<const char*, int> sigs[] = {
        {"TambRefSig", d.TambRefSig},           {"TcompRefSig", d.TcompRefSig},
        {"TgasRefSig", d.TgasRefSig},           {"PressRefSig", d.PressRefSig},
        {"UbatRefSig", d.UbatRefSig},           {"PressXRefSig", d.PressXRefSig},
        {"AbsPressRefSig1", d.AbsPressRefSig1}, {"AbsPressRefSig2", d.AbsPressRefSig2}};
    for (const auto& [key, value] : sigs) {
        f[key] = whole(value);
    }
}

}  // namespace

QString ZeroKey(int channel) {
    return QStringLiteral("AdcZero%1").arg(channel);
}

// Zero boxes cover channels 0..7 on the pressure meter and 0..11 otherwise. Values are only
// formatted here; the limits live in CalibrationRules.
CalibrationForm FormFromData(const CalibrationRecord& d, const CalibrationContext& c) {
    CalibrationForm f;
    const int zeroes = pressureMeter(c) ? 8 : kAdcChannels;
    for (int i = 0; i < zeroes; ++i) {
        f[ZeroKey(i)] = whole(d.AdcZero[i]);
    }
    if (pressureMeter(c)) {
        pressureMeterForm(d, f);
    } else {
        analyzerForm(d, c, f);
    }
    return f;
}

// The zero count taken from the form is 8 for the pressure meter and 12 for QB70p.
CalibrationRecord DataFromForm(const CalibrationForm& f, const CalibrationRecord& in,
                               const CalibrationContext& c) {
    CalibrationRecord d = in;
    const bool meter = pressureMeter(c);
    // Other analyzers keep the zeroes the "Zero" buttons set.
    const int zeroes = meter ? 8 : (c.kind == InstrumentKind::QB70p ? kAdcChannels : 0);
    for (int i = 0; i < zeroes; ++i) {
        take(f, ZeroKey(i), 1, d.AdcZero[i]);
    }
    // These are taken for every kind. A kind whose form lacks the box, such as an analyzer other
    // than QB70p for TcompRef, keeps the stored value.
    take(f, "TambRef", 10, d.TambRef);
    take(f, "TcompRef", 10, d.TcompRef);
    take(f, "TgasRef", 1000, d.TgasRef);
    take(f, "UbatRef", 1000, d.UbatRef);
    take(f, "PressXRef", 10, d.PressXRef);
    for (const auto& [key, field] : kSignals) {
        take(f, key, 1, d.*field);
    }
    // The early return keeps the analyzer-only fields, and the range-dependent PressRef scale,
    // away from the pressure meter.
    if (meter) {
        take(f, "PressRef", 10, d.PressRef);
        take(f, "AbsPressRef1", 1, d.AbsPressRef1);
        take(f, "AbsPressRef2", 1, d.AbsPressRef2);
        return d;
    }
    take(f, "TintRef", 10, d.TintRef);
    // This must use the same range flag as FormFromData. "1.300" on the low range and "13.00" on
    // the high range both store 1300.
    take(f, "PressRef", c.PressureRangeHigh ? 100 : 1000, d.PressRef);
    take(f, "ResHiRef", 10, d.ResHiRef);
    take(f, "Rh1Ref", 10, d.Rh1Ref);
    take(f, "Rh2Ref", 10, d.Rh2Ref);
    take(f, "NOxRef", 10, d.NOxRef);
    if (const auto factor = coFactor(c.CORangeIndex)) {
        // Dividing by the display factor inverts it: at index 0, "100.0" stores 1000.
        take(f, "CORef", 1.0 / *factor, d.CORef);
    }
    return d;
}

// Limits are in the units the window shows, not stored units. TambRef 100..3000 applies to the
// shown 2700.0, not the stored 27000.
QList<CalibrationRule> CalibrationRules(const CalibrationContext& c) {
    QList<CalibrationRule> rules;
    // Assigns consecutive channel keys from `first`. Three pairs with first 8 add rules for
    // AdcZero8, AdcZero9 and AdcZero10.
    auto zeroes = [&rules](std::initializer_list<std::pair<int, int>> bounds, int first) {
        int i = first;
        for (const auto& [lo, hi] : bounds) {
            rules.append({ZeroKey(i++), double(lo), double(hi)});
        }
    };
    auto add = [&rules](std::initializer_list<const char*> fields, double lo, double hi) {
        for (const char* f : fields) {
            rules.append({f, lo, hi});
        }
    };
    // The pressure meter gets only its own eight zero limits and field list, and returns early.
    if (pressureMeter(c)) {
        zeroes({{-500, 500},
                {-500, 500},
                {-500, 500},
                {-100, 100},
                {-2000, 2000},
                {-2000, 2000},
                {-2000, 2000},
                {-100, 100}},
               0);
        add({"TambRef", "TcompRef"}, 100, 3000);
        add({"TgasRef"}, 1, 30);
        add({"AbsPressRef1", "AbsPressRef2"}, 900, 1100);
        add({"PressRef"}, 100, 15000);
        add({"PressXRef"}, 10, 200);
        add({"UbatRef"}, 3, 7);
        add({"TambRefSig", "TcompRefSig", "TgasRefSig", "PressRefSig", "AbsPressRefSig1",
             "AbsPressRefSig2", "UbatRefSig", "PressXRefSig", "TcompRefSig"},
            500, 32000);
        return rules;
    }
    // Every kind other than the pressure meter shares the channel 0..7 zero limits and the
    // temperature, gas, pressure and battery checks.
    const bool qb70 = c.kind == InstrumentKind::QB70;
    zeroes({{-5000, 5000},
            {-100, 100},
            {-500, 500},
            {-500, 500},
            {-500, 500},
            {-4000, 2500},
            {-2000, 2000},
            {-100, 100}},
           0);
    add({"TambRef", "TintRef"}, 100, 3000);
    add({"TgasRef"}, 1, 30);
    add({"PressRef"}, 0, 200);
    if (!qb70) {  // the "QB70" has no ResHi row
        add({"ResHiRef"}, 0, 1500);
    }
    add({"UbatRef"}, 3, 7);
    add({"TambRefSig", "TintRefSig", "TgasRefSig", "PressRefSig"}, 500, 32000);
    if (!qb70) {
        add({"ResHiRefSig"}, 500, 32000);
    }
    add({"UbatRefSig"}, 500, 32000);
    // The Rh, CO and NOx rows are checked only for QB70. QB70p instead adds zero limits for
    // channels 8..10 and its Tcomp and PressX rows.
    if (qb70) {
        add({"Rh1Ref", "Rh2Ref"}, 5, 100);
        add({"Rh1RefSig", "Rh2RefSig"}, 1000, 65000);
        add({"CORef", "NOxRef"}, 20, 2000);
        add({"CORefSig", "NOxRefSig"}, 500, 32000);
    } else if (c.kind == InstrumentKind::QB70p) {
        zeroes({{-500, 500}, {-2000, 2000}, {-500, 500}}, 8);
        add({"PressXRefSig", "TcompRefSig"}, 500, 32000);
        add({"TcompRef", "PressXRef"}, 100, 3000);
    }
    return rules;
}

// The values are in stored units, so TambRef 27000 shows as 2700.0. Working on a copy keeps every
// field not set here, such as FlowRefSig and the raw blocks. All twelve zeroes are cleared.
CalibrationRecord DefaultCalibration(const CalibrationRecord& in, const CalibrationContext& c) {
    CalibrationRecord d = in;
    d.AdcZero.fill(0);
    d.TambRef = 27000;
    d.TintRef = 27000;
    d.TgasRef = 12000;
    d.UbatRef = 5000;
    d.Rh1Ref = 113;
    d.Rh2Ref = 753;
    d.CORef = 1000;
    d.NOxRef = 1000;
    d.TambRefSig = 17960;
    d.TintRefSig = 17960;
    d.TgasRefSig = 9017;
    d.UbatRefSig = 12771;
    d.PressRefSig = 15660;
    d.Rh1RefSig = 10572;
    d.Rh2RefSig = 12830;
    d.CORefSig = 2000;
    d.NOxRefSig = 1500;
    d.PressXRefSig = 16660;
    if (pressureMeter(c)) {
        d.PressRef = 15000;
        d.PressXRef = 160;
        d.TcompRef = 27000;
        d.TcompRefSig = 17960;
        d.AbsPressRef1 = 1000;
        d.AbsPressRef2 = 1015;
        d.AbsPressRefSig1 = 22000;
        d.AbsPressRefSig2 = 22330;
        return d;
    }
    // HiResPressure picks the larger pair and PressureRangeHigh the smaller value of it.
    // HiResPressure on with the high range gives 1300, shown as "13.00".
    d.PressRef =
        c.HiResPressure ? (c.PressureRangeHigh ? 1300 : 15000) : (c.PressureRangeHigh ? 130 : 1500);
    d.ResHiRef = 150;
    d.ResHiRefSig = 16000;
    d.PressXRef = 16000;
    d.TcompRef = 28000;
    d.TcompRefSig = 17680;
    return d;
}

// The new zero is the current zero plus the live signal: live -12 on zero 40 gives 28. Channel 7
// always zeroes to 0. Repeating a press on an unchanged reading returns nothing instead of adding
// the same offset again.
std::optional<int> ZeroValue(int channel, int zero, int live, int lastLive) {
    if (live == lastLive) {
        return std::nullopt;
    }
    return channel == 7 ? 0 : zero + live;
}

// Boxes that are missing or do not parse count as 0. Example without a differential sensor, on the
// low range: PressXRefSig 16000 and PressXRef 160 give 199 × 100 × 1.6 = 31840, which is under the
// cap.
ResHiCalculation CalculateResHi(const CalibrationForm& f, const CalibrationContext& c) {
    auto v = [&f](const char* key) { return number(f, key).value_or(0); };
    double s = c.DiffPressureSensor ? 199 * v("PressRefSig") / (v("PressRef") * 100)
                                    : 199 * v("PressXRefSig") / v("PressXRef");
    s *= c.PressureRangeHigh ? 16 : 1.6;
    ResHiCalculation r;
    r.reference = c.DiffPressureSensor ? 199 : 1990;
    // The negated comparison also caps NaN, which 0/0 produces, along with infinity and large
    // values.
    r.capped = !(s <= 32768);  // a zero reference gives no sensible signal either
    r.signal = r.capped ? 32768 : s;
    return r;
}

// Each channel is a little-endian word less 0x8000: bytes 0x10 0x80 give 16. Channels beyond the
// reply's length stay 0, which happens when expected is under 24.
std::optional<std::array<int, kAdcChannels>> DecodeLiveSignals(const QByteArray& reply,
                                                               int expected) {
    if (reply.size() != expected) {
        return std::nullopt;
    }
    std::array<int, kAdcChannels> live{};
    for (int i = 0; i < kAdcChannels && 2 * i + 1 < reply.size(); ++i) {
        live[i] = (quint8(reply.at(2 * i)) | quint8(reply.at(2 * i + 1)) << 8) - 0x8000;
    }
    return live;
}
