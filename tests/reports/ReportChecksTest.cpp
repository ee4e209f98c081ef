/*
 * Checks the verdicts of the three report checks, CO/CO2 ratio, stack loss and undiluted CO,
 * against their thresholds, missing inputs and the worst verdict. It also checks that a limits
 * file is read, edited and refused when malformed, keeping all defaults with one message that
 * names the file and the line. The history fixture stores reports of its own in the database for
 * the boiler history and for checking a stored report against the power of its customer's boiler.
 * Inputs are passed as stored texts, so a comma as decimal point and markers such as "---" are
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "database/ReportsDbFixture.h"
#include "records/BoilerHistory.h"
#include "records/Boilers.h"
#include "reports/LimitsFile.h"
#include "reports/ReportChecks.h"

namespace {

struct Reading {
    const char* co;
    const char* co2;
    const char* sl;
    const char* cou;
    std::optional<double> power;
};

// The check inputs are the stored texts under the keys CO, CO2, SL and COu, plus the boiler power.
CheckInputs inputsOf(const Reading& r) {
    CheckInputs in;
    in.stored = {{"CO", r.co}, {"CO2", r.co2}, {"SL", r.sl}, {"COu", r.cou}};
    in.boilerPowerKw = r.power;
    return in;
}

QStringList verdicts(const QList<CheckResult>& results) {
    QStringList names;
    for (const CheckResult& r : results) {
        names.append(VerdictName(r.verdict));
    }
    return names;
}

struct EdgeCase {
    Reading reading;
    QStringList expected;  // co_co2_ratio, stack_loss, co_undiluted
};

}  // namespace

// Each threshold is met exactly once and passed once; the CO undiluted limit
// is 100 ppm here because the shipped file leaves it unset.
TEST(ReportChecks, ThresholdEdges) {
    CheckLimits limits;
    limits.coUndiluted = 100;
    const EdgeCase cases[] = {
        {{"399", "10.0", "11", "100", 25}, {"pass", "pass", "pass"}},
        {{"400", "10.0", "11.1", "100.1", 25}, {"advise", "fail", "fail"}},
        {{"799", "10,0", "10", "5", 25.5}, {"advise", "pass", "pass"}},
        {{"800", "10,0", "10.1", "5", 25.5}, {"fail", "fail", "pass"}},
        {{"40", "1", "10", "5", 50}, {"advise", "pass", "pass"}},
        {{"80", "1", "10.1", "5", 50}, {"fail", "fail", "pass"}},
        {{"0", "9", "9", "5", 50.5}, {"pass", "pass", "pass"}},
        {{"0", "9", "9.1", "5", 50.5}, {"pass", "fail", "pass"}},
        {{"0", "9", "11", "5", 4}, {"pass", "pass", "pass"}},
        {{"0", "9", "1", "5", 3.9}, {"pass", "n/a", "pass"}},
    };
    for (const EdgeCase& c : cases) {
        EXPECT_EQ(verdicts(RunChecks(limits, inputsOf(c.reading))), c.expected)
            << c.reading.co << " " << c.reading.co2 << " " << c.reading.sl << " "
            << c.reading.power.value_or(-1);
    }
}

TEST(ReportChecks, MissingInputsAreNeverPass) {
    const CheckLimits limits;  // CO undiluted has no limit until one is set
    const Reading readings[] = {
        {"---", "10", "---", "5", std::nullopt},
        {"50", "", "8", "---", std::nullopt},
        {"50", "0", "abc", "5", 20},
    };
    for (const Reading& r : readings) {
        const QList<CheckResult> results = RunChecks(limits, inputsOf(r));
        EXPECT_EQ(verdicts(results), QStringList({"n/a", "n/a", "n/a"})) << r.co << r.co2 << r.sl;
        EXPECT_EQ(WorstVerdict(results), Verdict::NotApplicable);
    }
    const auto withoutPower = RunChecks(limits, inputsOf({"1", "10", "8", "5", std::nullopt}));
    // Without a power the stack loss value is still read, but it gets no limit.
    EXPECT_EQ(withoutPower[1].value, 8.0);
    EXPECT_FALSE(withoutPower[1].limit.has_value());
}

TEST(ReportChecks, WorstVerdictOutranksPassAndNotApplicable) {
    CheckLimits limits;
    const auto results = RunChecks(limits, inputsOf({"400", "10", "12", "---", 20}));
    EXPECT_EQ(verdicts(results), QStringList({"advise", "fail", "n/a"}));
    // Fail outranks advise, pass and n/a.
    EXPECT_EQ(WorstVerdict(results), Verdict::Fail);
    EXPECT_EQ(WorstVerdict(RunChecks(limits, inputsOf({"400", "10", "---", "---", 20}))),
              Verdict::Advise);
}

struct LimitsFileFixture : ::testing::Test {
    TestSession t;
    QString path() { return t->DataFolder + "/limits.ini"; }
    void SetUp() override {
        // The message text shows the file path and the offending line, separated by "|".
        t->Texts.set("TxtCheck_001", "<%1|%2>");
        t->TitleText = "Portable";
    }
};

TEST_F(LimitsFileFixture, TheShippedFileHoldsTheDefaults) {
    WriteFile(path(), ReadFile(BIN_DIR "/limits.ini"));
    QString problem;
    const CheckLimits read = ParseLimits(ReadFile(path()), &problem);
    EXPECT_EQ(problem, "");
    const CheckLimits defaults;
    EXPECT_EQ(read.coCo2Advise, defaults.coCo2Advise);
    EXPECT_EQ(read.coCo2Fail, defaults.coCo2Fail);
    // 3.0 is below the lowest band, so there the defaults give no limit, and the file has to match
    // that as well.
    for (double power : {4.0, 25.0, 25.1, 50.0, 50.1, 3.0}) {
        EXPECT_EQ(read.stackLossFor(power), defaults.stackLossFor(power)) << power;
    }
    EXPECT_FALSE(read.coUndiluted.has_value());
}

TEST_F(LimitsFileFixture, AnEditedFileChangesTheVerdicts) {
    // Section names match whatever their case. Only the keys written here change: one band from 0
    // to 100 kW with 7.5, and an undiluted CO limit of 200.
    WriteFile(path(),
              "[CO_CO2_RATIO]\nadvise=0.002\n[stack_loss]\nband1 = 0-100: 7.5\n"
              "[co_undiluted]\nlimit = 200\n");
    const CheckLimits limits = LoadLimits(*t);
    EXPECT_TRUE(t.ui.messages.isEmpty());
    // 200 / 100000 = 0.002 reaches the new advise limit, 7.6 is over 7.5, and a COu of 200 reaches
    // its limit of 200 and passes.
    const auto results = RunChecks(limits, inputsOf({"200", "10", "7.6", "200", 80}));
    EXPECT_EQ(verdicts(results), QStringList({"advise", "fail", "pass"}));
    EXPECT_EQ(results[1].limit, 7.5);
    EXPECT_EQ(limits.coCo2Fail, 0.008);  // an absent key keeps its default
}

TEST_F(LimitsFileFixture, AMalformedFileIsNamedAndTheDefaultsKept) {
    const struct {
        const char* contents;
        const char* where;
    } cases[] = {
        {"[co_co2_ratio]\nadvise=0.001\nfail = lots\n", "[co_co2_ratio] fail = lots"},
        {"[co_co2_ratio]\nadvise=0.01\nfail=0.005\n", "[co_co2_ratio] advise > fail"},
        {"[stack_loss]\nband1 = 4-25: 11\nband2 = 25 to 50: 10\n",
         "[stack_loss] band2 = 25 to 50: 10"},
        {"[stack_loss]\nband1 = 50-25: 11\n", "[stack_loss] band1 = 50-25: 11"},
        {"[co_undiluted]\nlimit = -5\n", "[co_undiluted] limit = -5"},
        // Read as numbers, yet no value fails against them: every report would pass.
        {"[co_co2_ratio]\nfail = nan\n", "[co_co2_ratio] fail = nan"},
        {"[co_co2_ratio]\nadvise = NaN\nfail = NaN\n", "[co_co2_ratio] advise = NaN"},
        {"[co_undiluted]\nlimit = inf\n", "[co_undiluted] limit = inf"},
    };
    for (const auto& c : cases) {
        t.ui.clear();
        WriteFile(path(), c.contents);
        const CheckLimits limits = LoadLimits(*t);
        ASSERT_EQ(t.ui.messages.size(), 1) << c.contents;
        EXPECT_EQ(t.ui.messages[0].text, "<" + path() + "|" + c.where + ">");
        // Each case leaves the defaults in place: advise 0.004, 11 at 25 kW and no undiluted CO
        // limit.
        EXPECT_EQ(limits.coCo2Advise, 0.004);
        EXPECT_EQ(limits.stackLossFor(25), 11);
        EXPECT_FALSE(limits.coUndiluted.has_value());
    }
}

// Stored reports of two customers; customer 7's boiler has 24 kW.
struct HistoryFixture : ReportsDbFixture {
    void store(int number, int series, const char* date, const char* time, int customer,
               const char* sl, const char* co = "50") {
        ReportsDb connection(s());
        ASSERT_TRUE(connection.isOpen());
        QSqlQuery q(connection.db());
        ASSERT_TRUE(
            q.prepare("INSERT INTO Reports ([Number], [1-2-3], [Date], [Time], "
                      "[Customer], [SL], [ETA], [O2], [CO], [CO2], [COu]) "
                      "VALUES (?, ?, ?, ?, ?, ?, '90', '5,5', ?, '10', '---')"));
        for (const QVariant& v : QVariantList{number, series, date, time, customer, sl, co}) {
            q.addBindValue(v);
        }
        ASSERT_TRUE(q.exec());
    }
    qint64 lastKey() {
        ReportsDb connection(s());
        QSqlQuery q(connection.db());
        // Gives the key of the newest report, or 0 if the query fails.
        return q.exec("SELECT MAX([#]) FROM Reports") && q.next() ? q.value(0).toLongLong() : 0;
    }
    void boiler(int customerNo, const char* power) {
        ReportsDb db(s());
        CustomerRow row;
        // values[0] holds the customer number and values[10] the boiler power.
        row.values[0] = QString::number(customerNo);
        row.values[10] = power;
        ASSERT_EQ(SaveCustomer(db.db(), row), "");
    }
};

TEST_F(HistoryFixture, DateOrderWithEachSeriesOnce) {
    store(3, 0, "2025-01-10", "09:00:00", 7, "8");
    store(1, 1, "2023-05-02", "10:00:00", 7, "20");
    store(1, 2, "2023-05-02", "10:01:00", 7, "21");
    // Series 1, 2 and 4 of report 1 come out as one row, with the date and time and the SL 20,5 of
    // the row whose series code is 4.
    store(1, 4, "2023-05-02", "10:00:00", 7, "20,5");
    store(2, 0, "2023-05-02", "08:30:00", 7, "---");
    // The report of customer 8 is left out.
    store(4, 0, "2024-02-01", "11:00:00", 8, "9");
    bool ok = false;
    const QList<HistoryRow> rows = ReadBoilerHistory(s(), 7, &ok);
    ASSERT_TRUE(ok);
    QStringList seen;
    for (const HistoryRow& r : rows) {
        seen.append(QStringLiteral("%1 %2 #%3").arg(r.date, r.time).arg(r.number));
    }
    EXPECT_EQ(seen, QStringList({"2023-05-02 08:30:00 #2", "2023-05-02 10:00:00 #1",
                                 "2025-01-10 09:00:00 #3"}));
    // The stack loss "---" gives no value.
    EXPECT_FALSE(rows[0].values[0].has_value());
    EXPECT_EQ(rows[1].values[0], 20.5);
    // The O2 "5,5" reads as 5.5.
    EXPECT_EQ(rows[1].values[2], 5.5);
}

TEST_F(HistoryFixture, AStoredReportIsCheckedAgainstItsCustomersBoiler) {
    // The power is read from "24 kW", which puts it into the band with limit 11; customer 9 has a
    // boiler without a power.
    boiler(7, "24 kW");
    boiler(9, "");
    store(1, 0, "2024-01-01", "10:00:00", 7, "11.5", "900");
    const qint64 withBoiler = lastKey();
    store(2, 0, "2024-01-01", "10:00:00", 9, "11.5");
    const qint64 noPower = lastKey();
    store(3, 0, "2024-01-01", "10:00:00", 12, "11.5");
    const qint64 noBoiler = lastKey();
    const CheckLimits limits;
    const auto checked = CheckStoredReport(s(), withBoiler, limits);
    ASSERT_TRUE(checked.has_value());
    // 900 / 100000 = 0.009 fails, SL 11.5 is over 11, and COu "---" is n/a.
    EXPECT_EQ(verdicts(*checked), QStringList({"fail", "fail", "n/a"}));
    EXPECT_EQ((*checked)[1].limit, 11.0);
    // Without a power, whether it is missing from the boiler or there is no boiler at all, stack
    // loss is n/a; a CO of 50 gives 0.0005 and passes.
    for (qint64 key : {noPower, noBoiler}) {
        EXPECT_EQ(verdicts(*CheckStoredReport(s(), key, limits)),
                  QStringList({"pass", "n/a", "n/a"}));
    }
    // A key with no report gives no result at all.
    EXPECT_FALSE(CheckStoredReport(s(), noBoiler + 1, limits).has_value());
}
