/*
 * Drives the customer list window and the customer card against a database of the test's own and a
 * simulated instrument. Each test adds rows with add, opens frmKlientBaza or frmKlient, and checks
 * slot boxes, row colours, deletions, number checks and saved column widths. Answers queued in
 * t.ui reply to the windows' questions in order, and t.ui.messages records every message shown.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "AttachSimulator.h"
#include "TestSupport.h"
#include "app/AppSettings.h"
#include "database/ReportsDatabase.h"
#include "gui/DialogDriver.h"
#include "records/CustomerGridModel.h"
#include "records/frmKlient.h"
#include "records/frmKlientBaza.h"

namespace {

// The shipped English texts, a database of the test's own, and the simulator
// with its customer slots (A: 12, C: 300).
struct CustomerWindows : ::testing::Test {
    TestSession t;

    // SetUp must run before any window opens. The sim:40 port sends the link through the simulator
    // factory attached just above it, and firmware 6.0.1 keeps the slot panel shown.
    void SetUp() override {
        LoadShippedLanguage(*t, "gb");
        t->ConnectionString = t->DataFolder + "/qb70.db";
        t->TitleText = "Portable";
        t->instrument.firmware = "6.0.1";
        AttachSimulatorFactory(*t);
        t->link.CommPort = "sim:40";
    }
    // Writes one customer straight to the database, with the number in column 0, the organization
    // in column 1 and the lines from kFirstLineColumn on. A non-empty result from SaveCustomer
    // fails the test. Numbers may repeat.
    void add(int number, const QString& organization, QStringList lines = {}) {
        ReportsDb db(*t);
        CustomerRow row;
        row.values[0] = QString::number(number);
        row.values[1] = organization;
        for (int i = 0; i < lines.size(); ++i) {
            row.values[kFirstLineColumn + i] = lines[i];
        }
        ASSERT_EQ(SaveCustomer(db.db(), row), "");
    }
    // Returns the organization of each row in the model's order, so a deletion can be checked by
    // name.
    QStringList organizations(const frmKlientBaza& window) {
        QStringList list;
        for (const CustomerRow& row : window.model()->rows()) {
            list << row.values[1];
        }
        return list;
    }
};

}  // namespace

TEST_F(CustomerWindows, SlotsArePaintedOnTheRowsTheyHold) {
    add(300, "Astoria", {"Hotel Astoria", "Main Street 12", "Boiler room B"});
    add(300, "Astoria old", {"Hotel Astoria", "Main Street 12", "Boiler room A"});
    add(12, "Mill");
    frmKlientBaza window(*t);
    ASSERT_TRUE(window.opened());
    // A slot box shows '#' and the number padded to four digits, or '---' when empty. An empty
    // slot's Del button is disabled.
    EXPECT_EQ(window.slotBox(0)->text(), "#0012");
    EXPECT_EQ(window.slotBox(1)->text(), "---");
    EXPECT_EQ(window.slotBox(2)->text(), "#0300");
    EXPECT_FALSE(window.delButton(1)->isEnabled());
    EXPECT_TRUE(window.delButton(2)->isEnabled());
    EXPECT_TRUE(window.setButton(4)->isEnabled());
    EXPECT_TRUE(window.button("Command5")->isHidden());

    const auto colour = [&](int row) {
        return window.model()->data(window.model()->index(row, 5), Qt::BackgroundRole);
    };
    // Colour is matched on a slot's stored lines, not on the number alone. Model row 0 is
    // 'Astoria', as the detail label also shows.
    EXPECT_EQ(colour(0), QVariant(QColor(243, 247, 128)));  // C is the second used slot
    EXPECT_FALSE(colour(1).isValid());                      // another line
    EXPECT_FALSE(colour(2).isValid());                      // slot A has other lines
    EXPECT_EQ(window.detail("lblOrganization")->text(), "Astoria");
}

TEST_F(CustomerWindows, SetPutsTheCurrentCustomerIntoTheSlotAndDelEmptiesIt) {
    add(12, "Mill", {"Mill", "Old road"});
    frmKlientBaza window(*t);
    window.setSlot(4);
    EXPECT_EQ(window.slotBox(4)->text(), "#0012");
    EXPECT_EQ(window.clientSlots()[4].Lines[1].trimmed(), "Old road");
    EXPECT_TRUE(window.model()->rowColour(0).has_value());
    EXPECT_TRUE(window.delButton(4)->isEnabled());
    window.deleteSlot(4);
    EXPECT_EQ(window.slotBox(4)->text(), "---");
    EXPECT_FALSE(window.delButton(4)->isEnabled());
}

TEST_F(CustomerWindows, DeletingADraggedSelectionAsksThenRemovesTheRows) {
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        add(1, name);
    }
    frmKlientBaza window(*t);
    // selectRows(3, 1) covers rows 1 through 3. No keeps all five rows, and Yes removes b, c and
    // d.
    window.selectRows(3, 1);
    t.ui.answers.enqueue(MessageAnswer::No);
    window.deleteRecords();
    EXPECT_EQ(organizations(window).size(), 5);
    window.selectRows(3, 1);
    t.ui.answers.enqueue(MessageAnswer::Yes);
    window.deleteRecords();
    EXPECT_EQ(organizations(window), (QStringList{"a", "e"}));
}

TEST_F(CustomerWindows, OldFirmwareHidesTheSlotsAndDisablesTheCardsLines) {
    // Firmware below 6.0.1 hides the slots. The card shows the stored lines but disables them, and
    // accepting it keeps them unchanged.
    t->instrument.firmware = "5.4.9";
    add(12, "Mill", {"kept line"});
    frmKlientBaza window(*t);
    EXPECT_TRUE(window.slotPanel()->isHidden());
    frmKlient card(*t, window.model()->rows()[0]);
    EXPECT_FALSE(card.lineBox(0)->isEnabled());
    EXPECT_EQ(card.lineBox(0)->text(), "kept line");
    card.accept();
    ReportsDb db(*t);
    EXPECT_EQ(FindCustomer(db.db(), 12)->lines()[0], "kept line");
}

TEST_F(CustomerWindows, TheCardStoresOneForANonPositiveNumberAndRefusesATooLargeOne) {
    frmKlient card(*t, CustomerRow{});
    card.box("TxtOrganization")->setText("Bakery");
    // 40000 is over the 32767 named in the message, so the card stays open with one message. The
    // -5 typed next is stored as number 1.
    card.box("TxtNumber")->setText("40000");
    card.accept();
    EXPECT_EQ(card.result(), QDialog::Rejected);  // still open
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.contains("32767"));
    card.box("TxtNumber")->setText("-5");
    card.accept();
    EXPECT_EQ(card.result(), QDialog::Accepted);
    ReportsDb db(*t);
    EXPECT_EQ(FindCustomer(db.db(), 1)->values[1], "Bakery");
    EXPECT_FALSE(card.button("cmdPrint")->isEnabled());  // until the printer window lands
}

TEST_F(CustomerWindows, DecliningAReportsMissingCustomerClosesTheCardAtOnce) {
    t.ui.answers.enqueue(MessageAnswer::No);
    frmKlient declined(*t, ReportCustomer{77});
    EXPECT_FALSE(declined.opened());

    t.ui.answers.enqueue(MessageAnswer::Yes);
    frmKlient created(*t, ReportCustomer{77});
    ASSERT_TRUE(created.opened());
    EXPECT_EQ(created.box("TxtNumber")->text(), "77");
}

TEST_F(CustomerWindows, ColumnsFitTheirTextsUnlessTheUserSizedThem) {
    add(7, "Ciepłownia Miejska w Wałbrzychu");
    // Widths are saved at 15 units per pixel: 1800 is 120 and 200 is 3000. Ini index n is grid
    // column n-1.
    SaveIniAlpha(*t, "CustomerColWidth", "3", "1800");  // First name: the user's 120 pixels
    frmKlientBaza window(*t);
    QTableView* grid = window.grid();
    EXPECT_EQ(grid->columnWidth(2), 120);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (c != 2) {
            const int needed = qMax(grid->horizontalHeader()->sectionSizeHint(c),
                                    static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c));
            EXPECT_GE(grid->columnWidth(c), needed) << c;
        }
    }
    grid->setColumnWidth(4, 200);
    window.close();
    // Closing saves column 1, which was fitted and not sized by the user, as 1000 rather than its
    // pixel width.
    EXPECT_EQ(ReadColumnWidth(*t, "CustomerColWidth", 2), 1000);  // fitted: fits again next time
    EXPECT_EQ(ReadColumnWidth(*t, "CustomerColWidth", 3), 1800);
    EXPECT_EQ(ReadColumnWidth(*t, "CustomerColWidth", 5), 3000);
}
