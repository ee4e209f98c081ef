#include <QJsonArray>
#include <QSqlQuery>

#include "TestSupport.h"
#include "database/DatabaseStatus.h"
#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "database/ReportsDbFixture.h"
#include "printing/PreviewData.h"
#include "records/BoilerHistory.h"
#include "records/Boilers.h"
#include "records/CompanySync.h"
#include "records/FuelStore.h"
#include "reports/LimitsFile.h"
#include "reports/ReportBrowserModel.h"
#include "reports/ReportChecks.h"
#include "reports/ReportColumns.h"
#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "reports/SeriesAverages.h"
#include "session/Session.h"
#include "support/PostgresTest.h"

namespace {

// The program's own routines on a company database, as the windows use them.
struct PostgresFeatures : PostgresTest {
    TestSession t;

    void SetUp() override {
        PostgresTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        t->ConnectionString = t->DataFolder + "/qb70.db";
        t->Lang.strSepDecimental = ".";
        t->instrument.firmware = "6.0.1";
        t->Database = url();
        const DatabaseInit init = InitDatabase(*t);
        ASSERT_TRUE(init.ok) << qPrintable(init.error);
    }

    static ReportRecord stored(int number, int series, int customer) {
        ReportRecord r = TestReport(number, series, series);
        r.Customer = customer;
        return r;
    }
    StoreResult download(std::initializer_list<ReportRecord> reports) {
        PutInReportTable(*t, reports);
        return StoreDownloadedReports(*t);
    }
};

}  // namespace

TEST_F(PostgresFeatures, ReportsAreStoredListedCommentedAndDeleted) {
    const StoreResult first =
        download({stored(1, 0, 7), stored(2, 1, 7), stored(2, 2, 7), stored(2, 3, 7)});
    ASSERT_TRUE(first.ok) << (t.ui.messages.isEmpty() ? ""
                                                      : t.ui.messages.last().text.toStdString());
    EXPECT_EQ(first.stored, 5);  // with the average of the series
    EXPECT_EQ(download({stored(1, 0, 7)}).stored, 0);
    EXPECT_EQ(CountReports(*t), 5);

    ReportBrowserModel model(*t);
    ASSERT_TRUE(model.reload(BuildReportColumns(), {}));
    EXPECT_EQ(model.rowCount(), 2);  // the single report and the series' average
    EXPECT_EQ(CountListedReports(*t, {true, false, Verdict::NotApplicable}), 5);

    const qint64 key = SelectReportList(*t, {"#"}).rows.first().first().toLongLong();
    ASSERT_TRUE(UpdateReportComment(*t, key, "Burner cleaned"));
    EXPECT_EQ(SelectReportByKey(*t, key).value(0, "Comment"), "Burner cleaned");
    EXPECT_EQ(ZbierzDane(*t, key).comment, "Burner cleaned");
    ASSERT_TRUE(DeleteSeries(*t, 2, "40001234"));
    EXPECT_EQ(CountReports(*t), 1);
}

TEST_F(PostgresFeatures, TheBrowserCountsTheRowsItListsInEveryMode) {
    ASSERT_TRUE(StoreSeriesForListing(*t));
    for (const ListedCount& c : kListedCounts) {
        EXPECT_EQ(CountListedReports(*t, {c.partial, c.incomplete, Verdict::NotApplicable}),
                  c.listed)
            << c.partial << c.incomplete;
    }
}

TEST_F(PostgresFeatures, ACustomerChangedMeanwhileIsNotOverwritten) {
    ReportsDb db(*t);
    ASSERT_TRUE(db.isOpen()) << qPrintable(db.error());
    CustomerRow row;
    row.values[0] = "7";
    row.values[1] = "Boiler house";
    row.values[10] = "24 kW";
    ASSERT_EQ(SaveCustomer(db.db(), row), "");
    ASSERT_NE(row.rowId, 0);
    EXPECT_EQ(FindCustomer(db.db(), 7)->values[1], "Boiler house");
    EXPECT_EQ(BoilerPower(*t, 7), 24.0);

    const CustomerRow opened = row;
    CustomerRow theirs = row;
    theirs.values[4] = "555 0100";
    ASSERT_EQ(SaveCustomer(db.db(), theirs), "");
    CustomerRow mine = opened;
    mine.values[1] = "Renamed";
    bool changedMeanwhile = false;
    ASSERT_EQ(SaveCustomerIfUnchanged(db.db(), mine, opened, &changedMeanwhile), "");
    EXPECT_TRUE(changedMeanwhile);
    EXPECT_EQ(ReadCustomerRow(db.db(), row.rowId)->values, theirs.values);

    ASSERT_EQ(SaveCustomerIfUnchanged(db.db(), mine, theirs, &changedMeanwhile), "");
    EXPECT_FALSE(changedMeanwhile);
    EXPECT_EQ(ReadCustomerRow(db.db(), row.rowId)->values[1], "Renamed");
    EXPECT_EQ(DeleteCustomers(db.db(), {row.rowId}), "");
    EXPECT_EQ(CountCustomers(db.db()), 0);
}

TEST_F(PostgresFeatures, FuelsHistoryAndChecksReadTheServer) {
    EXPECT_EQ(SelectFuels(*t).rows.size(), 15);
    const FuelChange added = AddNewFuel(*t);
    ASSERT_TRUE(added.ok()) << qPrintable(added.error);
    EXPECT_EQ(SelectFuels(*t).rows.size(), 16);
    EXPECT_EQ(DeleteFuels(*t, {added.number}).deleted, 1);

    ASSERT_TRUE(download({stored(1, 0, 9), stored(3, 0, 9)}).ok);
    bool ok = false;
    EXPECT_EQ(ReadBoilerHistory(*t, 9, &ok).size(), 2);
    EXPECT_TRUE(ok);
    const qint64 key = SelectReportList(*t, {"#"}).rows.first().first().toLongLong();
    EXPECT_TRUE(CheckStoredReport(*t, key, CheckLimits{}).has_value());
}

namespace {

// A laptop's own file beside the company server of PostgresFeatures.
struct PostgresSync : PostgresFeatures {
    TestSession laptop;

    void SetUp() override {
        PostgresFeatures::SetUp();
        laptop->ConnectionString = laptop->DataFolder + "/qb70.db";
        laptop->Lang.strSepDecimental = ".";
    }
    // Saves a card of that number with that organisation, stamped at that time.
    static void card(Session& session, int number, const QString& organisation,
                     const QString& changed) {
        ReportsDb db(session);
        ASSERT_TRUE(db.isOpen()) << qPrintable(db.error());
        CustomerRow row;
        if (const auto stored = FindCustomer(db.db(), number)) {
            row = *stored;
        }
        row.values[0] = QString::number(number);
        row.values[1] = organisation;
        ASSERT_EQ(SaveCustomer(db.db(), row), "");
        QString error;
        ASSERT_TRUE(StampCustomerChange(db.db(), number, changed, &error)) << qPrintable(error);
    }
    static QString organisation(Session& session, int number) {
        ReportsDb db(session);
        const auto row = FindCustomer(db.db(), number);
        return row ? row->values[1] : QStringLiteral("<none>");
    }
};

}  // namespace

TEST_F(PostgresSync, TheNewerCardWinsOnBothSidesAndARepeatedSyncChangesNothing) {
    const QString monday = "2026-12-07T08:00:00.000Z";
    const QString tuesday = "2026-12-08T08:00:00.000Z";
    card(*laptop, 7, "Laptop's older", monday);
    card(*t, 7, "Office's newer", tuesday);
    card(*laptop, 8, "Laptop's newer", tuesday);
    card(*t, 8, "Office's older", monday);
    card(*laptop, 9, "Laptop, same time", monday);
    card(*t, 9, "Office, same time", monday);
    card(*laptop, 10, "Only on the laptop", monday);
    card(*t, 11, "Only in the office", monday);

    const SyncSummary first = SyncToServer(*laptop, url());
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    EXPECT_EQ(first.customersSent, 2);   // 8 and 10
    EXPECT_EQ(first.customersTaken, 3);  // 7, 9 and 11
    QStringList overwritten;
    for (const SyncOverwrite& o : first.overwritten) {
        overwritten.append(QStringLiteral("%1 %2 %3<%4")
                               .arg(o.customerNo)
                               .arg(o.overwritten, o.lostChanged.left(10), o.keptChanged.left(10)));
    }
    EXPECT_EQ(overwritten,
              QStringList({"7 local 2026-12-07<2026-12-08", "8 server 2026-12-07<2026-12-08",
                           "9 local 2026-12-07<2026-12-07"}));
    for (Session* side : {&*laptop, &*t}) {
        EXPECT_EQ(organisation(*side, 7), "Office's newer");
        EXPECT_EQ(organisation(*side, 8), "Laptop's newer");
        EXPECT_EQ(organisation(*side, 9), "Office, same time");
        EXPECT_EQ(organisation(*side, 10), "Only on the laptop");
        EXPECT_EQ(organisation(*side, 11), "Only in the office");
    }
    const SyncSummary again = SyncToServer(*laptop, url());
    ASSERT_TRUE(again.ok) << qPrintable(again.error);
    EXPECT_EQ(again.json()["overwritten"].toArray().size(), 0);
    EXPECT_EQ(again.customersSent + again.customersTaken, 0);
}

TEST_F(PostgresSync, ReportsGoOnceAndTheServersFuelsComeBack) {
    PutInReportTable(*laptop, {stored(1, 0, 7), stored(2, 0, 7)});
    ASSERT_TRUE(StoreDownloadedReports(*laptop).ok);
    ASSERT_TRUE(download({stored(2, 0, 7), stored(3, 0, 7)}).ok);  // 2 is already there
    {
        ReportsDb server(*t);
        ASSERT_TRUE(QSqlQuery(server.db())
                        .exec(R"(UPDATE "Fuels" SET "Name" = 'Office gas' WHERE "Fuel No" = 6)"));
    }
    for (int run = 0; run < 2; ++run) {
        const SyncSummary summary = SyncToServer(*laptop, url());
        ASSERT_TRUE(summary.ok) << qPrintable(summary.error);
        EXPECT_EQ(summary.reportsSent, run == 0 ? 1 : 0);
        EXPECT_EQ(summary.reportsOnServer, run == 0 ? 1 : 2);
        EXPECT_EQ(summary.fuelsTaken, 15);
    }
    EXPECT_EQ(CountReports(*t), 3);
    EXPECT_EQ(CountReports(*laptop), 2);  // the laptop sends, it does not take reports
    const ReportRows fuels = SelectFuels(*laptop);
    QStringList names;
    for (int i = 0; i < fuels.rows.size(); ++i) {
        names.append(fuels.value(i, "Name").toString());
    }
    EXPECT_TRUE(names.contains("Office gas")) << names.join(", ").toStdString();
}

TEST_F(PostgresSync, AServerThatCannotBeReachedChangesNothingOnTheLaptop) {
    card(*laptop, 7, "Laptop", "2026-12-07T08:00:00.000Z");
    const SyncSummary summary = SyncToServer(
        *laptop, ParseDatabaseUrl(TestServerUrl(socket, "secured:bad-pw", database)).url);
    EXPECT_FALSE(summary.ok);
    EXPECT_TRUE(summary.error.contains("password authentication failed"))
        << qPrintable(summary.error);
    EXPECT_FALSE(summary.error.contains("bad-pw"));
    EXPECT_EQ(organisation(*laptop, 7), "Laptop");
    EXPECT_EQ(SelectFuels(*laptop).rows.size(), 15);
}

TEST_F(PostgresSync, TextsArriveAsTypedAndARowTheServerRefusesSendsNothing) {
    PutInReportTable(*laptop, {stored(1, 0, 7)});
    ASSERT_TRUE(StoreDownloadedReports(*laptop).ok);
    const QString comment = "tab\there, back\\slash, \\N, line\r\nend, \u0141\u00f3d\u017a";
    ASSERT_TRUE(UpdateReportComment(
        *laptop, SelectReportList(*laptop, {"#"}).rows[0][0].toLongLong(), comment));
    const SyncSummary sent = SyncToServer(*laptop, url());
    ASSERT_TRUE(sent.ok) << qPrintable(sent.error);
    EXPECT_EQ(SelectAllReports(*t).value(0, "Comment"), comment);

    // A number column holding a text, as an old file may: the server refuses it.
    PutInReportTable(*laptop, {stored(2, 0, 7)});
    ASSERT_TRUE(StoreDownloadedReports(*laptop).ok);
    {
        ReportsDb file(*laptop);
        ASSERT_TRUE(
            QSqlQuery(file.db()).exec("UPDATE Reports SET [Customer] = 'none' WHERE [Number] = 2"));
    }
    PutInReportTable(*laptop, {stored(3, 0, 7)});
    ASSERT_TRUE(StoreDownloadedReports(*laptop).ok);
    const SyncSummary refused = SyncToServer(*laptop, url());
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains("bigint")) << qPrintable(refused.error);
    EXPECT_EQ(CountReports(*t), 1);  // neither 2 nor 3
}
