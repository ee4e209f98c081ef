/*
 * Tests the window that renders texts to glyph bitmaps, over a data folder holding an English text
 * file and an encoded translation, with a simulated analyzer for the language buttons. List1 holds
 * the English texts, and list2 holds the translation once OpenFile loads the file that
 * chooseTranslation names. Selecting a row in either list fills the editor, and editing re-renders
 * the bitmap and display.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/ctlListBox.h"
#include "service/frmTxt2bmp.h"
#include "session/Connection.h"
#include "support/SimInstrument.h"

namespace {

// The tool over a data folder with English texts and a Chinese translation,
// connected to a simulated analyzer.
struct FontToolWindow {
    // The constructor writes both files before any window exists, since the window fills List1 as
    // it opens.
    SimInstrument in{40, "6.0.1"};
    QString folder;
    QString translation;

    FontToolWindow() {
        Session& s = in.s();
        s.InstallFolder = QStringLiteral(SOURCE_DIR "/data");
        folder = s.LanguageFolder() + "/qb70plus";
        WriteFile(folder + "/EKRX_GB.INC",
                  "Tx1: DB \"Menu\"\r\nTx2: DB \"Settings\"\r\nTx7: DB \"Print\"\r\n");
        translation = folder + "/EKRX_CN.INC";
        // The translation goes through EncodeTranslationFile, so the window must decode it. Its
        // keys match the English ones.
        WriteFile(translation,
                  EncodeTranslationFile(
                      "Tx1: DB \"Menü\"\r\nTx2: DB \"Réglages\"\r\nTx7: DB \"Drück\"\r\n", true));
    }
};

}  // namespace

TEST(FontToolWindowTest, OpeningFillsBothListsAndRendersTheFirstText) {
    FontToolWindow f;
    frmTxt2bmp window(f.in.s());
    EXPECT_EQ(window.List1()->count(), 3);
    EXPECT_FALSE(window.button("cmdAdd")->isEnabled());
    // chooseTranslation takes the place of the file picker, so OpenFile loads that path with no
    // dialog. Each list2 row holds key, translation and English text in columns 0 to 2.
    window.chooseTranslation = [&] { return f.translation; };
    window.OpenFile();
    ASSERT_EQ(window.list2()->count(), 3);
    EXPECT_EQ(window.list2()->list(2, 0), "Tx7");
    EXPECT_EQ(window.list2()->list(2, 1), "Drück");
    EXPECT_EQ(window.list2()->list(2, 2), "Print");
    EXPECT_EQ(window.list2()->listIndex(), 0);
    EXPECT_EQ(window.editor()->text(), "Menü");
    EXPECT_GT(window.bitmap().size(), 0);
    EXPECT_TRUE(window.button("cmdAdd")->isEnabled());
}

TEST(FontToolWindowTest, ClickInOneListSelectsTheRowInBoth) {
    FontToolWindow f;
    frmTxt2bmp window(f.in.s());
    window.chooseTranslation = [&] { return f.translation; };
    window.OpenFile();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_GE(window.List1()->logic().visibleRows(), 3);
    ASSERT_EQ(window.List1()->ScrollVal(), 0);
    // The click lands 2 pixels into the third row, taken from the row height. This needs the list
    // unscrolled with at least three rows visible.
    const int row = window.List1()->logic().rowHeight();
    QTest::mouseClick(window.List1()->surface(), Qt::LeftButton, {}, QPoint(20, 2 * row + 2));
    EXPECT_EQ(window.List1()->listIndex(), 2);
    EXPECT_EQ(window.list2()->listIndex(), 2);
    EXPECT_EQ(window.editor()->text(), "Drück");
}

TEST(FontToolWindowTest, EditingRendersAndAnEmptyTextKeepsTheDisplay) {
    FontToolWindow f;
    frmTxt2bmp window(f.in.s());
    window.editor()->setText("Hello");
    EXPECT_EQ(window.preview()->text(), "Hello");
    const QByteArray hello = window.bitmap();
    const QImage shown = window.display();
    ASSERT_GT(hello.size(), 0);
    // The size reads glyph height by half the bitmap's byte count. An empty text keeps the
    // previous bitmap and image.
    EXPECT_EQ(window.sizeText(),
              QString("%1 x %2").arg(GlyphHeightInUse(hello)).arg(hello.size() / 2));
    window.editor()->setText("");
    EXPECT_EQ(window.bitmap(), hello);
    EXPECT_EQ(window.display(), shown);
    window.editor()->setText("Hello");
    window.ChangeFontSize(3);
    EXPECT_GT(window.bitmap().size(), hello.size()) << "a larger font prints wider";
}

TEST(FontToolWindowTest, AddingWritesTheGlyphRecordOfTheSelectedText) {
    FontToolWindow f;
    frmTxt2bmp window(f.in.s());
    window.chooseTranslation = [&] { return f.translation; };
    window.OpenFile();
    window.SelectRow(2);
    window.editor()->setText("Drucken");
    window.AddToFile();
    const QString glyphs = QString::fromLatin1(ReadFile(f.folder + "/EKRX_CN.src"));
    // AddToFile writes a record named by the three-digit key and language suffix into the .src
    // file. It also rewrites the translation with the edited text.
    EXPECT_TRUE(glyphs.contains("\r\nTx007_cn:       DB ")) << glyphs.toStdString();
    EXPECT_EQ(window.list2()->list(2, 1), "Drucken");
    EXPECT_TRUE(DecodeTranslationFile(ReadFile(f.translation)).contains("Tx7: DB \"Drucken\""));
}

TEST(FontToolWindowTest, LanguageButtonsSelectTheInstrumentSlot) {
    FontToolWindow f;
    Connect(f.in.s(), ClockCheck::Skip);
    ASSERT_TRUE(f.in.s().IsOnline);
    frmTxt2bmp window(f.in.s());
    const char* buttons[] = {"cmdLadowalna", "cmdWbudowana1", "cmdWbudowana2", "cmdWbudowana3",
                             "cmdAzjatycka"};
    for (int slot = 0; slot < 5; ++slot) {
        // The counters are cleared for each button, so the last frame is that button's command:
        // two fixed bytes, then the slot index 0 to 4 in button order.
        f.in.sim->clearCounters();
        window.button(buttons[slot])->click();
        ASSERT_FALSE(f.in.sim->frames().empty());
        EXPECT_EQ(f.in.sim->frames().back().left(3), QByteArray("\x00\x02", 2) + char(slot))
            << buttons[slot];
    }
}
