/*
 * Tests how reports are turned into column values and how they are stored in, read from and
 * deleted from the reports database. FormatujPoleBazy and ReportRowValues turn a ReportRecord into
 * display strings by column name, with scales chosen by range code and firmware. The fixture tests
 * download records into the shared report table, call StoreDownloadedReports, then query or alter
 * the file. They check duplicate detection by report identity, storing all or nothing, exact
 * matching of texts with quotes and wildcards, listing by given columns, and upgrading of older
 * table layouts on opening.
 */
#include <QFileInfo>
#include <QSqlRecord>

#include "database/ReportsDbFixture.h"
#include "reports/ReportColumns.h"
#include "reports/ReportStore.h"

namespace {

using ReportStore = ReportsDbFixture;

QString valueIn(const ColumnValues& values, const char* column) {
    for (const auto& [name, value] : values) {
        if (name == QLatin1String(column)) {
            return value.toString();
        }
    }
    return QStringLiteral("<none>");
}

}  // namespace

TEST(FormatujPoleBazy, DivisorsAndSeparator) {
    const struct {
        int value;
        double divisor;
        const char* separator;
        const char* expected;
    } cases[] = {
        {2090, 100, ".", "20.90"}, {-25, 100, ".", "-0.25"},  {123, 0.1, ".", "1230"},
        {5, 1000, ".", "0.005"},   {-5, 10, ".", "-0.5"},     {0, 10, ".", "0.0"},
        {NoValue, 10, ".", "---"}, {NoValue, 0, ".", "---"},  {7, 0, ".", "7"},
        {125, 1, ".", "125"},      {2090, 100, ",", "20,90"}, {32767, 0.1, ",", "327670"},
    };
    // The value is divided by the divisor and shown with as many decimals as the divisor has
    // zeros: 2090/100 is 20.90 and 5/1000 is 0.005. A divisor below 1 multiplies, so 123 with 0.1
    // is 1230; a divisor of 0 shows the raw value, and NoValue shows "---" whatever the divisor.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatujPoleBazy(static_cast<qint16>(c.value), c.divisor, c.separator),
                  c.expected)
            << c.value << " / " << c.divisor;
    }
}

// The range code sets the scale of CO and of CO in air separately. Code 0 divides both by 10 (123
// gives 12.3), code 2 multiplies both by 10, and code 3 multiplies CO by 10 but divides CO in air
// by 1000.
TEST(ReportRow, COAndAmbientCOFollowTheRangeCode) {
    const struct {
        int code;
        const char* co;
        const char* coInAir;
    } cases[] = {{0, "12.3", "0.5"}, {1, "123", "5"},  {2, "1230", "50"}, {3, "1230", "0.005"},
                 {4, "123", "5"},    {5, "123", "50"}, {7, "123", "50"}};
    for (const auto& c : cases) {
        ReportTableType table(1, ReportsDbFixture::report(1, 0));
        table[0].CORangeCode = static_cast<quint8>(c.code);
        table[0].CO = 123;
        table[0].COinAir = 5;
        const ColumnValues row = ReportRowValues(table, 0, {{.firmware = "6.0.1"}, "."});
        EXPECT_EQ(valueIn(row, "CO"), c.co) << c.code;
        EXPECT_EQ(valueIn(row, "CO in Air"), c.coInAir) << c.code;
    }
}

// The row carries every catalogue column in catalogue order, except the key "#" and "Comment".
TEST(ReportRow, ColumnsFollowTheCatalogueWithoutKeyAndComment) {
    ReportTableType table(1, ReportsDbFixture::report(1, 0));
    table[0].Hex = QString(128, '1') + QString(128, '2');
    const ColumnValues row = ReportRowValues(table, 0, {{.firmware = "6.0.1"}, "."});
    QStringList names;
    for (const auto& entry : row) {
        names.append(entry.first);
    }
    QStringList catalogue;
    for (const ReportColumnDef& column : BuildReportColumns()) {
        catalogue.append(column.Name);
    }
    catalogue.removeAll("#");
    catalogue.removeAll("Comment");
    EXPECT_EQ(names, catalogue);
    EXPECT_EQ(valueIn(row, "PressAbs"), "-32768");  // whole numbers keep the missing value
    EXPECT_EQ(valueIn(row, "T1"), "---");
    // A 256-character Hex value is split into two columns of 128 characters each.
    EXPECT_EQ(valueIn(row, "Hex"), QString(128, '1'));
    EXPECT_EQ(valueIn(row, "Hex2"), QString(128, '2'));
    EXPECT_EQ(valueIn(row, "Date"), "2024-03-14");
    EXPECT_EQ(valueIn(row, "Time"), "10:00");
    EXPECT_EQ(valueIn(row, "Device"), "QB70 plus");
}

// Series 8 has members in slots 0 and 1, and report 9 is single; BuildSeriesAverages puts the
// average of series 8 at slot 64. From 5.9.0 each row of a series shows the soot of its first
// member, and 2 and 3 average to 2.5 without the 255. Firmware 5.8.9 shows the row's own LastSoot,
// 31 divided by 10.
TEST(ReportRow, NewerFirmwareGivesASeriesTheSootOfItsFirstReport) {
    ReportTableType table(kReportTableSize);
    table[0] = ReportsDbFixture::report(8, 1);
    table[1] = ReportsDbFixture::report(8, 2);
    table[2] = ReportsDbFixture::report(9, 0);
    std::tie(table[0].LastSoot1, table[0].LastSoot2, table[0].LastSoot3) = std::tuple(2, 255, 3);
    std::tie(table[1].LastSoot1, table[1].LastSoot2, table[1].LastSoot3) = std::tuple(1, 1, 1);
    table[1].LastSoot = 31;
    std::tie(table[2].LastSoot1, table[2].LastSoot2, table[2].LastSoot3) =
        std::tuple(255, 255, 255);
    BuildSeriesAverages(table);
    const struct {
        const char* firmware;
        const char* separator;
        int index;
        QStringList soot;  // LastSoot, LastSoot1-3
    } cases[] = {
        {"5.9.0", ".", 1, {"2.5", "2", "255", "3"}},
        {"5.9.0", ",", 64, {"2,5", "2", "255", "3"}},
        {"5.9.0", ".", 2, {"255", "255", "255", "255"}},
        {"5.8.9", ".", 1, {"3.1", "1", "1", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " index " + std::to_string(c.index));
        const ColumnValues row =
            ReportRowValues(table, c.index, {{.firmware = c.firmware}, c.separator});
        EXPECT_EQ(QStringList({valueIn(row, "LastSoot"), valueIn(row, "LastSoot1"),
                               valueIn(row, "LastSoot2"), valueIn(row, "LastSoot3")}),
                  c.soot);
    }
}

// Report 1 appears twice, a minute apart, and both copies are kept; series 2 adds an average, so
// five records become six rows.
TEST_F(ReportStore, ASecondDownloadOfTheSameMemoryStoresNothing) {
    download({report(1, 0, 5), report(1, 0, 6), report(2, 1), report(2, 2), report(2, 3)});
    EXPECT_EQ(CountPresentReports(t->ReportTable), 6);
    EXPECT_FALSE(QFileInfo::exists(t->ConnectionString));
    const StoreResult first = StoreDownloadedReports(s());
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.stored, 6);  // two reports a minute apart are two reports
    EXPECT_EQ(column("1-2-3"), QStringList({"0", "0", "1", "2", "3", "4"}));
    EXPECT_EQ(column("Comment"), QStringList(6, QString()));

    // Storing the same memory again finds each row already present by its identity and adds none.
    // Changing only the analyzer makes slot 0 a new report.
    const StoreResult second = StoreDownloadedReports(s());
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.stored, 0);
    EXPECT_EQ(CountReports(s()), 6);
    EXPECT_FALSE(DodajRaportDoBazy(s(), 0));
    t->ReportTable[0].Analyzer = "40009999";
    EXPECT_TRUE(DodajRaportDoBazy(s(), 0));
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST_F(ReportStore, AFailurePartWayStoresNothingOfTheDownload) {
    t->Texts.set("TxtRap_045", "Not stored");
    // The trigger refuses the third insert, and the whole download is rolled back, so even reports
    // 1 and 2 are absent. One critical message gives the file and the database error.
    sql(
        {"CREATE TRIGGER refuse BEFORE INSERT ON Reports WHEN NEW.[Number] = 3 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    download({report(1, 0), report(2, 0), report(3, 0), report(4, 0)});
    EXPECT_FALSE(StoreDownloadedReports(s()).ok);
    EXPECT_EQ(CountReports(s()), 0);
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "Not stored\n" + t->ConnectionString + ": refused");
    EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Critical);
}

TEST_F(ReportStore, TheDuplicateTestUsesAnIndexEvenOnAnOlderFile) {
    // Storing recreates the identity index on a file that lacks it. The plan of a lookup by
    // Number, Analyzer, series, Date and Time then uses that index.
    sql({"DROP INDEX [Report identity]"});
    download({report(1, 0)});
    ASSERT_TRUE(StoreDownloadedReports(s()).ok);
    ReportsDb connection(s());
    QSqlQuery plan(connection.db());
    ASSERT_TRUE(
        plan.exec("EXPLAIN QUERY PLAN SELECT 1 FROM Reports WHERE [Number]=1 AND "
                  "[Analyzer]='a' AND [1-2-3]=0 AND [Date]='d' AND [Time]='t'"));
    ASSERT_TRUE(plan.next());
    EXPECT_TRUE(plan.value("detail").toString().contains("Report identity"))
        << plan.value("detail").toString().toStdString();
}

TEST_F(ReportStore, StatementsBindOutsideTextAndMatchTheAnalyzerExactly) {
    ReportRecord wildcard = report(5, 1);
    // "%" and "_" are LIKE wildcards, and the quotes would end an SQL string literal, so these
    // analyzers show that values are bound and compared exactly; "AB_12345" below finds nothing.
    wildcard.Analyzer = "AB%12345";
    ReportRecord other = report(5, 1);
    other.Analyzer = "AB112345";
    ReportRecord quoted = report(6, 0);
    quoted.Analyzer = "O'B\"1234";
    for (const ReportRecord& r : {wildcard, other, quoted}) {
        download({r});
        ASSERT_TRUE(StoreDownloadedReports(s()).ok);
    }
    // Keys 1 and 2: member and average of AB%, 3 and 4 those of AB1, 5 the single.
    const QString comment = "It's \"fine\"; DROP TABLE Reports; --";
    EXPECT_TRUE(UpdateReportComment(s(), 5, comment));
    EXPECT_EQ(column("Comment"), QStringList({"", "", "", "", comment}));
    EXPECT_EQ(SelectPrintedReport(s(), 6, 0, "O'B\"1234").rows.size(), 1);
    EXPECT_EQ(SelectPrintedReport(s(), 5, 0, "AB_12345").rows.size(), 0);
    EXPECT_EQ(SelectReportDevice(s(), 5), "QB70 plus");
    EXPECT_EQ(SelectSeriesReport(s(), 5, 4).rows.size(), 2);

    // Deleting the series of key 2 removes the "AB%" member and its average, which are keys 1 and
    // 2.
    EXPECT_TRUE(DeleteSeriesOfReport(s(), 2));
    EXPECT_EQ(column("Analyzer"), QStringList({"AB112345", "AB112345", "O'B\"1234"}));
    EXPECT_TRUE(DeleteSeries(s(), 6, "O'B\"1234"));
    EXPECT_TRUE(DeleteReport(s(), 3));
    EXPECT_EQ(column("#"), QStringList({"4"}));
}

TEST_F(ReportStore, BrowserListTakesItsColumnsAndOrder) {
    download({report(3, 0), report(1, 0), report(2, 0)});
    StoreDownloadedReports(s());
    // Rows come back with the given columns and ordered by Number, here descending. Report 3 comes
    // first, and report 1, stored second with key 2, comes last.
    const ReportRows rows = SelectReportList(s(), {"#", "Number", "Fuel No"}, "Number", false);
    ASSERT_TRUE(rows.ok);
    EXPECT_EQ(rows.columns, QStringList({"#", "Number", "Fuel No"}));
    EXPECT_EQ(rows.value(0, "Number").toInt(), 3);
    EXPECT_EQ(rows.value(2, "#").toInt(), 2);
    EXPECT_FALSE(SelectReportList(s(), {"No such column"}).ok);
}

TEST_F(ReportStore, OpeningRenamesOldColumnsAndAddsTheMissingOnes) {
    t->Texts.set("TxtMsg_069", "Upgrade");
    // The file is made with the old layout, where V_NO and V_RH are named NO and %RH. Opening
    // renames those columns, keeps their values and adds the missing ones.
    ASSERT_EQ(RunSqlOnFile(t->ConnectionString,
                           {"CREATE TABLE Reports ([#] INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "[Number] LONG, [1-2-3] INTEGER, [Date] DATETIME, [Time] DATETIME, "
                            "[Analyzer] TEXT(10), [NO] TEXT(10), [%RH] TEXT(10))",
                            "INSERT INTO Reports ([Number], [NO], [%RH]) VALUES (7, '12.0', "
                            "'45.5')"}),
              "");
    EXPECT_EQ(column("V_NO"), QStringList({"12.0"}));
    // The probe of the old layout is no error to show: only what is done.
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "Upgrade");
    EXPECT_EQ(column("V_RH"), QStringList({"45.5"}));
    EXPECT_EQ(t.ui.messages.size(), 1);  // once: the next opening finds it current
    ReportsDb connection(s());
    EXPECT_EQ(TableColumns(connection.db(), "Reports").size(), kReportColumnCount);
    download({report(1, 0)});
    EXPECT_EQ(StoreDownloadedReports(s()).stored, 1);
    // The old row has no O2 value, while the new report stores 4.25.
    EXPECT_EQ(column("O2"), QStringList({"", "4.25"}));
}

TEST_F(ReportStore, AFileWithoutALaterColumnIsUpgradedToo) {
    // With TD dropped, the file has neither old column but lacks a later one. Opening adds TD back
    // with one upgrade message, and a second opening adds no message.
    sql({"ALTER TABLE Reports DROP COLUMN [TD]"});
    {
        ReportsDb connection(s());
        EXPECT_TRUE(TableColumns(connection.db(), "Reports").contains("TD"));
    }
    // Neither old column is there, which is no error to show: only the upgrade is told.
    EXPECT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(CountReports(s()), 0);
    EXPECT_EQ(t.ui.messages.size(), 1);
}
