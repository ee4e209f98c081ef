/*
 * Checks the column chooser of the report table and the column chooser of the fuel grid.
 * ReportChooserBoxes lays the catalogue out over a fixed number of boxes, with -1 for an empty
 * box, and ReportColumnChoice keeps one tick per catalogue entry: mandatory entries stay ticked,
 * grouped entries switch together, named sets toggle, and apply writes the ticks back into
 * Visible. For the grid, StoredGridWidths reads the widths stored in the settings file,
 * GridColumnChoice shows and hides columns by width, save writes the widths back and restore
 * returns to the widths it was given.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <functional>

#include "TestSupport.h"
#include "app/IniFile.h"
#include "reports/ColumnChooser.h"

namespace {

// Lists the names of the ticked entries in catalogue order.
QStringList tickedNames(const ReportColumnChoice& choice, const QList<ReportColumnDef>& catalogue) {
    QStringList names;
    for (int i = 0; i < catalogue.size(); ++i) {
        if (choice.ticked(i)) {
            names.append(catalogue[i].Name);
        }
    }
    return names;
}

QStringList namesOf(const QList<int>& entries, const QList<ReportColumnDef>& catalogue) {
    QStringList names;
    for (int entry : entries) {
        // An empty box, -1, shows as "-".
        names.append(entry < 0 ? QString("-") : catalogue[entry].Name);
    }
    return names;
}

}  // namespace

TEST(ReportColumnChooser, BoxesSkipHiddenEntriesAndLeaveOneEmptyBeforeO2) {
    const QList<ReportColumnDef> catalogue = BuildReportColumns();
    const QList<int> boxes = ReportChooserBoxes(catalogue);
    ASSERT_EQ(boxes.size(), kReportChooserBoxes);
    // Box 12 is left empty so that O2 starts at box 13.
    EXPECT_EQ(namesOf(boxes.mid(0, 15), catalogue),
              QStringList({"#", "Number", "1-2-3", "Date", "Time", "Device", "Analyzer", "Operator",
                           "Customer", "Comment", "Fuel No", "Avr Time", "-", "O2", "CO2"}));
    for (const char* notOffered :
         {"O2ref", "Tcomp", "Soot", "Hex", "Hex2", "O2Type", "COType", "NOType", "SO2Type"}) {
        EXPECT_FALSE(boxes.contains(ReportColumnIndex(notOffered))) << notOffered;
    }
    // The nine entries above get no box and every other entry gets one, so all remaining boxes are
    // empty.
    EXPECT_EQ(boxes.count(-1), kReportChooserBoxes - (kReportColumnCount - 9));
    EXPECT_EQ(catalogue[boxes[64]].Name, "TD");
}

TEST(ReportColumnChooser, ActionsTickTheRightEntries) {
    const QList<ReportColumnDef> catalogue = BuildReportColumns();
    using Action = std::function<void(ReportColumnChoice&)>;
    // These four stay ticked whatever the action does.
    const QStringList mandatory{"#", "Number", "1-2-3", "Analyzer"};
    // O2ref and Soot are visible but not offered: no action may touch them.
    const QStringList untouched{"O2ref", "Soot"};
    struct Case {
        const char* name;
        Action action;
        QStringList on;
        QStringList off;
    };
    // The "on" list of "all off" and "default" is the complete set of ticked entries, which the
    // size check after the loop relies on; the other cases only check the entries they name.
    const Case cases[] = {
        {"all on",
         [](auto& c) { c.allOn(); },
         {"O2", "LastP1", "TD", "Comment"},
         {"Tcomp", "Hex", "SO2Type"}},
        {"all off",
         [](auto& c) { c.allOff(); },
         mandatory + untouched,
         {"Date", "O2", "TD", "LastSoot2"}},
        {"default",
         [](auto& c) {
             // allOn comes first, so "default" has to clear as well as tick.
             c.allOn();
             c.defaults();
         },
         mandatory + untouched +
             QStringList{"Customer", "Device", "Fuel No", "Avr Time", "Date", "Time", "O2", "CO2",
                         "V_NO", "Press", "SensorNameIII", "SensorNameXXX", "Tamb", "Tint"},
         {"Operator", "Comment", "CO", "Tgas", "TD", "LastP0"}},
        {"mandatory cannot be cleared",
         [](auto& c) {
             c.setTicked(ReportColumnIndex("Analyzer"), false);
             c.setTicked(ReportColumnIndex("#"), false);
         },
         mandatory,
         {}},
        {"LastP1 switches its group",
         [](auto& c) { c.setTicked(ReportColumnIndex("LastP1"), false); },
         {"LastPressCor", "TD"},
         {"LastP0", "LastP1", "LastDeltaP"}},
        {"LastSoot2 switches its group on",
         [](auto& c) {
             c.allOff();
             c.setTicked(ReportColumnIndex("LastSoot2"), true);
         },
         {"LastSoot1", "LastSoot2", "LastSoot3"},
         {"LastSoot", "PressAbs"}},
        {"a set with any tick is cleared",
         [](auto& c) {
             // A single ticked member, COu, is enough for the toggle to clear the whole CO set.
             c.allOff();
             c.setTicked(ReportColumnIndex("COu"), true);
             c.toggle(ReportColumnSet::CO);
         },
         {},
         {"CO2", "CO", "COmg", "COrel", "COu", "CO in Air"}},
        {"a set without a tick is ticked",
         [](auto& c) {
             c.allOff();
             c.toggle(ReportColumnSet::NO);
         },
         {"V_NO", "NOm", "NOrel", "NOu", "NOx", "NOxmg", "NOxrel", "NOxu", "SensorNameIII"},
         {"SensorNameXXX", "CO"}},
        {"unit set covers offered entries only",
         [](auto& c) {
             c.allOff();
             // Tcomp belongs to no box, so the Celsius set leaves it unticked.
             c.toggle(ReportColumnSet::Celsius);
         },
         {"Tgas", "Tamb", "T1", "T2", "Tint", "TD"},
         {"Tcomp", "Press"}},
        {"evidence",
         [](auto& c) {
             c.allOff();
             c.toggle(ReportColumnSet::Evidence);
         },
         {"Operator", "Device", "Customer", "Comment", "Fuel No", "Avr Time", "Date", "Time"},
         {"O2"}},
    };
    for (const Case& k : cases) {
        ReportColumnChoice choice(catalogue);
        k.action(choice);
        const QStringList ticked = tickedNames(choice, catalogue);
        for (const QString& name : k.on) {
            EXPECT_TRUE(ticked.contains(name)) << k.name << ": " << name.toStdString();
        }
        for (const QString& name : k.off) {
            EXPECT_FALSE(ticked.contains(name)) << k.name << ": " << name.toStdString();
        }
        // Only these two cases list every ticked entry, so only for them does the count have to
        // match exactly.
        if (QString(k.name) == "all off" || QString(k.name) == "default") {
            EXPECT_EQ(ticked.size(), k.on.size()) << k.name;
        }
    }
}

TEST(ReportColumnChooser, ApplySetsVisibilityAndKeepsEntriesNotOffered) {
    QList<ReportColumnDef> catalogue = BuildReportColumns();
    catalogue[ReportColumnIndex("CO")].Visible = false;
    ReportColumnChoice choice(catalogue);
    // The starting ticks follow Visible, so CO, hidden in the catalogue, starts unticked.
    EXPECT_FALSE(choice.ticked(ReportColumnIndex("CO")));
    choice.allOff();
    choice.setTicked(ReportColumnIndex("XXXu"), true);
    // Offered entries take their tick as Visible, while O2ref and Soot keep the Visible they
    // already had.
    choice.apply(catalogue);
    QStringList visible;
    for (const ReportColumnDef& column : catalogue) {
        if (column.Visible) {
            visible.append(column.Name);
        }
    }
    EXPECT_EQ(visible, QStringList({"#", "Number", "1-2-3", "Analyzer", "O2ref", "XXXu", "Soot"}));
}

TEST(ReportColumnChooser, BoxesBeyondThePreviewLinesAreMarked) {
    const QList<ReportColumnDef> catalogue = BuildReportColumns();
    ReportColumnChoice choice(catalogue);
    // The six ticked entries counted from O2 are O2, CO2, V_NO, Tamb, Tint and Press.
    choice.defaults();  // counted from O2: O2, CO2, V_NO, Tamb, Tint, Press
    const struct {
        int lines;
        QStringList marked;
    } cases[] = {
        {-1, {}},
        {10, {}},
        {5, {}},
        {4, {"Press"}},
        {3, {"Tint", "Press"}},
        {0, {"CO2", "V_NO", "Tamb", "Tint", "Press"}},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(namesOf(choice.beyondPreview(k.lines), catalogue), k.marked) << k.lines;
    }
}

struct GridColumnChooser : ::testing::Test {
    TestSession t;
    // The widths are stored under this section with the 1-based column number as the key.
    const QString section = "FuelColWidth";

    // The data folder has to exist before the settings file can be written.
    void SetUp() override { QDir().mkpath(t->DataFolder); }

    void store(int column, const QString& width) {
        IniFile(t->SettingsFilePath()).write(section, QString::number(column), width);
    }
    QString stored(int column) {
        return IniFile(t->SettingsFilePath()).read(section, QString::number(column), "<absent>");
    }
};

TEST_F(GridColumnChooser, ShowingAndHidingFollowsTheStoredWidths) {
    store(1, "1200");
    store(2, "-800");
    store(3, "30");
    // 1200 is kept, the negative -800 and the zero open as hidden (0), and 30 also opens as 0.
    store(5, "0");  // column 4 has no key: 1000
    const QList<int> opened = StoredGridWidths(*t, section, 5);
    EXPECT_EQ(opened, QList<int>({1200, 0, 0, 1000, 0}));

    GridColumnChoice choice(*t, section, opened);
    EXPECT_EQ(choice.visibility(), QList<bool>({true, false, false, true, false}));
    choice.setTicked(0, false);
    // Showing a column that was stored as -800 gives it 800.
    choice.setTicked(1, true);  // the hidden width, made positive
    choice.setTicked(2, true);  // nothing usable stored: 960
    choice.setTicked(4, true);
    choice.setTicked(3, false);
    // Hiding a column sets its width to 0, and column 4, which opened with 1000, is now hidden.
    EXPECT_EQ(choice.widths(), QList<int>({0, 800, 960, 0, 960}));
    choice.setTicked(0, true);  // back to the width it opened with
    // Ticking and clearing again leaves column 0 hidden, yet it keeps 1200 as the width it will
    // show with.
    choice.setTicked(0, false);
    choice.save();
    // save stores a hidden column as the negative of its width and a shown column as its width, so
    // a later read gives 0 for the hidden ones.
    EXPECT_EQ(QStringList({stored(1), stored(2), stored(3), stored(4), stored(5)}),
              QStringList({"-1200", "800", "960", "-1000", "960"}));
    EXPECT_EQ(StoredGridWidths(*t, section, 5), QList<int>({0, 800, 960, 0, 960}));
}

TEST_F(GridColumnChooser, BulkChoicesCoverOnlyTheFortyBoxes) {
    // 45 columns, of which only the first kGridChooserBoxes have boxes; column 20 starts hidden.
    QList<int> widths(45, 1000);
    widths[20] = 0;
    const struct {
        const char* name;
        std::function<void(GridColumnChoice&)> action;
        QList<int> shown;  // boxes ticked afterwards
    } cases[] = {
        {"all on", [](auto& c) { c.allOn(); }, {}},
        {"all off", [](auto& c) { c.allOff(); }, {}},
        {"default", [](auto& c) { c.defaults(); }, {0, 1, 2, 3, 4, 14}},
    };
    for (const auto& k : cases) {
        GridColumnChoice choice(*t, section, widths);
        k.action(choice);
        const QList<bool> visible = choice.visibility();
        for (int box = 0; box < kGridChooserBoxes; ++box) {
            // "all on" ticks every box, including box 20, which started hidden; "all off" clears
            // them all; "default" ticks boxes 0 to 4 and 14.
            const bool expected = QString(k.name) == "all on" ||
                                  (QString(k.name) == "default" && k.shown.contains(box));
            EXPECT_EQ(visible[box], expected) << k.name << " box " << box;
        }
        // The five columns beyond the boxes keep their width whatever the bulk action.
        EXPECT_EQ(choice.widths().mid(40), QList<int>(5, 1000)) << k.name;
        // restore gives back the widths the choice was built with.
        choice.restore();
        EXPECT_EQ(choice.widths(), widths) << k.name;
    }
}
