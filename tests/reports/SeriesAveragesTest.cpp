/*
 * Tests BuildSeriesAverages, which groups the present reports of the 64 slots by Number once a
 * group holds a series member. It appends one average record per series after slot 63, in the
 * order the series first appear. Each field is averaged with DivideRoundHalfEven, skipping members
 * whose value is NoValue. Each test checks the rows from slot 64 on and the table size afterwards.
 */
#include <gtest/gtest.h>

#include "reports/SeriesAverages.h"

namespace {

ReportRecord report(int number, int series, qint16 o2 = 2000, qint16 co = 100) {
    ReportRecord r;
    r.present = true;
    r.Number = number;
    r.Series = static_cast<quint8>(series);
    r.O2 = o2;
    r.CO = co;
    return r;
}

// Slots 0-63 holding the given reports from slot 0 on.
ReportTableType slots(std::initializer_list<ReportRecord> reports) {
    ReportTableType table(kReportTableSize);
    int i = 0;
    for (const ReportRecord& r : reports) {
        table[i++] = r;
    }
    return table;
}

std::vector<int> averagedNumbers(const ReportTableType& table) {
    std::vector<int> numbers;
    // Averages start at kReportSlots, so only the rows from there on are collected.
    for (size_t i = kReportSlots; i < table.size(); ++i) {
        if (table[i].present) {
            numbers.push_back(table[i].Number);
        }
    }
    return numbers;
}

}  // namespace

// Exact halves go to the even neighbour on both sides of zero: 41/2 gives 20, 43/2 gives 22 and
// -41/2 gives -20. Other fractions round to the nearest value, so -7/3 gives -2.
TEST(SeriesAverages, DivisionRoundsHalfToEven) {
    const struct {
        qint64 numerator;
        qint64 denominator;
        qint64 expected;
    } cases[] = {{41, 2, 20},   {43, 2, 22}, {6004, 3, 2001}, {6005, 3, 2002}, {-41, 2, -20},
                 {-43, 2, -22}, {-7, 3, -2}, {125, 10, 12},   {135, 10, 14},   {0, 5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DivideRoundHalfEven(c.numerator, c.denominator), c.expected)
            << c.numerator << "/" << c.denominator;
    }
}

TEST(SeriesAverages, AveragesSkipMissingValuesAndRoundHalfToEven) {
    ReportTableType table =
        slots({report(12, 1, 2000, NoValue), report(12, 2, 2001, 100), report(12, 3, 2003, 103)});
    table[0].CORangeCode = 1;
    table[1].CORangeCode = 2;
    table[2].CORangeCode = 2;
    table[2].Customer = 77;
    table[2].TD = 450;
    BuildSeriesAverages(table);
    const ReportRecord& a = table[64];
    ASSERT_TRUE(a.present);
    EXPECT_EQ(a.Series, 4);
    // O2 is 6004/3, about 2001.33, which gives 2001. CO skips the NoValue member, so (100+103)/2
    // is 101.5.
    EXPECT_EQ(a.O2, 2001);
    EXPECT_EQ(a.CO, 102);       // 101.5 to the even neighbour
    EXPECT_EQ(a.NOx, NoValue);  // no member has it
    EXPECT_EQ(a.Soot, NoValue);
    EXPECT_EQ(a.CORangeCode, 2);  // 1.67
    EXPECT_EQ(a.Customer, 77);    // identity of the last member
    EXPECT_EQ(a.TD, 450);         // the dew point of the members, not another quantity
    EXPECT_TRUE(a.Hex.isEmpty());
}

// A lone single report gets no average, but a single report sharing its Number with a series joins
// it: (100+200+300)/3 is 200. Series 9 appears before series 4, so its average, (10+20)/2 = 15,
// comes first.
TEST(SeriesAverages, WhichReportsMakeAndJoinAnAverage) {
    const struct {
        const char* name;
        ReportTableType table;
        std::vector<int> averaged;
        int o2OfFirstAverage;
    } cases[] = {
        {"single alone", slots({report(5, 0)}), {}, 0},
        {"series 999", slots({report(999, 1, 100), report(999, 2, 300)}), {999}, 200},
        {"single joins its series",
         slots({report(7, 0, 100), report(7, 1, 200), report(7, 2, 300)}),
         {7},
         200},
        {"order of first members",
         slots({report(3, 0), report(9, 2, 10), report(4, 1), report(9, 3, 20), report(4, 2)}),
         {9, 4},
         15},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        BuildSeriesAverages(c.table);
        EXPECT_EQ(averagedNumbers(c.table), c.averaged);
        EXPECT_EQ(c.table.size(), size_t(kReportTableSize));
        if (!c.averaged.empty()) {
            EXPECT_EQ(c.table[64].O2, c.o2OfFirstAverage);
        }
    }
}

// The 64 members form 32 series, so the table grows to 96 rows. Series k holds O2 values 2k and
// 2k+1, and its average is (4k+1)/2; for k = 1, 2.5 rounds to 2.
TEST(SeriesAverages, EverySeriesGetsItsAverageBeyondTwentyTwo) {
    ReportTableType table(kReportTableSize);
    for (int i = 0; i < kReportSlots; ++i) {
        table[i] = report(100 + i / 2, 1 + i % 2, static_cast<qint16>(i));
    }
    BuildSeriesAverages(table);
    ASSERT_EQ(table.size(), size_t(kReportSlots + 32));
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(table[64 + k].Number, 100 + k);
        EXPECT_EQ(table[64 + k].O2, DivideRoundHalfEven(4 * k + 1, 2));
    }

    // Averages of an earlier, larger download do not survive.
    table = slots({report(1, 1)});
    // A stale present row at slot 100, beyond the standard size, is dropped along with the other
    // extra rows.
    table.resize(120);
    table[100].present = true;
    BuildSeriesAverages(table);
    EXPECT_EQ(averagedNumbers(table), std::vector<int>{1});
    EXPECT_EQ(table.size(), size_t(kReportTableSize));
}
