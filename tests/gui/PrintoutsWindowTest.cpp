/*
 * Drives the printout layout editor over an identified simulated instrument. It covers opening the
 * editor from the main window, the texts and first page shown, and edits that change the printout
 * table and the preview. It also covers inserting and removing lines, sending codes, user texts
 * and options to instrument memory, and saving, loading and resetting printout files. open reads
 * the printouts from the instrument and fails the test if that read fails, then builds the window.
 * codes reads memory block 8 back, so a test can compare the stored codes before and after
 * OKButton.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "AttachSimulator.h"
#include "Simulator.h"
#include "TestSupport.h"
#include "app/MDIGlowne.h"
#include "gui/DialogDriver.h"
#include "gui/LayoutEditorFixture.h"
#include "layouts/PrintoutCodecs.h"
#include "layouts/Printouts.h"
#include "layouts/frmPrinOuts.h"

namespace {

// One blank preview line: 24 spaces, the width of every line label text expected below.
const QString kBlank(24, ' ');

// The editor over an identified simulated instrument, with the shipped English texts.
struct PrintoutsWindow : LayoutEditorFixture {
    std::unique_ptr<frmPrinOuts> open() {
        EXPECT_TRUE(ReadPrintouts(*t));
        return std::make_unique<frmPrinOuts>(*t);
    }
    QByteArray codes() { return sim->memory(8).read(0, kPrintoutBlockSize); }
    static void click(frmPrinOuts& w, const char* name) { w.button(name)->click(); }
    // Clicks the line's label with the mouse, which selects that line in the editor the way a user
    // would.
    static void clickLine(frmPrinOuts& w, int line) {
        QTest::mouseClick(w.lineLabel(line), Qt::LeftButton);
    }
};

}  // namespace

TEST_F(PrintoutsWindow, OpensFromMenuAndToolbarWithThePrintoutsRead) {
    // connectTo is called with each instrument type in turn, and the window must open with the
    // printouts read for both.
    for (quint8 type : {40, 21}) {
        connectTo(type);
        MDIGlowne window(*t);
        for (QAction* command :
             {window.menuAction("mnuPrintOuts"), window.toolAction("Printouts")}) {
            ASSERT_TRUE(command->isEnabled());
            QString lineOne;
            WhenDialogOpens<frmPrinOuts>([&lineOne](frmPrinOuts* dialog) {
                lineOne = dialog->lineLabel(1)->text();
                dialog->reject();
            });
            command->trigger();
            EXPECT_EQ(lineOne, "    device #00000000    ") << int(type);
        }
        // The menu command and the toolbar command each open the window once, which gives the
        // factor of two.
        EXPECT_EQ(sim->framesReceived(3), 2 * 3);  // codes, texts, operator name each time
    }
}

TEST_F(PrintoutsWindow, ShowsTextsHeaderAndPageOne) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Analyzer printouts defining");
    EXPECT_EQ(w->tabs()->tabText(3), "Printout &4");
    EXPECT_EQ(w->button("cmdInsert")->text(), "&Insert line");
    EXPECT_EQ(w->button("cmdDefault")->text(), "Default");
    EXPECT_EQ(w->partialBox()->text(), "Print &partial results");
    EXPECT_EQ(w->fastBox()->toolTip(), "Printer with the fast print mode");
    EXPECT_EQ(w->option(kOptionNoLine)->text(), "No line");
    EXPECT_EQ(w->label("Label9")->text(), "V e l k a r ");
    EXPECT_EQ(w->label("Label10")->text(), "QB-70plus #4000123456");
    EXPECT_EQ(w->pageHeader()->text(), "1 ---------#1-----------");
    EXPECT_EQ(w->userText(0)->text(), "FLUE GAS SERVICE");
    EXPECT_EQ(w->lineLabel(10)->text(), "O2           5.12 %     ");
    // A line coded as no line is drawn as the centred NO LINE!!! marker, in italics.
    EXPECT_EQ(w->lineLabel(29)->text(), "       NO LINE!!!       ");
    EXPECT_TRUE(w->lineLabel(29)->styleSheet().contains("italic"));
    // Line 1 (the maker line) is selected: special lines, item 0.
    EXPECT_TRUE(w->option(1)->isChecked());
    EXPECT_EQ(w->list(1)->currentIndex(), 0);
    // List 0 has no current item, because the selected maker line belongs to list 1.
    EXPECT_EQ(w->list(0)->currentIndex(), -1);
}

TEST_F(PrintoutsWindow, PreviewFollowsEdits) {
    auto w = open();
    clickLine(*w, 10);
    EXPECT_EQ(w->label("lblCode")->text(), "0");
    EXPECT_TRUE(w->option(0)->isChecked());
    w->list(3)->setCurrentIndex(0);
    EXPECT_EQ(t->PrintoutTable[0][10], 71);
    EXPECT_EQ(w->lineLabel(10)->text(), "========================");
    EXPECT_TRUE(w->option(3)->isChecked());
    EXPECT_EQ(w->list(0)->currentIndex(), -1);

    clickLine(*w, 26);  // user text 0
    EXPECT_TRUE(w->option(2)->isChecked());
    // Typing into user text 0 updates its preview line, 26, at once.
    QTest::keyClicks(w->userText(0), "!");
    EXPECT_EQ(w->lineLabel(26)->text(), "FLUE GAS SERVICE!");
    clickLine(*w, 25);  // operator
    QTest::keyClicks(w->operatorBox(), "Ann");
    EXPECT_EQ(t->OperatorName, "Ann");
    EXPECT_TRUE(w->lineLabel(25)->text().endsWith("Ann"));

    // No line and empty line are separate options. No line stores kCodeNoLine in the table; empty
    // line is drawn as the blank 24-space line.
    w->option(kOptionNoLine)->click();
    EXPECT_EQ(t->PrintoutTable[0][25], kCodeNoLine);
    w->option(kOptionEmptyLine)->click();
    EXPECT_EQ(w->lineLabel(25)->text(), kBlank);

    // Tab 1 is page 2: its header carries the page number 2.
    w->tabs()->setCurrentIndex(1);
    EXPECT_EQ(w->pageHeader()->text(), "2 ---------#1-----------");
    EXPECT_EQ(w->lineLabel(2)->text(), "========================");
}

TEST_F(PrintoutsWindow, InsertAndRemoveMoveTheLines) {
    auto w = open();
    clickLine(*w, 8);
    const QString eight = w->lineLabel(8)->text();
    click(*w, "cmdInsert");
    EXPECT_EQ(w->lineLabel(8)->text(), kBlank);
    EXPECT_EQ(w->lineLabel(9)->text(), eight);
    click(*w, "cmdRemove");
    EXPECT_EQ(w->lineLabel(8)->text(), eight);
    EXPECT_EQ(t->PrintoutTable[0][29], kCodeNoLine);
}

TEST_F(PrintoutsWindow, SendWritesCodesTextsAndOptions) {
    auto w = open();
    const QByteArray before = codes();
    clickLine(*w, 10);
    w->list(3)->setCurrentIndex(2);  // "*****"
    QTest::keyClicks(w->userText(5), "Hello");
    w->partialBox()->setChecked(true);
    w->fastBox()->setChecked(false);
    click(*w, "OKButton");

    // Only byte 10 of the code block may change after sending, set to 73, the code of the "*****"
    // item chosen above.
    QByteArray expected = before;
    expected[10] = char(73);
    EXPECT_EQ(codes(), expected);
    // User text 5 lands at offset 100 of memory 9, padded with spaces to 20 bytes.
    EXPECT_EQ(sim->memory(9).read(100, 20), QByteArray("Hello").leftJustified(20, ' '));
    // The partial and fast boxes are checked only through the bits under mask 0x0A in byte 8 of
    // memory 21.
    EXPECT_EQ(sim->memory(21).read(8, 1).at(0) & 0x0A, 0x08);
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "The printouts have been sent to the analyzer.");
    // The window stays enabled after the confirmation message.
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(PrintoutsWindow, PressureMeterShowsAndWritesItsOwnCodes) {
    connectTo(21);
    auto w = open();
    clickLine(*w, 11);  // stored 97: PressCor
    EXPECT_EQ(t->PrintoutTable[0][11], 239);
    EXPECT_TRUE(w->option(0)->isChecked());
    EXPECT_EQ(w->list(0)->currentIndex(), 7);
    clickLine(*w, 4);  // T1
    w->list(0)->setCurrentIndex(7);
    click(*w, "OKButton");
    EXPECT_EQ(quint8(codes().at(4)), 97);
}

TEST_F(PrintoutsWindow, SaveAddsTheExtensionThatOpenLists) {
    auto w = open();
    QDir().mkpath(t->DataFolder);
    // The chosen name has no extension. Saving adds .bin, so exactly one file, mine.bin, appears.
    w->chooseSaveFile = [&](const QString&) { return t->DataFolder + "/mine"; };
    click(*w, "cmdToFile");
    EXPECT_EQ(QDir(t->DataFolder).entryList({"mine*"}), QStringList({"mine.bin"}));
}

TEST_F(PrintoutsWindow, FilesAndDefaultsFillTheTablesAndTheBoxes) {
    auto w = open();
    QDir().mkpath(t->DataFolder);
    t->instrument.serialPrefix = "QB";
    QString suggested;
    const QString path = t->DataFolder + "/mine.bin";
    w->chooseSaveFile = [&](const QString& s) {
        suggested = s;
        return path;
    };
    click(*w, "cmdToFile");
    // The suggested name joins the data folder, "Print Outs " and the serial prefix with the
    // serial number.
    EXPECT_EQ(suggested, t->DataFolder + "/Print Outs QB4000123456");
    const QByteArray saved = ReadFile(path);
    // The saved file must equal the encoding of the session's printout table and user texts.
    EXPECT_EQ(saved, EncodePrintoutFile(t->PrintoutTable, t->UserTexts));

    QByteArray changed = saved;
    changed[0] = char(71);
    changed.replace(120, 4, "Hall");
    WriteFile(path, changed);
    w->chooseOpenFile = [&](const QString&) { return path; };
    click(*w, "cmdFromFile");
    EXPECT_EQ(w->lineLabel(0)->text(), "========================");
    EXPECT_EQ(w->userText(0)->text(), "Hall GAS SERVICE");

    // The default file is placed in the data folder before Default is clicked. Afterwards the
    // tables must encode to exactly that file.
    QFile::copy(BIN_DIR "/DefaultPrintQB70Plus.bin", t->DataFolder + "/DefaultPrintQB70Plus.bin");
    click(*w, "cmdDefault");
    EXPECT_EQ(EncodePrintoutFile(t->PrintoutTable, t->UserTexts),
              ReadFile(BIN_DIR "/DefaultPrintQB70Plus.bin"));

    // A file cut to 439 bytes is refused with one message; earlier messages are cleared first so
    // that message can be counted.
    WriteFile(path, changed.left(439));
    t.ui.clear();
    click(*w, "cmdFromFile");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "The file could not be read.");
}
