/*
 * Connects the gas sensor window to the instrument's settings. The sensor table supplies names and
 * range captions for each fitted type. UstawDaneSensorow turns the settings record into a form,
 * and SendGasSensors writes the form back in groups. The groups go in this order: the CO range
 * index, the slot records once serials and dates pass, the O2 bit in the hardware flags, then each
 * toxic slot's range. Each group is its own RunWriteSteps call, so a stop leaves earlier groups
 * already written. Helpers round load resistors to the E24 series and map ranges to a display
 * resolution.
 */
#include "settings/GasSensors.h"

#include <QtMath>

#include <cmath>

#include "instrument/Capabilities.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/SettingsCodecs.h"
#include "settings/SettingsImage.h"
#include "settings/ValidateRange.h"

namespace {

// Five range options per slot: table fields 11 to 15, the form's five captions and the five CO
// options.
constexpr int kRangeOptions = 5;
constexpr quint16 kSensorRecords = 758;
constexpr quint16 kSlotRanges = 1183;
constexpr quint16 kCORangeIndex = 581;

// One decade of E24 scaled to 10..100. The closing 100 lets a mantissa near the top round up to
// the next decade rather than down to 91.
constexpr double kE24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33,
                           36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91, 100};

// CO range options each CO sensor variant allows, by option index.
constexpr std::array<std::array<bool, 5>, 4> kCOVariants = {{
    {false, false, false, false, false},
    {false, false, true, true, false},
    {true, true, false, false, true},
    {true, false, false, false, false},
}};

// Tags for instruments without NamedFirstSensor. Slot 0's tag is empty, so its caption starts with
// "(".
constexpr const char* kOldSlotTags[] = {"", "CO", "X", "Y"};

// Type codes 4, 5 and 6 map to variants 1..3. Any other type is variant 0, which allows no CO
// option.
int coVariant(int typeCode) {
    return typeCode >= 4 && typeCode <= 6 ? typeCode - 3 : 0;
}

std::optional<double> number(const QString& text) {
    return ParseNumber(text);
}

// Adding 1 to both sides lets qFuzzyCompare handle 0. For example, caption "0" and value 0 compare
// as 1 against 1.
bool sameNumber(const QString& caption, double value) {
    const auto n = number(caption);
    return n && qFuzzyCompare(*n + 1, value + 1);
}

bool dateUnchanged(const SensorSlotForm& s) {
    return s.month == s.storedMonth && s.year == s.storedYear;
}

// An unchanged date writes the stored code back, so a slot with the default code 255 is not
// re-encoded from the form's month and year.
quint8 dateCodeOf(const SensorSlotForm& s) {
    return dateUnchanged(s) ? s.storedDateCode : EncodeDateCode(s.month, s.year);
}

void addSensorRecord(SettingsWriteSteps& steps, int slot, const SensorSlotForm& s) {
    const quint16 at = quint16(kSensorRecords + kSensorRecordSize * slot);
    // A serial that does not parse is written as 0. The four serial bytes go low byte first, so
    // 0x01020304 is stored as 04 03 02 01, followed by the date code and the type code.
    const quint32 serial = quint32(ParseNumber(s.serial).value_or(0));
    const QString name = QStringLiteral("SensorRecord[%1]").arg(slot);
    for (int i = 0; i < 4; ++i) {
        AddByte(steps, name, kAreaEeprom, quint16(at + i), int((serial >> (8 * i)) & 0xFF));
    }
    AddByte(steps, name, kAreaEeprom, quint16(at + 4), dateCodeOf(s));
    AddByte(steps, name, kAreaEeprom, quint16(at + 5), s.typeCode);
}

// A slot without any range to offer (no sensor fitted) keeps what it has.
bool offersRanges(const SensorSlotForm& s) {
    for (const QString& caption : s.rangeCaptions) {
        if (!caption.isEmpty()) {
            return true;
        }
    }
    return false;
}

SensorSendResult stopAt(SensorSendStop stop, int slot) {
    return {stop, slot, {}};
}

SensorSendResult written(Session& session, const SettingsWriteSteps& steps) {
    const WriteOutcome outcome = RunWriteSteps(session, steps);
    if (!outcome.ok) {
        // A failed write reports slot -1 together with the outcome. Success returns the default
        // result, with stop set to None.
        return {SensorSendStop::WriteFailed, -1, outcome};
    }
    return {};
}

std::optional<SensorSendResult> checkSlots(const GasSensorForm& form,
                                           const GasSensorLayout& layout) {
    // All serials are checked before any date, so a bad serial in a later slot is reported ahead
    // of a bad date in an earlier one. A hidden slot 3 is checked as not visible.
    for (int slot = 0; slot < layout.writtenSlots; ++slot) {
        const bool visible = slot != 3 || layout.slot3Visible;
        if (!CheckRange(form.slots[slot].serial, 0, kMaxSensorSerial, visible).ok()) {
            return stopAt(SensorSendStop::BadSerial, slot);
        }
    }
    for (int slot = 0; slot < layout.writtenSlots; ++slot) {
        const SensorSlotForm& s = form.slots[slot];
        // An unchanged date passes even when it is outside the storable span, because its stored
        // code is written back as it was.
        if (!dateUnchanged(s) && !ProductionDateStorable(s.month, s.year)) {
            return stopAt(SensorSendStop::BadDate, slot);
        }
    }
    return std::nullopt;
}

std::optional<SensorSendResult> writeRanges(Session& session, const GasSensorForm& form,
                                            const GasSensorLayout& layout) {
    // Slot 0 (O2) is skipped here; its range is carried by bit 0 of HardwareFlags.
    for (int slot = 1; slot <= 3; ++slot) {
        const SensorSlotForm& s = form.slots[slot];
        if ((slot == 3 && !layout.slot3Visible) || !offersRanges(s)) {
            continue;
        }
        // With no selection, the last option is used. The caption is parsed, rounded and
        // converted; an empty or unusable caption stops the send with BadRange.
        const int option = s.selectedRange >= 0 ? s.selectedRange : kRangeOptions - 1;
        const auto value = number(s.rangeCaptions.value(option));
        const auto record = value ? SlotRangeForValue(qRound(*value)) : std::nullopt;
        if (!record) {
            return stopAt(SensorSendStop::BadRange, slot);
        }
        SettingsWriteSteps steps;
        const quint16 at = quint16(kSlotRanges + kSlotRangeSize * (slot - 1));
        const QString name = QStringLiteral("SlotRange[%1]").arg(slot);
        AddByte(steps, name, kAreaEeprom, at, record->Code);
        // The range is stored with 0x8000 added, so range 500 is written as 0x81F4.
        AddWord(steps, name, kAreaEeprom, quint16(at + 1), record->Range + 0x8000);
        // Each slot is written separately, so a stop at slot 3 leaves slots 1 and 2 already
        // written.
        if (auto result = written(session, steps); result.stop != SensorSendStop::None) {
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace

bool ExtractBit(int number, int bit) {
    return (number >> bit) & 1;
}

QString RzSzereguE24(double ohm) {
    if (!std::isfinite(ohm) || ohm <= 0) {
        return QStringLiteral("???");
    }
    const double lg = std::log10(ohm);
    const int e = int(std::floor(lg));
    // m is the mantissa scaled into 10..100 to match kE24. For example, 4650 ohm gives e 3 and m
    // 46.5; the nearest value is 47, giving 4700.
    const double m = std::pow(10.0, 1 + (lg - e));
    double best = kE24[0];
    for (double v : kE24) {
        // The comparison is strict, so on a tie the lower E24 value is kept.
        if (std::abs(v - m) < std::abs(best - m)) {
            best = v;
        }
    }
    // Both branches give best times 10^(e-1). For example, 0.33 ohm gives e -1 and m 33, and
    // 33/100 = 0.33.
    const double result = e >= 1 ? best * std::pow(10.0, e - 1) : best / std::pow(10.0, 1 - e);
    return QString::number(result, 'g', 12);
}

QString RezystorDlaSensora(const QString& sensitivityMax, const QString& unit,
                           const QString& range) {
    const double s = number(sensitivityMax).value_or(qQNaN());
    const double r = number(range).value_or(qQNaN());
    double ohm = 0;
    const QString u = unit.trimmed().toUpper();
    if (u == QLatin1String("NA/PPM")) {
        // For example, sensitivity 50 and range 500 give 1250/50/500*10^6 = 50000, which rounds to
        // 51000.
        ohm = 1250 / std::abs(s) / r * 1000000;
    } else if (u == QLatin1String("UA/21%")) {
        // For example, sensitivity 100 and range 21 give 100*21/21*100*100000/1250/10^6*1000 =
        // 800, which rounds to 820.
        ohm = s * r / 21 * 100 * 100000 / 1250 / 1000000 * 1000;
    } else {
        return QStringLiteral("---");
    }
    const QString text = RzSzereguE24(ohm);
    return text.isEmpty() ? QStringLiteral("---") : text;
}

QString RangeResolution(double range) {
    struct Step {
        double range;
        const char* resolution;
    };
    static constexpr Step kSteps[] = {
        {20, "0.1ppm"},   {50, "0.1ppm"},    {75, "0.1ppm"},  {100, "0.1ppm"},  {200, "0.1ppm"},
        {250, "0.1ppm"},  {500, "0.1ppm"},   {800, "0.1ppm"}, {1000, "0.1ppm"}, {2000, "0.1ppm"},
        {3000, "1ppm"},   {4000, "1ppm"},    {5000, "1ppm"},  {10000, "1ppm"},  {20000, "1ppm"},
        {50000, "10ppm"}, {100000, "10ppm"},
    };
    for (const Step& step : kSteps) {
        // Only exact equality matches, so a range outside the list, such as 2500, gets an empty
        // string.
        if (step.range == range) {
            return QString::fromLatin1(step.resolution);
        }
    }
    return {};
}

SlotSensorTable LoadSlotSensorData(const SensorTable& table, const AnalyzerSettings& settings) {
    SlotSensorTable slots;
    for (int slot = 0; slot < 4; ++slot) {
        const int type = settings.SensorRecords[slot].TypeCode;
        // Slot 0 is loaded as well, although sending uses range captions only for slots 1 to 3.
        slots[slot].listName = table.field(type, 3);
        for (int n = 11; n < 11 + kRangeOptions; ++n) {
            slots[slot].rangeTexts << table.field(type, n);
        }
    }
    return slots;
}

SlotSensorTable LoadSlotSensorData(Session& session) {
    return LoadSlotSensorData(LoadSensorTable(SensorTablePath(session)), session.Settings);
}

QString SlotDisplayName(const QString& listName) {
    return listName.section('-', 0, 0);
}

QList<TypeEntry> TypeListEntries(const SensorTable& table, int slot) {
    QList<TypeEntry> entries;
    for (auto it = table.lines.begin(); it != table.lines.end(); ++it) {
        // Bit n of field 4 allows the type in slot n. For example, mask 6 lists the type for slots
        // 1 and 2.
        if (ExtractBit(SensorTableField(it.value(), 4).toInt(), slot)) {
            entries.append({it.key(), SensorTableField(it.value(), 3)});
        }
    }
    return entries;
}

std::array<bool, 5> CORangeOptionsEnabled(int variant) {
    // The variant is clamped, so anything below 0 acts as 0 and anything above 3 acts as 3.
    return kCOVariants[qBound(0, variant, 3)];
}

SlotLabels SlotLabelsFor(const SensorTable& table, int slot, int typeCode,
                         const Instrument& instrument) {
    const auto field = [&](int n) { return table.field(typeCode, n); };
    const QString tag = Has(instrument, Capability::NamedFirstSensor)
                            ? QStringLiteral("#%1").arg(slot + 1)
                            : QString(kOldSlotTags[slot]);
    return {tag + "(" + field(1) + ")",
            field(2),
            field(8),
            field(9),
            field(10),
            field(5),
            field(6),
            field(7)};
}

GasSensorLayout BuildGasSensorLayout(const SettingsInstrument& in) {
    GasSensorLayout layout;
    // The CO group and the per-slot ranges are shown alternately, depending on SlotRanges.
    layout.coGroupVisible = !Has(in.instrument, Capability::SlotRanges);
    layout.coSlotVisible = !layout.coGroupVisible;
    layout.slot3Visible = IsQB70p(in);
    layout.slot3Enabled = !IsCompact(in);
    // QB70p instruments validate and write four slot records; others write three.
    layout.writtenSlots = IsQB70p(in) ? 4 : 3;
    return layout;
}

GasSensorForm UstawDaneSensorow(const AnalyzerSettings& s, const SlotSensorTable& slots,
                                const SettingsInstrument& in) {
    GasSensorForm form;
    for (int slot = 0; slot < 4; ++slot) {
        SensorSlotForm& f = form.slots[slot];
        const SensorRecord& r = s.SensorRecords[slot];
        // The serial is shown as eight zero-padded digits, so 1234 appears as 00001234.
        f.serial = QStringLiteral("%1").arg(r.Serial, 8, 10, QLatin1Char('0'));
        f.month = f.storedMonth = r.Month;
        f.year = f.storedYear = r.Year;
        f.storedDateCode = r.DateCode;
        f.typeCode = r.TypeCode;
        f.rangeCaptions = slots[slot].rangeTexts;
        if (slot >= 1) {
            const double value = SlotRangeValue(s.SlotRange[slot]);
            for (int i = 0; i < f.rangeCaptions.size(); ++i) {
                // The last caption equal to the stored range wins. If none is equal, selectedRange
                // stays -1 and the send falls back to the last option.
                if (sameNumber(f.rangeCaptions[i], value)) {
                    f.selectedRange = i;
                }
            }
        }
    }
    // Compact instruments show slot 3 as serial 00000 with type 0.
    if (IsCompact(in)) {
        form.slots[3].serial = QStringLiteral("00000");
        form.slots[3].typeCode = 0;
    }
    // An index above 4 means no selection. For a CO variant, a selection that variant does not
    // allow is also dropped, for example index 0 under variant 1.
    form.coRange = s.CORangeIndex <= 4 ? s.CORangeIndex : -1;
    form.coRangeEnabled = CORangeOptionsEnabled(coVariant(s.SensorRecords[1].TypeCode));
    if (coVariant(s.SensorRecords[1].TypeCode) != 0 &&
        (form.coRange < 0 || !form.coRangeEnabled[form.coRange])) {
        form.coRange = -1;
    }
    // O2Range25 alone decides the O2 option, so a freshly loaded form always has one selected.
    form.slots[0].selectedRange = s.O2Range25 ? 1 : 0;
    return form;
}

bool ProductionDateStorable(int month, int year) {
    // The span is inclusive at both ends: 1/2003 and 4/2024 are storable, while 5/2024 is not.
    if (month < 1 || month > 12 || year < kFirstProductionYear) {
        return false;
    }
    return year < kLastProductionYear ||
           (year == kLastProductionYear && month <= kLastProductionMonth);
}

SensorSendResult SendGasSensors(Session& session, const GasSensorForm& form,
                                const GasSensorLayout& layout) {
    if (layout.coGroupVisible && form.coRange < 0) {
        // The missing CO selection is reported against slot 1, the CO slot, and nothing has been
        // written yet.
        return stopAt(SensorSendStop::NoCORange, 1);
    }
    SettingsWriteSteps steps;
    AddByte(steps, "CORangeIndex", kAreaEeprom, kCORangeIndex,
            form.coRange >= 0 ? form.coRange : session.Settings.CORangeIndex);
    if (auto result = written(session, steps); result.stop != SensorSendStop::None) {
        return result;
    }
    if (auto stop = checkSlots(form, layout)) {
        return *stop;
    }
    steps.clear();
    for (int slot = 0; slot < layout.writtenSlots; ++slot) {
        addSensorRecord(steps, slot, form.slots[slot]);
    }
    const int o2Range = form.slots[0].selectedRange;
    // Without an O2 selection the slot records are still written, and NoO2Range is returned after
    // that.
    if (o2Range < 0) {
        if (auto result = written(session, steps); result.stop != SensorSendStop::None) {
            return result;
        }
        return stopAt(SensorSendStop::NoO2Range, 0);
    }
    // Only bit 0 changes: option 1 (25%) sets it and option 0 clears it. For example, flags 0x12
    // with 25% become 0x13.
    const quint8 hardware = quint8((session.Settings.HardwareFlags & ~1) | (o2Range == 1));
    AddByte(steps, "HardwareFlags", kAreaHardwareFlags, 0, hardware);
    if (auto result = written(session, steps); result.stop != SensorSendStop::None) {
        return result;
    }
    // When every toxic range is written, the default result with stop None is returned.
    return writeRanges(session, form, layout).value_or(SensorSendResult{});
}
