/*
 * Exercises the report print windows against a small reports database that SetUp fills for every
 * test. The report views open a preview from their print button. The preview's switches and zoom
 * redraw the page and are written to the settings file. The preview also saves a PDF. The Dozoro
 * print window builds customer lines, limits comment lines and spacing, prints to a simulated
 * instrument and stores its choices. Keys 1 to 5 and customer 5 exist in each test; the Dozoro
 * print test fills the simulated instrument's own session the same way.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "TestSupport.h"
#include "app/IniFile.h"
#include "database/ReportsDatabase.h"
#include "gui/DialogDriver.h"
#include "printing/frmPreview.h"
#include "printing/frmPrintDozoro.h"
#include "reports/frmRaport.h"
#include "reports/frmRaportBaroxa.h"
#include "support/SimInstrument.h"

namespace {

// English texts, a triple series (keys 1-4) and a pressure-meter report (key
// 5) of customer 5, and that customer.
void fillDatabase(Session& s) {
    // The English texts are loaded first, so the captions and messages compared later are the
    // shipped English ones.
    LoadShippedLanguage(s, "gb");
    s.ConnectionString = s.DataFolder + "/qb70.db";
    s.TitleText = "Portable";
    // The connection string is set above, before the database object is built on the session.
    ReportsDb db(s);
    QSqlQuery q(db.db());
    for (const char* statement :
         {"INSERT INTO Reports ([#], [Number], [1-2-3], [Analyzer], [Device], [Customer], [O2]) "
          "VALUES (1, 7, 1, 'A1', 'QB70', 5, '4.1'), (2, 7, 2, 'A1', 'QB70', 5, '4.2'), "
          "(3, 7, 3, 'A1', 'QB70', 5, '4.3'), (4, 7, 4, 'A1', 'QB70', 5, '4.2'), "
          "(5, 31, 0, 'B2', 'Baroxa II', 5, '---')",
          "INSERT INTO Boilers ([Customer No], [Organization], [Phone]) "
          "VALUES (5, 'Heat Works', '555 123')"}) {
        // Each statement is checked on its own, and a failing statement's text goes into the
        // failure message.
        EXPECT_TRUE(q.exec(statement)) << statement;
    }
}

struct PrintWindows : ::testing::Test {
    TestSession t;
    void SetUp() override { fillDatabase(*t); }
    QString ini(const char* section, const char* key) {
        return IniFile(t->SettingsFilePath()).read(section, key, "<none>");
    }
};

}  // namespace

TEST_F(PrintWindows, ReportViewsPrintTheReportOnShow) {
    struct Case {
        qint64 key;
        bool baroxa;
        int number;
    };
    // Key 2 is a member of series number 7, and key 5 is the pressure-meter report number 31. The
    // flag picks the view class that matches each.
    for (const Case& c : {Case{2, false, 7}, Case{5, true, 31}}) {
        std::unique_ptr<ReportViewBase> view;
        if (c.baroxa) {
            view = std::make_unique<frmRaportBaroxa>(*t, c.key);
        } else {
            view = std::make_unique<frmRaport>(*t, c.key);
        }
        ASSERT_TRUE(view->printButton()->isEnabled());
        int number = -1;
        // The handler is registered before the click that shows the preview. number stays -1 if no
        // preview appears, so the check below fails then.
        WhenDialogOpens<frmPreview>([&](frmPreview* preview) {
            number = preview->data().number;
            EXPECT_FALSE(preview->picture().isNull());
            preview->reject();
        });
        view->printButton()->click();
        EXPECT_EQ(number, c.number);
    }
}

TEST_F(PrintWindows, PreviewSwitchesRedrawAndPersist) {
    {
        frmPreview preview(*t, 1);
        ASSERT_TRUE(preview.data().triple);
        // With every section on, 32 lines are free. Dropping the customer and analyzer sections
        // frees 13 more, giving 45.
        EXPECT_EQ(preview.intAvailableLine(), 32);
        preview.box("chkCustomer")->setChecked(false);
        preview.box("chkAnalizator")->setChecked(false);
        EXPECT_EQ(preview.intAvailableLine(), 45);
        preview.box("chkSiatka")->setChecked(true);
        // The page's drawing op count with the results drawn, compared once the results are
        // switched off.
        const qsizetype withResults = preview.page().ops.size();
        preview.box("chkRaport")->setChecked(false);
        EXPECT_TRUE(preview.box("chkPaliwo")->isHidden());
        EXPECT_LT(preview.page().ops.size(), withResults);
        preview.zoomList()->setCurrentIndex(2);
        preview.box("chkKontrola")->setChecked(false);
        // The close happens inside the block, before the settings are read back below. Kolor was
        // never touched, so it must stay absent.
        preview.button("cmdClose")->click();
    }
    EXPECT_EQ(ini("Preview", "Kontrola"), "0");
    EXPECT_EQ(ini("Preview", "Customer"), "0");
    EXPECT_EQ(ini("Preview", "Siatka"), "1");
    EXPECT_EQ(ini("Preview", "Raport"), "0");
    EXPECT_EQ(ini("Preview", "Zoom"), "2");
    EXPECT_EQ(ini("Preview", "Kolor"), "<none>");
    // A second preview of the same report must pick the saved switches and zoom back up.
    frmPreview again(*t, 1);
    EXPECT_FALSE(again.box("chkCustomer")->isChecked());
    EXPECT_EQ(again.zoomList()->currentIndex(), 2);
}

TEST_F(PrintWindows, PreviewSavesThePageAsPdf) {
    frmPreview preview(*t, 4);
    const QString path = t->DataFolder + "/page.pdf";
    ASSERT_TRUE(preview.saveAsPdf(path));
    EXPECT_TRUE(ReadFile(path).startsWith("%PDF"));
    // A folder that does not exist makes the save fail and adds exactly one message.
    EXPECT_FALSE(preview.saveAsPdf(t->DataFolder + "/no/such/folder/page.pdf"));
    EXPECT_EQ(t.ui.messages.size(), 1);
}

TEST_F(PrintWindows, DozoroWindowBuildsChecksAndPrints) {
    // The window works on the simulated instrument's session, so that session's database is filled
    // too.
    SimInstrument in(40, "6.0.1");
    fillDatabase(in.s());
    {
        frmPrintDozoro w(in.s(), 5);
        EXPECT_TRUE(w.lines().contains("Phone:        555 123"));
        // A fifth comment line is refused and cut back.
        w.commentText()->setPlainText("a\nb\nc\nd\ne");
        EXPECT_EQ(in.ui().messages.size(), 1);
        EXPECT_EQ(w.options().comment, QStringList({"a", "b", "c", "d"}));
        // Spacing 17 is refused: after cmdOdstep the box reads 11 and a second message appears.
        w.spacingBox()->setText("17");
        w.button("cmdOdstep")->click();
        EXPECT_EQ(w.spacingBox()->text(), "11");
        EXPECT_EQ(in.ui().messages.size(), 2);
        w.button("cmdOdstepAll")->click();  // every column box on: all off
        EXPECT_FALSE(w.columnBox(0)->isChecked());
        EXPECT_TRUE(w.lines().contains("Phone:"));
        // Printing is done with the session marked online. The simulated printer output must then
        // hold the customer's phone.
        in.s().IsOnline = true;
        w.button("cmdPrint")->click();
        EXPECT_TRUE(in.sim->printerOutput().contains("555 123"));
        w.button("cmdClose")->click();
    }
    // After the all-off click, column 0's setting reads "1_0". The fourth comment line, index 3,
    // keeps "d".
    EXPECT_EQ(IniFile(in.s().SettingsFilePath()).read("PrintDozoro", "chkEle_Kol0", ""), "1_0");
    EXPECT_EQ(IniFile(in.s().SettingsFilePath()).read("PrintDozoro", "txtKoment3", ""), "d");
}

TEST_F(PrintWindows, DozoroPreviewShowsEveryPrinterColumn) {
    frmPrintDozoro w(*t, 5);
    w.show();
    QApplication::processEvents();
    // Line 1 is the customer identifier, right-aligned to the last column.
    QLabel* line = w.previewLine(1);
    // The customer line spans every printer column. Its visible width must be at least the pixel
    // width of its whole text, so nothing is clipped.
    ASSERT_EQ(line->text().size(), kPrinterColumns);
    const int full = line->fontMetrics().horizontalAdvance(line->text());
    EXPECT_GE(line->visibleRegion().boundingRect().width(), full);
}

TEST_F(PrintWindows, DozoroFaxBoxReadsFaxInEveryLanguage) {
    for (const char* code : {"gb", "de", "pl", "xx"}) {  // xx: the default texts alone
        LoadShippedLanguage(*t, code);
        frmPrintDozoro w(*t, 5);
        // In each language, element box 4 shows the TxtPMar_013 text and must differ from box 3.
        EXPECT_EQ(w.elementBox(4)->text(), t->Texts["TxtPMar_013"]) << code;
        EXPECT_NE(w.elementBox(4)->text(), w.elementBox(3)->text()) << code;
    }
}

TEST_F(PrintWindows, DozoroWindowWithoutTheCustomerSaysSo) {
    // Customer 99 has no Boilers row. Building the window gives one message that names the number.
    frmPrintDozoro w(*t, 99);
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.contains("99"));
}
