/*
 * Exercises the result-screens editor over a simulated instrument. It covers opening the editor
 * from the main window, the texts and lists it shows, decoding the screen table into per-line
 * controls, storing edits, sending, saving and loading files, and loading defaults. The fixture's
 * open reads the screens into the session's ScreenTable before building the editor. Its memory
 * reads the instrument's screen block straight from the simulator, so a send can be checked byte
 * for byte. Edits reach ScreenTable only when the page changes, and the byte expectations rest on
 * two bytes per line and twelve lines, 24 bytes, per page.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>

#include "AttachSimulator.h"
#include "Simulator.h"
#include "TestSupport.h"
#include "app/MDIGlowne.h"
#include "gui/DialogDriver.h"
#include "gui/LayoutEditorFixture.h"
#include "layouts/ScreenCodecs.h"
#include "layouts/Screens.h"
#include "layouts/frmScreenEd.h"

namespace {

// The editor over an identified simulated instrument, with the shipped English texts.
struct ScreenEditor : LayoutEditorFixture {
    std::unique_ptr<frmScreenEd> open() {
        EXPECT_TRUE(ReadScreens(*t));
        return std::make_unique<frmScreenEd>(*t);
    }
    // Reads the block directly from simulated memory, bypassing both the editor and ScreenTable.
    QByteArray memory() { return sim->memory(7).read(0, kScreenBlockSize); }
    static void click(frmScreenEd& w, const char* name) { w.button(name)->click(); }
};

}  // namespace

TEST_F(ScreenEditor, OpensFromMenuAndToolbarWithTheScreensRead) {
    MDIGlowne window(*t);
    for (QAction* command : {window.menuAction("mnuScreens"), window.toolAction("Screens")}) {
        ASSERT_TRUE(command->isEnabled());
        QString firstLine;
        // Registered before the command fires so it is in place when the dialog shows; rejecting
        // the dialog lets the loop go on to the next command.
        WhenDialogOpens<frmScreenEd>([&firstLine](frmScreenEd* dialog) {
            firstLine = dialog->typeBox(1)->currentText();
            dialog->reject();
        });
        command->trigger();
        EXPECT_EQ(firstLine, "0 O2");
    }
    // Two openings give two frames of this kind, so each opening reads the screens afresh instead
    // of reusing the table.
    EXPECT_EQ(sim->framesReceived(3), 2);  // one read of the screens each time
}

TEST_F(ScreenEditor, ShowsEveryTextAndTheListsOfTheKind) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Result Screens Definition");
    EXPECT_EQ(w->tabs()->tabText(2), "Screen &3");
    EXPECT_EQ(w->findChild<QGroupBox*>("Frame1")->title(), "Screen");
    const std::pair<const char*, const char*> buttons[] = {{"Command5", "Default"},
                                                           {"Command2", "&Read from analyzer"},
                                                           {"Command1", "C&lear this screen"},
                                                           {"cmdFromFile", "&Open file..."},
                                                           {"cmdToFile", "&Save"},
                                                           {"Command3", "S&end to analyzer"},
                                                           {"Command4", "Cl&ose"}};
    for (const auto& [name, text] : buttons) {
        EXPECT_EQ(w->button(name)->text(), text) << name;
    }
    EXPECT_EQ(w->button("Command1")->toolTip(), "Turns screen off");
    EXPECT_EQ(w->leftBox(0)->text(), "Left");
    EXPECT_EQ(w->bigBox(0)->text(), "Big");
    // The list puts two unnumbered entries before item 0, so the item numbered 42 sits at index 44
    // of 45.
    EXPECT_EQ(w->typeBox(11)->count(), 45);
    EXPECT_EQ(w->typeBox(11)->itemText(44), "42 Last Draft");
}

TEST_F(ScreenEditor, PageOneShowsTheDecodedLines) {
    auto w = open();
    EXPECT_EQ(w->NrOstatniEkran(), 1);
    EXPECT_EQ(w->typeBox(0)->currentText(), "Status");
    // The status line offers no Big choice, so its box is hidden, while an empty '---' line hides
    // its position box as well.
    EXPECT_TRUE(w->bigBox(0)->isHidden());
    EXPECT_EQ(w->typeBox(2)->currentText(), "2 CO");  // big, right column, y 10
    EXPECT_TRUE(w->bigBox(2)->isChecked());
    EXPECT_FALSE(w->leftBox(2)->isChecked());
    EXPECT_EQ(w->positionBox(2)->value(), 10);
    EXPECT_FALSE(w->bigBox(2)->isHidden());
    EXPECT_EQ(w->typeBox(11)->currentText(), "---");
    EXPECT_TRUE(w->positionBox(11)->isHidden());
}

TEST_F(ScreenEditor, EditsAreStoredWhenThePageChangesAndSent) {
    auto w = open();
    const QByteArray before = memory();
    w->typeBox(11)->setCurrentIndex(44);  // 42 Last Draft
    w->bigBox(11)->setChecked(true);
    w->leftBox(11)->setChecked(false);
    w->positionBox(11)->setValue(20);
    EXPECT_EQ(t->ScreenTable[0][11], ScreenLine{});  // not stored yet

    w->tabs()->setCurrentIndex(1);
    EXPECT_EQ(w->NrOstatniEkran(), 2);
    // Leaving the page writes its four controls into the table as the pair 196, 84, and the
    // controls are refilled from page 2.
    EXPECT_EQ(t->ScreenTable[0][11], (ScreenLine{196, 84}));
    EXPECT_EQ(w->typeBox(2)->currentText(), "26 NO");

    click(*w, "Command1");  // clear page 2, then send
    click(*w, "Command3");
    QByteArray expected = before;
    expected[22] = char(196);
    expected[23] = char(84);
    expected.replace(24, 24, QByteArray(24, char(255)));
    EXPECT_EQ(memory(), expected);
    EXPECT_TRUE(t.ui.messages.isEmpty());
    EXPECT_EQ(t.ui.status[PanelStatus], "Transmission OK");

    // Returning to page 1 rebuilds the controls from the stored table.
    w->tabs()->setCurrentIndex(0);
    EXPECT_EQ(w->typeBox(11)->currentText(), "42 Last Draft");
    EXPECT_TRUE(w->bigBox(11)->isChecked());
}

TEST_F(ScreenEditor, SendFailureTellsTheBlock) {
    auto w = open();
    // The simulator answers two more frames and then goes silent, so the send stops partway and
    // the message must name the block that was not written.
    sim->faults().silentAfterFrames = sim->framesReceived() + 2;
    click(*w, "Command3");
    ASSERT_FALSE(t.ui.messages.isEmpty());
    EXPECT_EQ(t.ui.messages.last().text,
              "Sending to the analyzer failed!\nBlock 3 of 6 (address 32) was not written; the "
              "blocks before it were.");
    // The title is taken from the loaded texts, so the expectation follows the language.
    EXPECT_EQ(t.ui.messages.last().title, t->Texts["TxtCal_001"]);
}

TEST_F(ScreenEditor, SaveAddsTheExtensionThatOpenLists) {
    auto w = open();
    QDir().mkpath(t->DataFolder);
    // The chooser returns a name without an extension. Save must append .bin, making it the one
    // file the listing then finds.
    w->chooseSaveFile = [&](const QString&) { return t->DataFolder + "/mine"; };
    click(*w, "cmdToFile");
    EXPECT_EQ(QDir(t->DataFolder).entryList({"mine*"}), QStringList({"mine.bin"}));
}

TEST_F(ScreenEditor, FilesAndDefaultsFillTheTableAndShowPageOne) {
    auto w = open();
    QDir().mkpath(t->DataFolder);
    QString suggested;
    const QString path = t->DataFolder + "/mine.bin";
    // Records the name the editor proposes and always answers with the same path.
    w->chooseSaveFile = [&](const QString& s) {
        suggested = s;
        return path;
    };
    // Page 4 is current when saving, so the later open shows the jump back to page 1.
    w->tabs()->setCurrentIndex(3);
    click(*w, "cmdToFile");
    EXPECT_EQ(suggested, t->DataFolder + "/ResScreens 4000123456");
    EXPECT_EQ(ReadFile(path), memory());

    QByteArray changed = memory();
    // Byte 2 starts the second line of page 1, which the editor must show as big 38 Td after
    // opening the file.
    changed[2] = char(64 + 38);  // page 1, line 2: big "38 Td"
    WriteFile(path, changed);
    w->chooseOpenFile = [&](const QString&) { return path; };
    click(*w, "cmdFromFile");
    EXPECT_EQ(w->tabs()->currentIndex(), 0);
    EXPECT_EQ(w->typeBox(1)->currentText(), "38 Td");
    // Encoding the table back gives the file's bytes, so the open loaded every byte, not only the
    // page shown.
    EXPECT_EQ(EncodeScreenBlock(t->ScreenTable), changed);

    // The Default command is expected to take its bytes from this copy in the data folder.
    QFile::copy(BIN_DIR "/DefaultScreenQB70Plus.bin", t->DataFolder + "/DefaultScreenQB70Plus.bin");
    click(*w, "Command5");
    EXPECT_EQ(EncodeScreenBlock(t->ScreenTable), ReadFile(BIN_DIR "/DefaultScreenQB70Plus.bin"));

    // A 95-byte file, shorter than a block, must be refused with exactly one message; clearing the
    // ui first drops earlier messages so the count is exact.
    WriteFile(path, changed.left(95));
    t.ui.clear();
    click(*w, "cmdFromFile");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "The file could not be read.");
}

TEST_F(ScreenEditor, PressureMeterListsItsOwnQuantities) {
    // Reconnects as instrument type 21, whose list holds 12 entries with item 0 at index 2.
    connectTo(21);
    auto w = open();
    EXPECT_EQ(w->typeBox(0)->count(), 12);
    EXPECT_EQ(w->typeBox(0)->itemText(2), "0 T1");
    EXPECT_EQ(w->typeBox(0)->currentText(), "Status");
    EXPECT_TRUE(w->bigBox(0)->isChecked());  // its status value carries the Big offset
    w->tabs()->setCurrentIndex(1);
    // Its status line is stored as 128, 0 once the page changes.
    EXPECT_EQ(t->ScreenTable[0][0], (ScreenLine{128, 0}));
}

TEST_F(ScreenEditor, UnknownInstrumentGetsEmptyListsAndStoresNothing) {
    // A type with no family gets no quantity list, so nothing is decoded or stored, and Default
    // reports that it could not read a file.
    t->instrument.type = 99;
    t->instrument.family.clear();
    auto w = open();
    const ScreenTableType table = t->ScreenTable;
    EXPECT_EQ(w->typeBox(0)->count(), 0);
    w->tabs()->setCurrentIndex(1);
    EXPECT_TRUE(t->ScreenTable == table);
    click(*w, "Command5");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "The file could not be read.");
}
