/*
 * Tests the fuels window over the shipped database: colours, slot rules, editing, import and saved
 * column widths. The session marks the user slots as read, sets slot 0 from fuel 7 and marks the
 * other slots 255. Messages and beeps are counted on t.ui. SetUp zeroes the beeps from the
 * language load so that each test counts from zero.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "TestSupport.h"
#include "app/AppSettings.h"
#include "gui/DialogDriver.h"
#include "records/FuelCodecs.h"
#include "records/FuelStore.h"
#include "records/frmDiaFuelUpd.h"
#include "records/frmFuel.h"
#include "settings/AnalyzerSettings.h"

namespace {

// The fuels window over the shipped database, with slots as read.
struct FuelWindow : ::testing::Test {
    TestSession t;

    void SetUp() override {
        LoadShippedLanguage(*t, "gb");
        t->ConnectionString = t->DataFolder + "/qb70.db";
        t->UserFuelsRead = true;
        t->Settings.ModeFlags = 1;
        // Number 255 marks a slot as empty. Slot 0 then gets the table row whose column 0 is 7, so
        // the window finds it matching and shows no message.
        for (int i = 0; i < kUserFuelSlots; ++i) {
            t->UserFuels[i].number = 255;
        }
        const FuelTable table = SelectFuels(*t);
        for (const QVariantList& r : table.rows) {
            if (r.value(0).toInt() == 7) {
                t->UserFuels[0] = FuelFromRow(table.columns, r);
            }
        }
        t.ui.beeps = 0;  // loading the language beeps
    }
    // Finds a fuel by the number in column 0, not by position. Returns -1 when no row holds that
    // number, as the import test checks.
    int rowOf(frmFuel& w, int number) {
        for (int r = 0; r < w.grid()->rowCount(); ++r) {
            if (w.grid()->item(r, 0)->text().toInt() == number) {
                return r;
            }
        }
        return -1;
    }
    void select(frmFuel& w, int number) { w.grid()->setCurrentCell(rowOf(w, number), 0); }
};

}  // namespace

TEST_F(FuelWindow, ShowsTheTableAndTheSlots) {
    frmFuel w(*t);
    EXPECT_EQ(w.grid()->item(rowOf(w, 0), 1)->text(), "Natural gas");
    EXPECT_EQ(w.grid()->item(rowOf(w, 0), 0)->background().color(), QColor(224, 224, 255));
    EXPECT_EQ(w.grid()->item(rowOf(w, 7), 3)->background().color(), QColor(255, 255, 128));
    EXPECT_TRUE(w.grid()->isColumnHidden(w.grid()->columnCount() - 1));
    EXPECT_FALSE(w.slotPanel()->isHidden());
    EXPECT_TRUE(w.fixedO2refBox()->isChecked());
    EXPECT_EQ(w.slotNumber(0)->text(), "7");
    EXPECT_TRUE(t.ui.messages.isEmpty());  // slot 0 matches the table

    t->UserFuelsRead = false;
    w.Refresh();
    EXPECT_TRUE(w.slotPanel()->isHidden());
    EXPECT_FALSE(w.button("Command2")->isEnabled());
}

TEST_F(FuelWindow, ProtectedFuelsStayLockedAndOutOfTheSlots) {
    frmFuel w(*t);
    // Fuel 3 is protected, so Edit refuses it with message 031 and slotting it only beeps.
    // Slotting fuel 7 into slot 0, where it already sits, beeps too. Fuel 12 goes into slot 1 with
    // its fields merged from the table.
    select(w, 3);
    w.EditOrSave();
    EXPECT_FALSE(w.editing());
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, t->Texts["TxtMsg_031"]);
    w.ChangeSlot(1);
    EXPECT_EQ(t.ui.beeps, 1);
    EXPECT_EQ(t->UserFuels[1].number, 255);
    select(w, 7);  // already in slot 0
    w.ChangeSlot(0);
    EXPECT_EQ(t.ui.beeps, 2);
    select(w, 12);
    w.ChangeSlot(1);
    EXPECT_EQ(t->UserFuels[1].number, 12);
    EXPECT_EQ(t->UserFuels[1].name, "Wood pellets");  // the merge loaded it
}

TEST_F(FuelWindow, EditAndSaveAFuel) {
    frmFuel w(*t);
    select(w, 9);
    w.EditOrSave();
    ASSERT_TRUE(w.editing());
    EXPECT_FALSE(w.grid()->isEnabled());
    // The heating value is typed with a decimal comma and read back as 22.5. The grid stays
    // disabled while editing.
    w.box("txtHV")->setText("22,5");
    w.box("txtName")->setText("Biogas 60");
    w.EditOrSave();
    EXPECT_FALSE(w.editing());
    const FuelTable table = SelectFuels(*t);
    bool found = false;
    for (const QVariantList& r : table.rows) {
        const FuelRecord f = FuelFromRow(table.columns, r);
        if (f.number == 9) {
            found = true;
            EXPECT_EQ(f.HV, 22.5);
            EXPECT_EQ(f.name, "Biogas 60");
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(FuelWindow, ImportsOnlyTheMarkedEntries) {
    frmFuel w(*t);
    FuelRecord a, b;
    a.name = "First";
    b.name = "Second";
    // The handler must be queued before ImportEntries, whose modal dialog blocks. Both entries
    // start marked 'x', and toggle(0) unmarks the first, so only Second is added, as number 14.
    WhenDialogOpens<frmDiaFuelUpd>([](frmDiaFuelUpd* d) {
        EXPECT_EQ(d->grid()->item(0, 0)->text(), "x");
        d->toggle(0);
        d->accept();
    });
    w.ImportEntries({a, b});
    EXPECT_EQ(w.grid()->item(rowOf(w, 14), 1)->text(), "Second");
    EXPECT_EQ(rowOf(w, 15), -1);
    EXPECT_EQ(t.ui.messages.last().text, "Added 1 fuel(s)");
}

TEST_F(FuelWindow, ColumnsFitTheirTextsUnlessTheUserSizedThem) {
    // The scale matches the customer grid: 1800 is 120 pixels, and 90 pixels saves as 1350. The
    // hidden last column is left out of the width check.
    SaveIniAlpha(*t, "FuelColWidth", "3", "1800");  // CO2max: the user's 120 pixels
    frmFuel w(*t);
    QTableWidget* grid = w.grid();
    EXPECT_EQ(grid->columnWidth(2), 120);
    for (int c = 0; c < grid->columnCount() - 1; ++c) {
        if (c != 2) {
            const int needed = qMax(grid->horizontalHeader()->sectionSizeHint(c),
                                    static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c));
            EXPECT_GE(grid->columnWidth(c), needed) << c;
        }
    }
    grid->setColumnWidth(4, 90);
    w.close();
    EXPECT_EQ(ReadColumnWidth(*t, "FuelColWidth", 2), 1000);  // the name was fitted
    EXPECT_EQ(ReadColumnWidth(*t, "FuelColWidth", 3), 1800);
    EXPECT_EQ(ReadColumnWidth(*t, "FuelColWidth", 5), 1350);
}
