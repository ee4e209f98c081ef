/*
 * Tests the reports browser, the single-report views and report download, each against a reports
 * database of the test's own. It checks the listing modes for series averages, members and
 * incomplete series, and the deletion rules. It checks column visibility and widths from the
 * RaportBaza settings, stepping through a series, and saving comments. It also checks soot and
 * caption display, downloading from a simulated instrument, and opening the browser from the main
 * window. RaportBaza keys are written before a browser is built and read back after it closes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "AttachSimulator.h"
#include "Simulator.h"
#include "TestSupport.h"
#include "app/IniFile.h"
#include "app/MDIGlowne.h"
#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "gui/DialogDriver.h"
#include "reports/frmRaport.h"
#include "reports/frmRaport16.h"
#include "reports/frmRaportBaroxa.h"
#include "reports/frmRaportBaza.h"
#include "session/Connection.h"

namespace {

// One row to store. Series 0 is a single report, 1 to 3 are series members and 4 is the average,
// as the listings below show.
struct Stored {
    int number;
    int series;
    const char* analyzer = "40001234";
    const char* device = "QB70p";
    const char* comment = "";
};

// A session with the shipped English texts and a reports database of the test's own.
// A column sized to its header and texts.
constexpr int kFitted = -1;
// The larger of the header's size hint and the widest cell's size hint. The cast calls
// sizeHintForColumn through QAbstractItemView, where it is public.
int fitted(frmRaportBaza& browser, int column) {
    QTableView* grid = browser.grid();
    return qMax(grid->horizontalHeader()->sectionSizeHint(column),
                static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column));
}

struct ReportBrowserFixture : ::testing::Test {
    TestSession t;

    void SetUp() override {
        LoadShippedLanguage(*t, "gb");
        t->ConnectionString = t->DataFolder + "/qb70.db";
        t->TitleText = "Portable";
    }
    // Every row gets a fixed date, time and customer 5. The five fields are bound in placeholder
    // order, and the new key comes from lastInsertId.
    qint64 store(const Stored& r) {
        ReportsDb db(*t);
        QSqlQuery q(db.db());
        q.prepare(
            "INSERT INTO Reports ([Number], [1-2-3], [Analyzer], [Device], [Comment], "
            "[Date], [Time], [Customer]) VALUES (?, ?, ?, ?, ?, '2024-03-14', '10:00', 5)");
        for (const QVariant& v :
             QVariantList{r.number, r.series, r.analyzer, r.device, QString::fromUtf8(r.comment)}) {
            q.addBindValue(v);
        }
        EXPECT_TRUE(q.exec());
        return q.lastInsertId().toLongLong();
    }
    void storeAll(std::initializer_list<Stored> rows) {
        for (const Stored& r : rows) {
            store(r);
        }
    }
    void setIni(const QString& key, const QString& value) {
        IniFile(t->SettingsFilePath()).write("RaportBaza", key, value);
    }
    // "<absent>" marks a key the browser never wrote.
    QString ini(const QString& key) {
        return IniFile(t->SettingsFilePath()).read("RaportBaza", key, "<absent>");
    }
    // Reads the Comment column of the row with this key, as stored in the database.
    QString storedComment(qint64 key) {
        return SelectReportByKey(*t, key).value(0, "Comment").toString();
    }
};

// The series cell ("1-2-3") of every listed row, with its number.
QStringList listing(frmRaportBaza& browser) {
    ReportBrowserModel* m = browser.model();
    // Loads every row first, so rowCount counts them all rather than a first batch.
    m->fetchAll();
    // Columns are found by name, since which columns are present depends on the settings.
    const int series = static_cast<int>(m->columnNames().indexOf("1-2-3"));
    const int number = static_cast<int>(m->columnNames().indexOf("Number"));
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        out.append(m->index(r, number).data().toString() + " " +
                   m->index(r, series).data().toString());
    }
    return out;
}

// Series 7 is complete with its average, 8 is a single report, and series 9 has two members and no
// average.
const std::initializer_list<Stored> kSeriesSingleAndBroken = {{7, 1}, {7, 2}, {7, 3}, {7, 4},
                                                              {8, 0}, {9, 1}, {9, 2}};

}  // namespace

TEST_F(ReportBrowserFixture, EmptyTableTellsSoAndKeepsTheHeaders) {
    frmRaportBaza browser(*t);
    EXPECT_EQ(browser.model()->rowCount(), 0);
    // Column 1's header holds the caption and the unit on two lines.
    EXPECT_EQ(browser.model()->headerData(1, Qt::Horizontal).toString(), "Report No\n[---]");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "The reports database is empty.");
    EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Information);
}

TEST_F(ReportBrowserFixture, StoredReportsThatTheModeDoesNotListAreNoEmptyDatabase) {
    // Series 9 is hidden by the default mode. The table is still not empty, so no empty-database
    // message may appear; turning on incomplete lists both rows.
    storeAll({{9, 1}, {9, 2}});  // a series without its average
    frmRaportBaza browser(*t);
    EXPECT_EQ(browser.model()->rowCount(), 0);
    EXPECT_TRUE(t.ui.messages.isEmpty()) << t.ui.messages.value(0).text.toStdString();
    browser.incompleteBox()->setChecked(true);
    EXPECT_EQ(browser.model()->rowCount(), 2);
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST_F(ReportBrowserFixture, ModesListSeriesMembersAndIncompleteSeries) {
    storeAll(kSeriesSingleAndBroken);
    // With partial on, members follow their average as number-less rows " 1", " 2", " 3". With
    // incomplete on, a series without an average shows as "Partial reports" rows.
    const struct {
        bool partial, incomplete;
        QStringList rows;
    } cases[] = {
        {false, false, {"7 average", "8 single"}},
        {true, false, {"7 average", " 1", " 2", " 3", "8 single"}},
        {false, true, {"7 average", "8 single", "9 Partial reports: 1", "9 Partial reports: 2"}},
        {true,
         true,
         {"7 average", " 1", " 2", " 3", "8 single", "9 Partial reports: 1",
          "9 Partial reports: 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.partial << c.incomplete);
        setIni("chkCzesciowe", c.partial ? "1" : "0");
        setIni("chkNiepelne", c.incomplete ? "1" : "0");
        frmRaportBaza browser(*t);
        EXPECT_EQ(listing(browser), c.rows);
        // The total label counts the listed rows, and the first row is selected.
        EXPECT_EQ(browser.totalLabel()->text(), QString::number(c.rows.size()));
        EXPECT_EQ(browser.selectedKey(), browser.model()->keyAt(0));
    }
}

TEST_F(ReportBrowserFixture, DeleteRefusesSeriesMembersAndTakesAverageWithItsSeries) {
    storeAll(kSeriesSingleAndBroken);
    setIni("chkCzesciowe", "1");
    frmRaportBaza browser(*t);
    // A selection that includes a series member is refused: one message, no question, nothing
    // deleted.
    browser.selectRows(0, 1);  // the average and its first member
    browser.DeleteRecords();
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].title, "Delete");
    EXPECT_TRUE(t.ui.messages[0].text.endsWith("\r\nDelete the average of the series instead."));
    EXPECT_TRUE(t.ui.questions.isEmpty());
    EXPECT_EQ(CountReports(*t), 7);

    browser.partialBox()->setChecked(false);  // the members are no longer listed
    browser.selectRows(0, 0);
    t.ui.answers.enqueue(MessageAnswer::Yes);
    // With only the average selected and Yes answered, the average and its three members go, so 7
    // reports become 3.
    browser.DeleteRecords();
    EXPECT_EQ(t.ui.questions.size(), 1);
    EXPECT_EQ(CountReports(*t), 3);
    EXPECT_EQ(listing(browser), QStringList{"8 single"});

    // No and Cancel both leave the table as it is.
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        t.ui.answers.enqueue(answer);
        browser.DeleteRecords();
        EXPECT_EQ(CountReports(*t), 3);
    }
}

TEST_F(ReportBrowserFixture, SelectionDraggedUpwardsDeletesEveryRowBetween) {
    storeAll({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    frmRaportBaza browser(*t);
    // Rows 4 back up to 1 are selected, that is reports 2 to 5. All four are deleted, leaving 1
    // and 6.
    browser.selectRows(4, 1);
    t.ui.answers.enqueue(MessageAnswer::Yes);
    browser.DeleteRecords();
    EXPECT_EQ(listing(browser), (QStringList{"1 single", "6 single"}));
}

TEST_F(ReportBrowserFixture, ColumnSettingsGiveVisibilityAndWidth) {
    store({3, 0});
    const struct {
        const char* value;
        bool shown;
        int width;
    } cases[] = {{"0_2000", false, 0}, {"1_30", true, kFitted}, {"1_3000", true, 200}};
    for (int i = 3; i <= 11; ++i) {
        // "0_1500" hides a column at the default width.
        setIni(QString("rowVis_Width%1").arg(i), "0_1500");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        setIni("rowVis_Width13", c.value);
        frmRaportBaza browser(*t);
        const int at = static_cast<int>(browser.model()->columnNames().indexOf("O2"));
        EXPECT_EQ(at >= 0, c.shown);
        if (at >= 0) {
            // The default width, 1500, is no choice of the user's: the column fits its texts.
            EXPECT_EQ(browser.grid()->columnWidth(at),
                      c.width == kFitted ? fitted(browser, at) : c.width);
        }
    }
    // Fewer than eleven columns besides the key: the grid shows what there is.
    for (int i = 12; i < 73; ++i) {
        // Hides settings 12 to 72 as well, leaving only the key, Number, 1-2-3 and Analyzer
        // columns.
        setIni(QString("rowVis_Width%1").arg(i), "0_1500");
    }
    frmRaportBaza browser(*t);
    EXPECT_EQ(browser.model()->columnNames(), (QStringList{"#", "Number", "1-2-3", "Analyzer"}));
    EXPECT_EQ(listing(browser), QStringList{"3 single"});
    // 120 pixels on column 1 are saved as 1_1800 on close. The untouched setting 13 keeps 0_1500,
    // and the partial box is saved as 1.
    browser.grid()->setColumnWidth(1, 120);
    browser.partialBox()->setChecked(true);
    browser.close();
    EXPECT_EQ(ini("rowVis_Width1"), "1_1800");
    EXPECT_EQ(ini("rowVis_Width13"), "0_1500");
    EXPECT_EQ(ini("chkCzesciowe"), "1");
}

TEST_F(ReportBrowserFixture, ViewStepsThroughTheSeriesAndSavesCommentOfTheShownReport) {
    storeAll({{7, 1}, {7, 3}});
    const qint64 average = store({7, 4, "40001234", "QB70p", "avg"});
    // The rows are stored in order as member 1, member 3 and the average, so member 3 has key 2.
    const qint64 third = 2;
    frmRaport view(*t, average);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(view.seriesButton(k)->font().bold());
        EXPECT_FALSE(view.seriesButton(k)->isHidden());
    }
    EXPECT_TRUE(view.singleBox()->isHidden());
    view.showSeries(2);  // never stored: the view stays
    EXPECT_EQ(view.shown().key, average);
    view.showSeries(3);
    EXPECT_EQ(view.shown().key, third);
    EXPECT_FALSE(view.seriesButton(1)->font().bold());
    EXPECT_TRUE(view.seriesButton(3)->font().bold());
    // Member 3 was stored with an empty comment, which is shown as "---".
    EXPECT_EQ(view.commentBox()->text(), "---");

    // editComment toggles. The first call unlocks the box and labels the button Save; the second
    // stores the text and locks the box. Quotes, apostrophe and semicolon must reach the database
    // unchanged, and only the shown report's comment changes.
    view.editComment();
    EXPECT_FALSE(view.commentBox()->isReadOnly());
    EXPECT_EQ(view.editButton()->text(), "&Save");
    view.commentBox()->setText("boiler's \"new\"; checked");
    view.editComment();
    EXPECT_TRUE(view.commentBox()->isReadOnly());
    EXPECT_EQ(view.editButton()->text(), "&Edit");
    EXPECT_EQ(storedComment(third), "boiler's \"new\"; checked");
    EXPECT_EQ(storedComment(average), "avg");
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST_F(ReportBrowserFixture, SingleReportHidesSeriesButtonsAndSootShowsItsReadings) {
    const qint64 key = store({5, 0});
    {
        ReportsDb db(*t);
        // The update has no WHERE clause, so it changes the only stored row.
        QSqlQuery(db.db()).exec(
            "UPDATE Reports SET LastSoot1='255', LastSoot2='3', LastSoot3=NULL, "
            "SensorNameXXX='SO2'");
    }
    frmRaport view(*t, key);
    EXPECT_FALSE(view.singleBox()->isHidden());
    EXPECT_TRUE(view.seriesButton(1)->isHidden());
    EXPECT_TRUE(view.averageButton()->isHidden());
    QStringList soot;
    for (QLabel* line : view.sootLines()) {
        soot.append(line->text());
    }
    // Soot stored as 255 is shown as X, and NULL as "---".
    EXPECT_EQ(soot, (QStringList{"X", "3", "---"}));
    // The XXX captions take the stored sensor name, SO2.
    EXPECT_EQ(view.captionLabel("XXXrel")->text(), "SO2rel");
    EXPECT_EQ(view.captionLabel("V_NO")->text(), "NO");
    // Draft and pressure are stored in hPa, whatever the grid's header says.
    for (const char* column : {"Draft", "Press"}) {
        EXPECT_EQ(view.findChild<QLabel*>(QString("unit_") + column)->text(), "hPa") << column;
    }
    // LastP0 is shown in Pa, unlike draft and pressure.
    EXPECT_EQ(view.findChild<QLabel*>("unit_LastP0")->text(), "Pa");
    EXPECT_TRUE(view.organizationBox()->text().isEmpty());  // no Boilers row
    EXPECT_TRUE(view.moreButton()->isEnabled());            // opens the customer card
}

// An instrument names no sensor of a type outside its short table ("---"),
// yet the channel holds values.
TEST_F(ReportBrowserFixture, GasRowsWithoutASensorNameGoByTheirStandardNames) {
    const qint64 key = store({6, 0});
    {
        ReportsDb db(*t);
        ASSERT_TRUE(QSqlQuery(db.db()).exec(
            "UPDATE Reports SET SensorNameIII='---', SensorNameXXX='---', COType='0', "
            "V_NO='23.0', XXX='12.5'"));
    }
    // With the sensor names stored as "---", the III and XXX rows fall back to NO and SO2.
    frmRaport view(*t, key);
    const std::pair<const char*, const char*> captions[] = {
        {"CO", "CO"},     {"COmg", "CO in mg"}, {"V_NO", "NO"}, {"NOu", "NOu"},
        {"NOm", "NOm"},   {"NOrel", "NOrel"},   {"XXX", "SO2"}, {"XXXu", "SO2u"},
        {"XXXm", "SO2m"}, {"XXXrel", "SO2rel"},
    };
    for (const auto& [column, caption] : captions) {
        EXPECT_EQ(view.captionLabel(column)->text(), caption) << column;
    }
}

TEST_F(ReportBrowserFixture, BlankCommentIsStoredAsTypedAndPressureViewKeepsItsCustomer) {
    const qint64 key = store({4, 0, "21000001", "Baroxa II"});
    {
        ReportsDb db(*t);
        QSqlQuery(db.db()).exec(
            "INSERT INTO Boilers ([Customer No], [Organization], [Boiler type]) "
            "VALUES (5, 'Heat & Co', 'Condensing')");
    }
    frmRaportBaroxa view(*t, key);
    // The pressure view fills the customer fields from customer 5's Boilers row; the ampersand is
    // shown as typed.
    EXPECT_EQ(view.organizationBox()->text(), "Heat & Co");
    EXPECT_EQ(view.boilerTypeBox()->text(), "Condensing");
    EXPECT_EQ(view.customerBox()->text(), "5");
    view.editComment();
    view.commentBox()->setText("   ");
    view.editComment();
    // A comment of three spaces is stored as typed, not trimmed.
    EXPECT_EQ(storedComment(key), "   ");
}

TEST_F(ReportBrowserFixture, DownloadFromTheSimulatorStoresListsAndOpensTheRightView) {
    AttachSimulatorFactory(*t);
    t->link.CommPort = "sim:40";
    t->PortOption = "sim:40";
    t.ui.answers.enqueue(MessageAnswer::Cancel);  // leave the instrument's clock alone
    frmRaportBaza browser(*t);
    t.ui.clear();
    int found = 0;
    // The handler counts the found rows, checks the found label and clicks Add.
    WhenDialogOpens<frmRaport16>([&found](frmRaport16* download) {
        found = download->grid()->rowCount();
        EXPECT_EQ(download->foundLabel()->text(), QString("Found reports: %1").arg(found));
        QTest::mouseClick(download->addButton(), Qt::LeftButton);
    });
    browser.ReadFromAnalyzer();
    ASSERT_GT(found, 0);
    ASSERT_FALSE(t.ui.messages.isEmpty());
    // The last message reports the added count, and the table must hold exactly the found reports.
    EXPECT_EQ(t.ui.messages.last().text,
              QString("%1 report(s) added to the database.").arg(CountReports(*t)));
    EXPECT_EQ(CountReports(*t), found);
    ASSERT_GT(browser.model()->rowCount(), 0);

    browser.selectRows(0, 0);
    const qint64 key = browser.selectedKey();
    ASSERT_NE(key, 0);
    qint64 shown = 0;
    // Opening the selected report must show the view of that same key.
    WhenDialogOpens<frmRaport>([&shown](frmRaport* view) {
        shown = view->shown().key;
        view->closeButton()->click();
    });
    browser.OpenSelectedReport();
    EXPECT_EQ(shown, key);
}

TEST_F(ReportBrowserFixture, ReadFromAnalyzerIdentifiesTheInstrumentOnTheCableEachTime) {
    const auto instrument = [](const char* serial) {
        SimConfig config;
        config.serialNumber = serial;
        return std::make_shared<Simulator>(config);
    };
    UseSimulator(*t, instrument("4000111111"));
    t.ui.answers.enqueue(MessageAnswer::Cancel);  // the clock question
    Connect(*t);
    ASSERT_TRUE(t->IsOnline);
    ASSERT_EQ(t->instrument.serialNumber.right(6), "111111");

    // A new instrument is swapped in on the same cable. The download must identify it again, so
    // its serial replaces the first one even though the download dialog is rejected.
    UseSimulator(*t, instrument("4000222222"));  // swapped on the same cable
    frmRaportBaza browser(*t);
    t.ui.answers.enqueue(MessageAnswer::Cancel);
    WhenDialogOpens<frmRaport16>([](frmRaport16* download) { download->reject(); });
    browser.ReadFromAnalyzer();
    EXPECT_EQ(t->instrument.serialNumber.right(6), "222222");
}

TEST_F(ReportBrowserFixture, ReportsCommandOpensOneBrowserInTheMainWindow) {
    MDIGlowne window(*t);
    for (QAction* command : {window.menuAction("mnuReports"), window.toolAction("Reports")}) {
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    }
    // Triggering both commands leaves one sub-window, the browser, and it is active.
    const auto open = window.mdiArea()->subWindowList();
    ASSERT_EQ(open.size(), 1);
    EXPECT_NE(qobject_cast<frmRaportBaza*>(open[0]->widget()), nullptr);
    EXPECT_EQ(window.mdiArea()->activeSubWindow(), open[0]);
}

TEST_F(ReportBrowserFixture, ColumnsFitTheirHeadersAndTextsUnlessTheUserSizedThem) {
    store({12345, 0, "40001234", "QB70p", "boiler room behind the garage"});
    // Date's stored 2250 gives 150 pixels. Every other column must be at least its fitted width.
    setIni("rowVis_Width3", "1_2250");  // Date: the user's 150 pixels
    frmRaportBaza browser(*t);
    QTableView* grid = browser.grid();
    const QStringList names = browser.model()->columnNames();
    const int date = static_cast<int>(names.indexOf("Date"));
    EXPECT_EQ(grid->columnWidth(date), 150);
    for (int c = 0; c < browser.model()->columnCount(); ++c) {
        if (c != date) {
            EXPECT_GE(grid->columnWidth(c), fitted(browser, c)) << names.value(c).toStdString();
        }
    }
    browser.close();
    EXPECT_EQ(ini("rowVis_Width3"), "1_2250");
    // On close Date keeps 1_2250. Device was only fitted, so it saves the default 1500 and is
    // fitted again next time.
    EXPECT_EQ(ini("rowVis_Width5"), "1_1500");  // Device was fitted: it fits again next time
}
