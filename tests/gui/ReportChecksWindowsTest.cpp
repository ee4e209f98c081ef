/*
 * Drives three report windows against a fresh reports database holding one customer. It checks the
 * per-report checks table, the browser's verdict column with its filter and sort, and the customer
 * card's history table and chart. The fixture loads the English texts and saves the customer in
 * SetUp. Each test then inserts rows through store, which fixes every measured column except
 * number, series, date, CO and stack loss, and then opens the window over them. The column helper
 * reads a whole model column as text so expectations compare lists, and screenshot saves a picture
 * only when the environment asks for one.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

#include "TestSupport.h"
#include "database/ReportsDatabase.h"
#include "records/BoilerHistoryView.h"
#include "records/Boilers.h"
#include "records/frmKlient.h"
#include "reports/CheckDisplay.h"
#include "reports/frmRaport.h"
#include "reports/frmRaportBaza.h"

namespace {

// One report's varying values. Series 0 marks a lone report; in these tests 1 and 2 mark members
// of a series and 4 its average, as the browser and card expectations show.
struct Measured {
    int number;
    int series;
    const char* date;
    const char* co;
    const char* sl;
};

// The shipped English texts; customer 5 has a 24 kW boiler (stack-loss limit 11 %).
struct ChecksWindows : ::testing::Test {
    TestSession t;

    // The connection string must be set before ReportsDb opens the database. Row values[10]
    // carries the 24 of the customer's boiler, behind the 11 % stack-loss limit the checks use,
    // and an empty result from SaveCustomer is what the test takes as success.
    void SetUp() override {
        LoadShippedLanguage(*t, "gb");
        t->ConnectionString = t->DataFolder + "/qb70.db";
        t->TitleText = "Portable";
        ReportsDb db(*t);
        CustomerRow row;
        row.values[0] = "5";
        row.values[1] = "Bakery";
        row.values[10] = "24";
        ASSERT_EQ(SaveCustomer(db.db(), row), "");
    }
    // The five bound values follow the placeholder order: number, series, date, CO, stack loss.
    // CO2 stays 9.5 for every row, so CO alone moves the CO/CO2 ratio. The returned insert id is
    // the key frmRaport opens.
    qint64 store(const Measured& m) {
        ReportsDb db(*t);
        QSqlQuery q(db.db());
        q.prepare(
            "INSERT INTO Reports ([Number], [1-2-3], [Analyzer], [Date], [Time], "
            "[Customer], [CO], [CO2], [SL], [ETA], [O2], [COu]) "
            "VALUES (?, ?, '40001234', ?, '10:00:00', 5, ?, '9.5', ?, '91.5', '4.2', '---')");
        for (const QVariant& v : QVariantList{m.number, m.series, m.date, m.co, m.sl}) {
            q.addBindValue(v);
        }
        EXPECT_TRUE(q.exec());
        return q.lastInsertId().toLongLong();
    }
    // Saves a picture of the window when SCREENSHOT_DIR names a folder.
    static void screenshot(QWidget& widget, const char* name) {
        const QString dir = qEnvironmentVariable("SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            // The size is grown to at least 900 by 600 before grabbing, so small windows still
            // show their contents in the picture.
            widget.resize(widget.sizeHint().expandedTo(QSize(900, 600)));
            widget.grab().save(QDir(dir).filePath(name));
        }
    }
};

// Reads the display text of column c from the top row down, so the list reflects the model's
// current order and filter.
QStringList column(const QAbstractItemModel& model, int c) {
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r) {
        texts.append(model.index(r, c).data().toString());
    }
    return texts;
}

}  // namespace

TEST_F(ChecksWindows, TheReportViewShowsEachCheckWithItsVerdict) {
    // With CO2 at 9.5 %, 900 ppm gives 0.09 / 9.5 = 0.009474, past the 0.008 fail threshold. Stack
    // loss 11.4 exceeds the limit of 11, and CO undiluted stored as '---' cannot be judged, so it
    // reads n/a.
    const qint64 key = store({1, 0, "2024-03-14", "900", "11.4"});
    frmRaport view(*t, key);
    QTableWidget* table = view.checksPanel()->table();
    ASSERT_EQ(table->rowCount(), 3);
    const QStringList expected[] = {
        {"CO/CO2 ratio", "0.009474", "advise from 0.004, fail from 0.008", "Fail"},
        {"Stack loss", "11.4", "11", "Fail"},
        {"CO undiluted", "---", "---", "n/a"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(table->item(r, c)->text(), expected[r][c]) << r << "," << c;
        }
    }
    // The verdict cell is coloured by VerdictColour, so colour and text follow the same verdict.
    EXPECT_EQ(table->item(0, 3)->background().color(), VerdictColour(Verdict::Fail));
    EXPECT_EQ(table->item(2, 3)->background().color(), VerdictColour(Verdict::NotApplicable));
    screenshot(view, "report-view-failing.png");
}

TEST_F(ChecksWindows, TheBrowserFiltersAndSortsByTheWorstVerdict) {
    store({1, 0, "2024-03-14", "10", "8"});    // pass
    store({2, 1, "2024-03-14", "900", "12"});  // series: the members fail ...
    store({2, 2, "2024-03-14", "900", "12"});
    store({2, 4, "2024-03-14", "500", "9"});  // ... its average is advised
    store({3, 0, "2024-03-14", "900", "9"});  // fail
    frmRaportBaza browser(*t);
    // Ticking the partial box lists series members as rows of their own under their average.
    browser.partialBox()->setChecked(true);
    ReportBrowserModel* m = browser.model();
    const int verdicts = m->verdictColumn();
    EXPECT_EQ(m->headerData(verdicts, Qt::Horizontal).toString(), "Verdict");
    // Stored order with members listed: report 1 passes (10 ppm gives 0.000105). The series
    // average advises (500 ppm gives 0.00526, between 0.004 and 0.008), its two members fail, and
    // report 3 fails.
    EXPECT_EQ(column(*m, verdicts), QStringList({"Pass", "Advise", "Fail", "Fail", "Fail"}));

    // Sorting moves report 3 ahead of the series, whose members keep following their average, and
    // report 1 to the end.
    browser.grid()->horizontalHeader()->sectionClicked(verdicts);  // worst first
    EXPECT_EQ(column(*m, verdicts), QStringList({"Fail", "Advise", "Fail", "Fail", "Pass"}));
    EXPECT_EQ(m->kindAt(2), ReportRowKind::Member);  // the members stay under their average

    const struct {
        int index;
        QStringList listed;
        const char* total;
    } filters[] = {{2, {"Fail"}, "1"},
                   {1, {"Advise", "Fail", "Fail", "Fail"}, "4"},
                   {0, {"Pass", "Advise", "Fail", "Fail", "Fail"}, "5"}};
    // A series is kept or dropped by its average's verdict, so Fail-only hides the failing members
    // along with the advised average. The total counts listed rows, members included. The lists
    // show that each filter change relists rows in stored order rather than the clicked sort.
    for (const auto& f : filters) {
        browser.verdictBox()->setCurrentIndex(f.index);
        EXPECT_EQ(column(*m, verdicts), f.listed) << f.index;
        EXPECT_EQ(browser.totalLabel()->text(), f.total) << f.index;
    }
}

TEST_F(ChecksWindows, TheCustomerCardChartsEveryReportInDateOrder) {
    // Stored out of date order, with two rows of series 3 on one date, so the card must sort by
    // date and show one row per series.
    const Measured history[] = {
        {5, 0, "2025-02-01", "40", "10.5"}, {1, 0, "2021-01-12", "60", "8.2"},
        {3, 1, "2023-01-09", "90", "9.9"},  {3, 4, "2023-01-09", "80", "9.5"},
        {2, 0, "2022-01-20", "70", "8.8"},  {4, 0, "2024-01-15", "120", "11.6"},
    };
    for (const Measured& m : history) {
        store(m);
    }
    ReportsDb db(*t);
    frmKlient card(*t, *FindCustomer(db.db(), 5));
    ASSERT_NE(card.history(), nullptr);
    QTableWidget* table = card.history()->table();
    // Five rows from six stored: 2023-01-09 appears once, with the average's 9.5 stack loss in
    // column 3 rather than the member's 9.9.
    EXPECT_EQ(column(*table->model(), 0),
              QStringList({"2021-01-12", "2022-01-20", "2023-01-09", "2024-01-15", "2025-02-01"}));
    EXPECT_EQ(column(*table->model(), 3), QStringList({"8.2", "8.8", "9.5", "11.6", "10.5"}));
    const QList<QAbstractSeries*> series = card.history()->chart()->series();
    ASSERT_EQ(series.size(), 5);  // four columns and the stack-loss limit
    // The limit is the last series, and its value of 11 follows from the customer's 24 kW boiler.
    const auto* limit = static_cast<QLineSeries*>(series.last());
    EXPECT_EQ(limit->at(0).y(), 11.0);
    // The first trace has one point per table row.
    EXPECT_EQ(static_cast<QLineSeries*>(series[0])->count(), 5);
    // One scale per unit; the legend names each line with its unit.
    EXPECT_EQ(card.history()->chart()->axes(Qt::Vertical).size(), 2);
    QStringList legend;
    for (int i = 0; i < series.size(); ++i) {
        // The legend is a set of checkboxes named chkTrace0 onward, one per series in chart order.
        legend
            << card.history()->findChild<QCheckBox*>(QStringLiteral("chkTrace%1").arg(i))->text();
    }
    EXPECT_EQ(legend, QStringList({"Stack loss [%]", "Efficiency [%]", "O2 [%]", "CO [ppm]",
                                   "Stack-loss limit [%]"}));
    screenshot(card, "customer-history.png");
}
