/*
 * Exercises the customer table in the reports database through a test session whose connection
 * string points at a file in the data folder. Its message texts are set to their own keys in angle
 * brackets, so each expectation shows which texts were used and how they were joined. Each fixture
 * test opens ReportsDb on that file and indexes the rows from ReadCustomers by the order they were
 * inserted. The fake UI records messages and questions, and answers questions from a queue that
 * must be filled before the call.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "TestSupport.h"
#include "database/ReportsDatabase.h"
#include "records/Boilers.h"
#include "records/CustomerCard.h"

namespace {

struct BoilersFixture : ::testing::Test {
    TestSession t;
    void SetUp() override {
        t->ConnectionString = t->DataFolder + "/qb70.db";
        t->Texts.set("TxtMsg_069", "<TxtMsg_069>");
        for (const char* key : {"TxtMsg_046", "TxtMsg_047", "TxtMsg_048", "TxtMsg_049"}) {
            t->Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
    }
    // Rows numbered 1..n with organisation "Org n".
    void fill(ReportsDb& db, int n) {
        // A failed ASSERT here ends only fill, not the test, so a failed save leaves fewer rows
        // for the checks that follow.
        for (int i = 1; i <= n; ++i) {
            CustomerRow row;
            row.values[0] = QString::number(i);
            row.values[1] = QStringLiteral("Org %1").arg(i);
            ASSERT_EQ(SaveCustomer(db.db(), row), "");
        }
    }
    QStringList numbers(ReportsDb& db) {
        QList<CustomerRow> rows;
        EXPECT_TRUE(ReadCustomers(db.db(), rows));
        QStringList list;
        for (const CustomerRow& r : rows) {
            list << r.values[0];
        }
        return list;
    }
};

}  // namespace

TEST_F(BoilersFixture, AnOldTableGetsTheMissingColumnsAndKeepsItsRows) {
    {
        ReportsDb db(*t);  // makes the file
        ASSERT_TRUE(db.isOpen());
    }
    // The table is replaced by a three-column layout holding one row, so the upgrade must add
    // every missing column while keeping customer 12.
    ASSERT_EQ(RunSqlOnFile(t->ConnectionString,
                           {"DROP TABLE Boilers",
                            "CREATE TABLE Boilers ([Customer No] LONG, [Organization] TEXT(50), "
                            "[Comment] TEXT(255))",
                            "INSERT INTO Boilers VALUES (12, 'Mill', 'old')"}),
              "");
    ReportsDb db(*t);
    // CheckBoilersColumns returns true while columns are missing and false once the upgrade has
    // added them.
    ASSERT_TRUE(CheckBoilersColumns(*t, db.db()));
    EXPECT_TRUE(t.ui.messages.isEmpty());  // an older table is no error to show
    EXPECT_TRUE(UpgradeBoilersTable(*t, db.db()));
    EXPECT_EQ(t.ui.messages.last().text, "<TxtMsg_069>");
    EXPECT_EQ(TableColumns(db.db(), "Boilers").size(), kBoilersColumnCount);
    EXPECT_FALSE(CheckBoilersColumns(*t, db.db()));

    const auto mill = FindCustomer(db.db(), 12);
    ASSERT_TRUE(mill);
    EXPECT_EQ(mill->values[1], "Mill");
    // The old Comment column lands at index 14, and the four lines, absent from the old layout,
    // read as empty strings.
    EXPECT_EQ(mill->values[14], "old");
    EXPECT_EQ(mill->lines(), QStringList(4, ""));
}

TEST_F(BoilersFixture, SaveInsertsThenUpdatesAndFindTakesTheFirstRow) {
    ReportsDb db(*t);
    fill(db, 2);
    CustomerRow row;
    row.values[0] = "1";
    row.values[1] = "Second one";
    // Number 1 already exists, yet the save succeeds because numbers are not unique; FindCustomer
    // still returns the first stored row.
    ASSERT_EQ(SaveCustomer(db.db(), row), "");
    EXPECT_EQ(FindCustomer(db.db(), 1)->values[1], "Org 1");

    row.values[1] = "Changed";
    row.values[kFirstLineColumn] = "Line ' with quote";
    ASSERT_EQ(SaveCustomer(db.db(), row), "");
    // A count of three shows the second save updated the row the first one inserted rather than
    // adding another, and the quote is stored unchanged.
    EXPECT_EQ(CountCustomers(db.db()), 3);
    QList<CustomerRow> rows;
    ASSERT_TRUE(ReadCustomers(db.db(), rows));
    EXPECT_EQ(rows[2].values[1], "Changed");
    EXPECT_EQ(rows[2].lines()[0], "Line ' with quote");
}

TEST_F(BoilersFixture, DeletingADraggedSelectionRemovesEveryRowBetween) {
    ReportsDb db(*t);
    fill(db, 6);
    QList<CustomerRow> rows;
    ASSERT_TRUE(ReadCustomers(db.db(), rows));
    // Grid rows 5 up to 3 are positions 3 to 1.
    ASSERT_EQ(DeleteCustomers(db.db(), RowIdsBetween(rows, 5 - 2, 3 - 2)), "");
    EXPECT_EQ(numbers(db), (QStringList{"1", "5", "6"}));
    // An end outside the list gives no ids at all.
    EXPECT_TRUE(RowIdsBetween(rows, -1, 2).isEmpty());
}

// Box text that is empty, not a number, or not positive is stored as 1; anything above 32767 gives
// no number at all.
TEST(CustomerCardNumber, NonPositiveBecomesOneAndTooLargeIsRefused) {
    const struct {
        const char* box;
        std::optional<int> stored;
    } cases[] = {{"", 1},
                 {"0", 1},
                 {"-5", 1},
                 {"abc", 1},
                 {"77", 77},
                 {"32767", 32767},
                 {"32768", std::nullopt},
                 {"100000", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(CustomerNoFromBox(c.box), c.stored) << c.box;
    }
}

TEST_F(BoilersFixture, AReportsMissingCustomerIsCreatedOnlyWhenTheUserAgrees) {
    ReportsDb db(*t);
    fill(db, 2);
    // An existing customer is returned without any question.
    EXPECT_EQ(CustomerForReport(*t, db.db(), 2)->values[1], "Org 2");
    EXPECT_TRUE(t.ui.questions.isEmpty());

    t.ui.answers.enqueue(MessageAnswer::Yes);
    const auto created = CustomerForReport(*t, db.db(), 77);
    ASSERT_TRUE(created);
    // The agreed customer comes back with rowId 0 and only its number set, after one question that
    // joins the texts around the number.
    EXPECT_EQ(created->rowId, 0);
    EXPECT_EQ(created->values[0], "77");
    ASSERT_EQ(t.ui.questions.size(), 1);
    EXPECT_EQ(t.ui.questions[0].text, "<TxtMsg_046> 77 <TxtMsg_047>\n<TxtMsg_048>");

    t.ui.answers.enqueue(MessageAnswer::No);
    EXPECT_FALSE(CustomerForReport(*t, db.db(), 77));
}

TEST_F(BoilersFixture, ACardSavedAfterSomeoneElseChangedTheCustomerWritesNothing) {
    ReportsDb db(*t);
    fill(db, 1);
    const CustomerRow opened = *FindCustomer(db.db(), 1);
    CustomerRow theirs = opened;
    theirs.values[4] = "555 0100";
    ASSERT_EQ(SaveCustomer(db.db(), theirs), "");

    CustomerRow mine = opened;
    mine.values[1] = "Mine";
    bool changedMeanwhile = false;
    // The stored row no longer equals opened, so nothing is written; the call still returns no
    // error, and only the flag reports the conflict.
    ASSERT_EQ(SaveCustomerIfUnchanged(db.db(), mine, opened, &changedMeanwhile), "");
    EXPECT_TRUE(changedMeanwhile);
    EXPECT_EQ(ReadCustomerRow(db.db(), opened.rowId)->values, theirs.values);

    // Against what is stored now, the same save goes through; a deleted row is "changed" too.
    ASSERT_EQ(SaveCustomerIfUnchanged(db.db(), mine, theirs, &changedMeanwhile), "");
    EXPECT_FALSE(changedMeanwhile);
    EXPECT_EQ(FindCustomer(db.db(), 1)->values[1], "Mine");
    ASSERT_EQ(DeleteCustomers(db.db(), {opened.rowId}), "");
    // After deletion there is no stored row to compare with, which counts as changed, and no row
    // is inserted.
    ASSERT_EQ(SaveCustomerIfUnchanged(db.db(), mine, mine, &changedMeanwhile), "");
    EXPECT_TRUE(changedMeanwhile);
    EXPECT_EQ(CountCustomers(db.db()), 0);
}
