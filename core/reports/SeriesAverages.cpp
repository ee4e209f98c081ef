/*
 * Computes one average record per triple series in the report table. BuildSeriesAverages cuts the
 * table back to its slots, then calls averageOf for each new series number found in a present
 * slot. averageOf copies the identity fields of each matching member and sums each listed
 * quantity, skipping NoValue readings. finish then divides the sums with half-to-even rounding.
 * The averages are appended after the slots and the table is padded to its fixed size.
 */
#include "reports/SeriesAverages.h"

#include <QSet>

#include "reports/ReportRecord.h"
#include "session/Session.h"

namespace {

// The averaged quantities; the CO range code is averaged beside them.
constexpr qint16 ReportRecord::*kAveraged[] = {
    &ReportRecord::CO2,          &ReportRecord::CO,          &ReportRecord::NOx,
    &ReportRecord::COmg,         &ReportRecord::NOxmg,       &ReportRecord::COrel,
    &ReportRecord::NOxrel,       &ReportRecord::Tgas,        &ReportRecord::Tamb,
    &ReportRecord::Tint,         &ReportRecord::Press,       &ReportRecord::EA,
    &ReportRecord::TI,           &ReportRecord::SL,          &ReportRecord::SCO,
    &ReportRecord::ETA,          &ReportRecord::ETA1,        &ReportRecord::Lambda,
    &ReportRecord::Flow,         &ReportRecord::V_RH,        &ReportRecord::O2,
    &ReportRecord::Soot,         &ReportRecord::COinAir,     &ReportRecord::COu,
    &ReportRecord::NOxu,         &ReportRecord::Tcomp,       &ReportRecord::V_NO,
    &ReportRecord::NOm,          &ReportRecord::NOrel,       &ReportRecord::NOu,
    &ReportRecord::XXX,          &ReportRecord::XXXm,        &ReportRecord::XXXrel,
    &ReportRecord::XXXu,         &ReportRecord::T1,          &ReportRecord::T2,
    &ReportRecord::PressAbs,     &ReportRecord::PressLo,     &ReportRecord::PressHi,
    &ReportRecord::PressCor,     &ReportRecord::LastPressLo, &ReportRecord::LastPressHi,
    &ReportRecord::LastPressCor, &ReportRecord::TD,
};
constexpr int kQuantities = sizeof(kAveraged) / sizeof(kAveraged[0]);

// Sums and counts are kept per quantity, since a member may lack one reading but have others; the
// range code is summed over every member and so is divided by members.
struct Accumulator {
    qint64 sum[kQuantities] = {};
    int count[kQuantities] = {};
    qint64 rangeSum = 0;
    int members = 0;
};

// The identity of the series comes from its members; the last one in slot order wins.
void copyIdentity(const ReportRecord& member, ReportRecord& average) {
    average.present = member.present;
    average.Analyzer = member.Analyzer;
    average.DeviceType = member.DeviceType;
    average.Operator = member.Operator;
    average.Number = member.Number;
    average.Customer = member.Customer;
    average.O2ref = member.O2ref;
    average.Draft = member.Draft;
    average.AvrTime = member.AvrTime;
    average.FuelNo = member.FuelNo;
    average.DateTime = member.DateTime;
    average.SensorNameIII = member.SensorNameIII;
    average.SensorNameXXX = member.SensorNameXXX;
    // The sensor types name the gases of the average just as they do for its members.
    average.O2Type = member.O2Type;
    average.COType = member.COType;
    average.NOType = member.NOType;
    average.SO2Type = member.SO2Type;
    // Each average record carries Series 4, whatever its members' series values.
    average.Series = 4;
}

void accumulate(const ReportRecord& member, Accumulator& acc) {
    for (int q = 0; q < kQuantities; ++q) {
        const qint16 value = member.*kAveraged[q];
        if (value != NoValue) {
            acc.sum[q] += value;
            ++acc.count[q];
        }
    }
    acc.rangeSum += member.CORangeCode;
    ++acc.members;
}

void finish(const Accumulator& acc, ReportRecord& average) {
    for (int q = 0; q < kQuantities; ++q) {
        // A quantity no member had stays NoValue; e.g. readings 10, 11 and NoValue average to
        // DivideRoundHalfEven(21, 2) = 10.
        average.*kAveraged[q] =
            acc.count[q] == 0 ? NoValue
                              : static_cast<qint16>(DivideRoundHalfEven(acc.sum[q], acc.count[q]));
    }
    // averageOf is reached only for a number taken from a present slot, so members is at least 1
    // here and the denominator is positive.
    average.CORangeCode = static_cast<quint8>(DivideRoundHalfEven(acc.rangeSum, acc.members));
}

ReportRecord averageOf(const ReportTableType& table, int number) {
    ReportRecord average;
    Accumulator acc;
    for (int j = 0; j < kReportSlots; ++j) {
        const ReportRecord& member = table[j];
        if (member.present && member.Number == number) {
            copyIdentity(member, average);
            accumulate(member, acc);
        }
    }
    finish(acc, average);
    return average;
}

}  // namespace

qint64 DivideRoundHalfEven(qint64 numerator, qint64 denominator) {
    // C++ division truncates toward zero; a negative remainder is moved into 0..denominator-1 by
    // stepping the quotient down, e.g. -41 / 2 gives quotient -21, remainder 1.
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    const qint64 twice = 2 * remainder;
    // A remainder above half rounds up; exactly half rounds up only from an odd quotient, so -41 /
    // 2 = -20.5 ends at -20 and 43 / 2 = 21.5 at 22.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
        ++quotient;
    }
    return quotient;
}

void BuildSeriesAverages(ReportTableType& table) {
    // Dropping everything past the slots removes earlier averages before they are rebuilt.
    table.resize(kReportSlots);
    // One average per slot is the most there can be, so reserving twice the slot count lets every
    // push_back below run without reallocating.
    table.reserve(2 * kReportSlots);
    QSet<int> averaged;
    for (int i = 0; i < kReportSlots; ++i) {
        const ReportRecord& r = table[i];
        // Only the first slot of each series number starts an average, so the averages follow the
        // order of each series' first slot.
        if (r.present && r.Series != 0 && !averaged.contains(r.Number)) {
            averaged.insert(r.Number);
            table.push_back(averageOf(table, r.Number));
        }
    }
    // Pads with default records up to kReportTableSize; e.g. three series fill indices 64 to 66
    // and the entries after them up to the fixed size stay default.
    table.resize(std::max<size_t>(table.size(), kReportTableSize));
}

void BuildSeriesAverages(Session& session) {
    BuildSeriesAverages(session.ReportTable);
}
