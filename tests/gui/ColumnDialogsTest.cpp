#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "TestSupport.h"
#include "app/IniFile.h"
#include "reports/frmColumns.h"
#include "reports/frmReportColumns.h"

namespace {

// A session with the shipped English texts.
struct ColumnDialogs : ::testing::Test {
    TestSession t;

    void SetUp() override { LoadShippedLanguage(*t, "gb"); }
    static void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    QStringList buttonTexts(QDialog& dialog) {
        QStringList texts;
        for (const char* name :
             {"cmdAllOn", "cmdAllOff", "cmdDefault", "OKButton", "CancelButton"}) {
            texts.append(dialog.findChild<QPushButton*>(name)->text());
        }
        return texts;
    }
};

bool visible(const QList<ReportColumnDef>& columns, const char* name) {
    return columns[ReportColumnIndex(name)].Visible;
}

}  // namespace

TEST_F(ColumnDialogs, ReportColumnsShowsTheOfferedEntries) {
    QList<ReportColumnDef> columns = BuildReportColumns();
    columns[ReportColumnIndex("CO")].Visible = false;
    frmReportColumns dialog(*t, columns);
    EXPECT_EQ(dialog.windowTitle(), "Report columns");
    EXPECT_EQ(buttonTexts(dialog), QStringList({"All on", "All off", "Default", "OK", "Cl&ose"}));
    EXPECT_EQ(dialog.button("cmdEvidence")->text(), "Evidence");
    EXPECT_EQ(dialog.button("cmdEfficiency")->text(), "Efficiency");
    EXPECT_EQ(dialog.findChildren<QGroupBox*>().first()->title(), "Visible columns");

    EXPECT_EQ(dialog.box(1)->text(), "Report No");
    EXPECT_EQ(dialog.box(12), nullptr);
    ASSERT_EQ(dialog.box(13), dialog.boxFor("O2"));
    EXPECT_EQ(dialog.box(13)->text(), "Oxygen");  // the description
    EXPECT_EQ(dialog.box(13)->toolTip(), "[O2],[%]");
    EXPECT_EQ(dialog.boxFor("TD")->text(), t->Texts["TxtFuel_019"]);
    for (const char* hidden : {"O2ref", "Tcomp", "Soot", "Hex", "SO2Type"}) {
        EXPECT_EQ(dialog.boxFor(hidden), nullptr) << hidden;
    }
    EXPECT_FALSE(dialog.boxFor("CO")->isChecked());
    EXPECT_TRUE(dialog.boxFor("CO2")->isChecked());
    for (const char* name : {"#", "Number", "1-2-3", "Analyzer"}) {
        EXPECT_TRUE(dialog.boxFor(name)->isChecked() && !dialog.boxFor(name)->isEnabled()) << name;
    }
}

TEST_F(ColumnDialogs, ReportColumnsClicksAndButtons) {
    struct Case {
        const char* name;
        std::function<void(frmReportColumns&)> act;
        QStringList on, off;
    };
    const Case cases[] = {
        {"LastP1 switches its group",
         [](auto& d) { click(d.boxFor("LastP1")); },
         {"LastPressCor"},
         {"LastP0", "LastP1", "LastDeltaP"}},
        {"all off keeps the mandatory",
         [](auto& d) {
             click(d.button("cmdAllOff"));
             click(d.boxFor("XXXu"));
         },
         {"#", "Analyzer", "XXXu"},
         {"Date", "O2", "TD"}},
        {"default",
         [](auto& d) { click(d.button("cmdDefault")); },
         {"Customer", "O2", "SensorNameXXX", "Tint"},
         {"Comment", "CO", "TD"}},
        {"set button",
         [](auto& d) { click(d.button("cmdCO")); },
         {"O2"},
         {"CO2", "CO", "COmg", "COrel", "COu", "CO in Air"}},
    };
    for (const Case& k : cases) {
        QList<ReportColumnDef> columns = BuildReportColumns();
        frmReportColumns dialog(*t, columns);
        dialog.show();
        k.act(dialog);
        for (const QString& name : k.on) {
            EXPECT_TRUE(dialog.boxFor(name)->isChecked()) << k.name << ": " << name.toStdString();
        }
        EXPECT_TRUE(visible(columns, "TD")) << k.name << ": nothing changes before OK";
        click(dialog.button("OKButton"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << k.name;
        for (const QString& name : k.on) {
            EXPECT_TRUE(visible(columns, name.toUtf8())) << k.name << ": " << name.toStdString();
        }
        for (const QString& name : k.off) {
            EXPECT_FALSE(visible(columns, name.toUtf8())) << k.name << ": " << name.toStdString();
        }
        EXPECT_TRUE(visible(columns, "O2ref")) << k.name;
    }
}

TEST_F(ColumnDialogs, ReportColumnsCancelChangesNothingAndPreviewMarks) {
    QList<ReportColumnDef> columns = BuildReportColumns();
    frmReportColumns dialog(*t, columns);
    dialog.show();
    dialog.setAvailableLines(2);
    click(dialog.button("cmdDefault"));
    QStringList marked;
    for (int i = 0; i < kReportChooserBoxes; ++i) {
        if (dialog.box(i) && dialog.box(i)->property("beyondPreview").toBool()) {
            marked.append(dialog.box(i)->toolTip());
        }
    }
    EXPECT_EQ(marked, QStringList({"[Tamb],[°C]", "[Tint],[°C]", "[Press],[Pa]"}));
    click(dialog.button("CancelButton"));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(visible(columns, "CO") && visible(columns, "TD"));
}

TEST_F(ColumnDialogs, GridColumnsWritesWidthsOnOkOnly) {
    IniFile ini(t->SettingsFilePath());
    ini.write("CustomerColWidth", "1", "1200");
    ini.write("CustomerColWidth", "2", "-700");
    const QStringList captions{"Customer No", "Organization", "First name"};
    for (bool ok : {false, true}) {  // Cancel first: it must leave the file alone
        frmColumns dialog(*t, "CustomerColWidth", captions);
        EXPECT_EQ(dialog.windowTitle(), "Columns");
        EXPECT_EQ(buttonTexts(dialog),
                  QStringList({"All on", "All off", "Default", "OK", "Cancel"}));
        EXPECT_EQ(dialog.box(1)->text(), "Organization");
        EXPECT_TRUE(dialog.box(3)->isHidden() && !dialog.box(3)->isChecked());
        EXPECT_EQ(dialog.visibility(), QList<bool>({true, false, true}));
        dialog.show();
        click(dialog.box(0));
        click(dialog.box(1));
        EXPECT_EQ(dialog.widths(), QList<int>({0, 700, 1000}));
        click(dialog.button(ok ? "OKButton" : "CancelButton"));
        const QStringList stored{ini.read("CustomerColWidth", "1", ""),
                                 ini.read("CustomerColWidth", "2", ""),
                                 ini.read("CustomerColWidth", "3", "")};
        if (ok) {
            EXPECT_EQ(stored, QStringList({"-1200", "700", "1000"}));
            EXPECT_EQ(dialog.visibility(), QList<bool>({false, true, true}));
        } else {
            EXPECT_EQ(stored, QStringList({"1200", "-700", ""}));
            EXPECT_EQ(dialog.visibility(), QList<bool>({true, false, true}));
        }
    }
}

TEST_F(ColumnDialogs, GridColumnsDefaultTicksTheFirstFiveAndFifteenth) {
    QStringList captions;
    for (int i = 1; i <= 16; ++i) {
        captions.append(QString("Col %1").arg(i));
    }
    frmColumns dialog(*t, "FuelColWidth", captions, QList<int>(16, 900));
    dialog.show();
    click(dialog.button("cmdAllOff"));
    EXPECT_EQ(dialog.visibility(), QList<bool>(16, false));
    click(dialog.button("cmdDefault"));
    QList<bool> expected(16, false);
    for (int i : {0, 1, 2, 3, 4, 14}) {
        expected[i] = true;
    }
    EXPECT_EQ(dialog.visibility(), expected);
    EXPECT_EQ(dialog.widths()[14], 900);
    click(dialog.button("cmdAllOn"));
    EXPECT_EQ(dialog.visibility(), QList<bool>(16, true));
}
