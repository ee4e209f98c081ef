/*
 * Runs the fuel table functions against the shipped reports database through ReportsDbFixture,
 * whose s() session and sql() helper set up each case. row() and numbers() read everything back
 * through SelectFuels and FuelFromRow, so each check sees what a later select would. The tests
 * cover the free-number search, and adding, saving and deleting with protected numbers refused.
 * They also cover merging the session's UserFuels with the table, an import that adds all or
 * nothing, and restoring a damaged file from the install folder's copy.
 */
#include <gtest/gtest.h>

#include "database/ReportsDbFixture.h"
#include "records/FuelStore.h"

namespace {

struct FuelStore : ReportsDbFixture {
    // Scans every row for the number and returns a default FuelRecord when none matches.
    FuelRecord row(int number) {
        const FuelTable t = SelectFuels(s());
        for (const QVariantList& r : t.rows) {
            if (r.value(0).toInt() == number) {
                return FuelFromRow(t.columns, r);
            }
        }
        return {};
    }
    QList<int> numbers() {
        QList<int> list;
        for (const QVariantList& r : SelectFuels(s()).rows) {
            list.append(r.value(0).toInt());
        }
        return list;
    }
    static FuelRecord fuel(int number, const char* name, double hv) {
        FuelRecord f;
        f.number = number;
        f.name = name;
        f.HV = hv;
        // Kind 1 makes the fuel non-gaseous, as any non-zero kind does.
        f.Kind = 1;
        return f;
    }
};

}  // namespace

TEST_F(FuelStore, TheShippedTableHoldsTheBuiltInAndFurtherFuels) {
    const FuelTable t = SelectFuels(s());
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    EXPECT_EQ(t.columns.mid(0, 12), FuelColumns());
    EXPECT_EQ(numbers().mid(0, 6), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(numbers().contains(255));
    EXPECT_TRUE(row(0).gaseous());
    EXPECT_EQ(row(0).CO2max, 11.8);
    // Every shipped fuel fits the instrument's slot exactly, so a slot filled
    // from the table never reads back as different.
    for (const int n : numbers()) {
        const FuelRecord f = row(n);
        EXPECT_EQ(FuelRecordProblem(f), "") << n;
        FuelRecord back = DecodeFuelRecord(EncodeFuelRecord(f));
        // The name is taken from f before comparing, so only the encoded values decide the match.
        back.name = f.name;
        EXPECT_EQ(back, f) << n;
    }
}

TEST_F(FuelStore, FreeNumberIsTheLowestGapFromSix) {
    // Free numbers are searched from 6 upward. The shipped table's first gap is 14; after deleting
    // 10 to 199 it is 10; with 10 to 254 taken it is 255.
    EXPECT_EQ(SzukajWolnyNrPaliwa(s()), 14);
    sql({"DELETE FROM Fuels WHERE [Fuel No] >= 10 AND [Fuel No] < 200"});
    EXPECT_EQ(SzukajWolnyNrPaliwa(s()), 10);
    const FuelChange added = AddNewFuel(s());
    ASSERT_TRUE(added.ok()) << added.error.toStdString();
    EXPECT_EQ(added.number, 10);
    EXPECT_EQ(row(10).name, "");
    EXPECT_FALSE(row(10).gaseous());
    sql(
        {"WITH RECURSIVE n(x) AS (SELECT 10 UNION ALL SELECT x + 1 FROM n WHERE x < 254) "
         "INSERT INTO Fuels ([Fuel No], [Name]) SELECT x, 'F' FROM n"});
    EXPECT_EQ(SzukajWolnyNrPaliwa(s()), 255);
    // A full table gets no second fuel 255.
    EXPECT_FALSE(AddNewFuel(s()).ok());
    EXPECT_EQ(numbers().count(255), 1);
}

TEST_F(FuelStore, ProtectedFuelsAreNeitherSavedNorDeleted) {
    FuelRecord builtIn = row(3);
    builtIn.HV = 1;
    EXPECT_FALSE(SaveFuel(s(), builtIn).ok());
    EXPECT_EQ(row(3).HV, 93.2);
    // Fuel 9 lies between 6 and 199, so saving it updates the stored row, kind included.
    FuelRecord own = row(9);
    own.HV = 22.5;
    own.Kind = 1;
    ASSERT_TRUE(SaveFuel(s(), own).ok());
    EXPECT_EQ(row(9).HV, 22.5);
    EXPECT_FALSE(row(9).gaseous());

    // Lowest first: the selection 12, 10, 255 deletes 10 and 12, then stops.
    const FuelDeletion d = DeleteFuels(s(), {12, 255, 10});
    EXPECT_EQ(d.deleted, 2);
    EXPECT_EQ(d.refusedNumber, 255);
    EXPECT_FALSE(numbers().contains(10));
    EXPECT_FALSE(numbers().contains(12));
    // Sorted, 3 comes first and is protected, so the run stops before 11 and nothing is deleted.
    EXPECT_EQ(DeleteFuels(s(), {3, 11}).deleted, 0);
    EXPECT_TRUE(numbers().contains(11));
}

TEST_F(FuelStore, MergingTheSlotsIntoTheTable) {
    const FuelRecord propane = row(7);
    FuelRecord pellets = row(12);
    pellets.HV = 18;
    FuelRecord builtIn = row(3);
    builtIn.HV = 1;
    // Slot by slot: propane matches the table, and pellets differ and take the table's 17.5.
    // Number 40 is missing from the table and is added from its slot, while built-in fuel 3 is
    // skipped both ways. The call returns true because something differed.
    t->UserFuels = {propane, pellets, fuel(40, "Rapeseed oil", 37.4), builtIn};
    EXPECT_TRUE(CompareUserFuelsToBase(s()));
    EXPECT_EQ(t->UserFuels[0], propane);
    EXPECT_EQ(t->UserFuels[1].HV, 17.5);  // the table's value wins
    EXPECT_EQ(row(40).name, "Rapeseed oil");
    EXPECT_EQ(row(40).HV, 37.4);
    EXPECT_EQ(t->UserFuels[3].HV, 1);  // a built-in fuel is not merged
    EXPECT_EQ(row(3).HV, 93.2);
    // Now in step: no difference.
    EXPECT_FALSE(CompareUserFuelsToBase(s()));

    // The unused slot takes the table's row without a warning.
    t->UserFuels[3] = fuel(255, "junk", 5);
    EXPECT_FALSE(CompareUserFuelsToBase(s()));
    EXPECT_EQ(t->UserFuels[3].name, "---");
    EXPECT_EQ(t->UserFuels[3].HV, 0);
}

TEST_F(FuelStore, AnImportThatFailsPartWayAddsNothing) {
    sql(
        {"CREATE TRIGGER refuse BEFORE INSERT ON Fuels WHEN NEW.[Name] = 'Bad' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END"});
    const QList<int> before = numbers();
    // The trigger aborts the second insert, and the first insert is undone with it.
    EXPECT_FALSE(ImportFuels(s(), {fuel(0, "Good", 1), fuel(0, "Bad", 2)}).ok());
    EXPECT_EQ(numbers(), before);
    const FuelChange done = ImportFuels(s(), {fuel(0, "Good", 1), fuel(0, "Better", 2)});
    ASSERT_TRUE(done.ok()) << done.error.toStdString();
    // number counts the imported fuels, which take the free numbers 14 and 15 in turn.
    EXPECT_EQ(done.number, 2);
    EXPECT_EQ(row(14).name, "Good");
    EXPECT_EQ(row(15).name, "Better");
}

TEST_F(FuelStore, AFileThatIsNoDatabaseIsReplacedOnlyWhenTheUserAgrees) {
    WriteFile(t->InstallFolder + "/qb70.db", ReadFile(BIN_DIR "/qb70.db"));
    // The template goes into the install folder, and the data file is overwritten with bytes that
    // are no database.
    WriteFile(t->ConnectionString, QByteArray(4096, 'x'));
    // A damaged file is newer than the template: the restore must still replace it.
    t.ui.answers.enqueue(MessageAnswer::No);
    // Answering No leaves the damaged file untouched and reports failure.
    EXPECT_FALSE(CheckFuelsDatabase(s()));
    EXPECT_EQ(ReadFile(t->ConnectionString), QByteArray(4096, 'x'));
    t.ui.answers.enqueue(MessageAnswer::Yes);
    EXPECT_TRUE(CheckFuelsDatabase(s()));
    EXPECT_TRUE(numbers().contains(0));
    // A second check on the restored file also passes.
    EXPECT_TRUE(CheckFuelsDatabase(s()));
}
