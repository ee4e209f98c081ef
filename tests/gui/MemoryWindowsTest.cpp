#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "app/MDIGlowne.h"
#include "app/StartProgram.h"
#include "gui/DialogDriver.h"
#include "service/frmFlashEE.h"
#include "service/frmFlashEE1.h"
#include "service/frmRaportROM.h"
#include "session/Connection.h"
#include "support/SimInstrument.h"

namespace {

// An instrument on line in service mode; page 10 holds 01 02 03 04.
struct Memory {
    SimInstrument in;
    explicit Memory(quint8 type = 0) : in(type, "5.9.7") {
        QDir().mkpath(in.s().DataFolder);
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_TRUE(in.s().IsOnline);
        in.s().ServiceMode = true;
        in.s().InstallFolder = SOURCE_DIR "/data";
        in.sim->memory(18).write(40, QByteArray::fromHex("01020304"));
        for (const char* key : {"txtFlashEE_004", "txtFlashEE_008", "txtFlashEE_009",
                                "TxtMemApp_003", "TxtMemApp_004", "TxtMemApp_005", "TxtMsg_018"}) {
            in.s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        in.ui().messages.clear();
    }
    Session& s() { return in.s(); }
    QString path(const QString& name) const { return in.t.dir.path() + "/" + name; }
};

QString cell(const QTableWidget* grid, int row, int column) {
    return grid->item(row, column)->text();
}

}  // namespace

TEST(EepromWindow, OpensHiddenThenShowsPagesNamesAndViews) {
    Memory m;
    frmFlashEE1 window(m.s());
    EXPECT_TRUE(window.grid()->isHidden());
    EXPECT_FALSE(window.button("Command2")->isEnabled());
    EXPECT_EQ(window.statusBar()->currentMessage(), "<txtFlashEE_004>");

    window.ReadFromAnalyzer();
    EXPECT_TRUE(window.EEFromAnalyzer());
    EXPECT_FALSE(window.grid()->isHidden());
    EXPECT_FALSE(window.button("Command4")->isEnabled());  // no file read
    QTableWidget* grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 513);
    EXPECT_EQ(cell(grid, 0, 3), "DTA1");
    EXPECT_EQ(cell(grid, 11, 1), "40 to 43");
    EXPECT_EQ(cell(grid, 11, 2), "Calibration gains");
    EXPECT_EQ(cell(grid, 11, 6), "04");

    grid->setCurrentCell(11, 3);
    EXPECT_EQ(window.view("Lbl300")->text(), "513\n1027\n197 121\n67 305 985");
    EXPECT_EQ(window.view("Lbl400")->text(), "-32255\n-31741\n-8 191 487\n-2 080 177 663");
    EXPECT_EQ(window.view("Lbl200")->text(), "10000000");
    EXPECT_EQ(window.box("txtEEAddr")->text(), "10");
    EXPECT_EQ(window.box("txtEEData3")->text(), "04");
    window.hexFormat()->click();
    EXPECT_EQ(window.box("txtEEData3")->text(), "4");
}

TEST(EepromWindow, ByteBoxesHoldThePageShownAfterEveryRead) {
    Memory m;
    m.s().Texts.set("TxtMemApp_001", "Reading bytes %1 to %2");
    m.s().Texts.set("TxtMDIG_043", "<TxtMDIG_043>");
    m.in.sim->memory(18).write(0, QByteArray::fromHex("1234ABCD"));  // ADC zero offsets
    frmFlashEE1 window(m.s());
    EXPECT_FALSE(window.button("btnSaveEE")->isEnabled());
    const auto boxes = [&window] {
        QStringList texts{window.box("txtEEAddr")->text()};
        for (int i = 0; i < 4; ++i) {
            texts << window.box(QString("txtEEData%1").arg(i))->text();
        }
        return texts;
    };
    window.ReadFromAnalyzer();
    EXPECT_EQ(boxes(), QStringList({"0", "12", "34", "AB", "CD"}));
    EXPECT_TRUE(window.button("btnSaveEE")->isEnabled());
    // The grid at its narrowest still shows all four bytes of a page.
    int columns = 0;
    for (int c = 0; c < window.grid()->columnCount(); ++c) {
        columns += window.grid()->columnWidth(c);
    }
    EXPECT_GE(window.grid()->minimumWidth(), columns);
    EXPECT_EQ(m.in.ui().status[PanelStatus], "<TxtMDIG_043>");

    window.grid()->setCurrentCell(11, 4);
    m.in.sim->memory(18).write(40, QByteArray::fromHex("0A0B0C0D"));
    window.ReadFromAnalyzer();
    EXPECT_EQ(boxes(), QStringList({"10", "0A", "0B", "0C", "0D"}));
}

TEST(EepromWindow, GoToCellMarksOneByteInRed) {
    Memory m;
    frmFlashEE1 window(m.s());
    window.ReadFromAnalyzer();
    window.box("Text1")->setText("2047");
    window.GoToCell();
    EXPECT_EQ(window.grid()->currentRow(), 512);
    EXPECT_EQ(window.grid()->currentColumn(), 6);
    EXPECT_EQ(window.grid()->item(512, 6)->background().color(), QColor(Qt::red));

    window.box("Text1")->setText("2048");
    window.GoToCell();
    EXPECT_EQ(window.box("Text1")->text(), "0");
    EXPECT_EQ(window.grid()->currentRow(), 1);
    EXPECT_EQ(window.grid()->currentColumn(), 3);
    EXPECT_EQ(window.grid()->item(512, 6)->background().color(), QColor(Qt::white));
}

TEST(EepromWindow, ShortFileKeepsTheShownImage) {
    Memory m;
    frmFlashEE1 window(m.s());
    WriteFile(m.path("good.bin"), QByteArray(2050, '\x0C'));
    WriteFile(m.path("short.bin"), QByteArray(100, '\x55'));
    window.chooseOpenFile = [&m] { return m.path("good.bin"); };
    window.ReadFromFile();
    EXPECT_TRUE(window.EEFromFile());
    EXPECT_TRUE(window.button("Command4")->isEnabled());  // service mode and a file
    EXPECT_EQ(cell(window.grid(), 1, 3), "0C");

    window.chooseOpenFile = [&m] { return m.path("short.bin"); };
    window.ReadFromFile();
    EXPECT_EQ(m.in.ui().messages.last().text, "<TxtMemApp_005>");
    EXPECT_TRUE(window.EEFromFile());
    EXPECT_FALSE(window.grid()->isHidden());
    EXPECT_EQ(cell(window.grid(), 1, 3), "0C");
    EXPECT_EQ(m.s().FlashImage.left(2048), QByteArray(2048, '\x0C'));
}

TEST(EepromWindow, SaveInEeWritesOnePageAndRefusesNonBytes) {
    Memory m;
    frmFlashEE1 window(m.s());
    window.ReadFromAnalyzer();
    window.box("txtEEAddr")->setText("300");
    const QStringList bytes = {"A1", "B2", "C3", "D4"};
    for (int i = 0; i < 4; ++i) {
        window.box(QString("txtEEData%1").arg(i))->setText(bytes[i]);
    }
    window.SaveInEE();
    EXPECT_EQ(m.in.sim->memory(18).read(1200, 4), QByteArray::fromHex("A1B2C3D4"));
    EXPECT_EQ(cell(window.grid(), 301, 6), "D4");
    EXPECT_EQ(m.in.ui().messages.last().text, "<txtFlashEE_009>");

    window.box("txtEEData0")->setText("100");
    window.SaveInEE();
    EXPECT_EQ(m.in.ui().messages.last().text, "<txtFlashEE_008>");
    EXPECT_EQ(m.in.ui().messages.last().title, window.windowTitle());
}

TEST(EepromWindow, CopiesTheSelectedRectangle) {
    Memory m;
    frmFlashEE1 window(m.s());
    window.ReadFromAnalyzer();
    window.grid()->setCurrentCell(11, 3, QItemSelectionModel::NoUpdate);
    window.grid()->setRangeSelected(QTableWidgetSelectionRange(11, 3, 11, 6), true);
    window.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "01\t02\t03\t04\t\r\n");
}

TEST(FlashWindow, SendsOnlyAnImageItHolds) {
    Memory m;
    m.in.sim->faults().silentAfterFrames = 0;
    frmFlashEE window(m.s());
    window.CzytajFlashEE();
    EXPECT_EQ(window.label("Label1")->text(), "<TxtMemApp_003>");
    EXPECT_FALSE(window.button("Command4")->isEnabled());

    Memory fresh;
    frmFlashEE other(fresh.s());
    other.CzytajFlashEE();
    EXPECT_EQ(other.label("Label1")->text(), "<TxtMemApp_004>");
    EXPECT_TRUE(other.button("Command4")->isEnabled());
}

TEST(FlashWindow, RefusesAFileOfAnotherLengthAndSavesTheImage) {
    Memory m;
    frmFlashEE window(m.s());
    window.CzytajFlashEE();
    WriteFile(m.path("ee.bin"), QByteArray(2050, '\0'));
    window.chooseOpenFile = [&m](const QString&) { return m.path("ee.bin"); };
    window.ReadFromFile();
    EXPECT_EQ(m.in.ui().messages.last().text, "<TxtMsg_018>");
    EXPECT_EQ(window.label("Label1")->text(), "<TxtMemApp_004>");

    window.chooseSaveFile = [&m](const QString& suggested) {
        EXPECT_TRUE(suggested.endsWith("_FlashEE.bin"));
        return m.path("saved.bin");
    };
    window.SaveToFile();
    EXPECT_EQ(window.label("Label2")->text(), m.path("saved.bin"));
    EXPECT_EQ(ReadFile(m.path("saved.bin")), m.in.sim->memory(18).read(0, 2048));
}

TEST(MemoryInspectorWindow, ReadsFromTheStartAddressAndSwitchesBase) {
    Memory m;
    m.in.sim->memory(9).write(16, QByteArray(1, '\x0C'));
    frmRaportROM window(m.s());
    window.copyPath = m.path("ooo");
    window.box("txtMemoryNo")->setText("&H09");
    window.box("txtMemoryAddress")->setText("&H10");
    window.ReadMemory();
    EXPECT_EQ(cell(window.grid(), 1, 1), "0C");
    EXPECT_EQ(cell(window.grid(), 0, 16), "15");
    EXPECT_EQ(cell(window.grid(), 8, 0), "B112");
    EXPECT_EQ(window.info()->text(), "---");
    window.SwitchHexDec();
    EXPECT_EQ(window.box("txtMemoryAddress")->text(), "16");
    EXPECT_EQ(cell(window.grid(), 1, 1), "12");
    window.SwitchHexDec();
    EXPECT_EQ(window.box("txtMemoryAddress")->text(), "&H10");
    EXPECT_EQ(cell(window.grid(), 1, 1), "0C");
}

TEST(MemoryInspectorWindow, KeepsItsCopyInTheDataFolderUnderATitleOfItsOwn) {
    Memory m;
    const QString started = QDir::currentPath();
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    frmRaportROM window(m.s());
    window.box("txtMemoryNo")->setText("&H09");
    window.ReadMemory();
    QDir::setCurrent(started);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(ReadFile(m.s().DataFolder + "/ooo"), m.in.sim->memory(9).read(0, 128));
    for (const char* code : {"gb", "de", "pl"}) {
        LoadShippedLanguage(m.s(), code);
        EXPECT_NE(frmRaportROM(m.s()).windowTitle(), frmFlashEE(m.s()).windowTitle()) << code;
    }
}

TEST(MemoryWindowsMenus, ServiceCommandsOpenTheirWindows) {
    TestSession t;
    LoadShippedLanguage(*t, "gb");
    AttachSimulatorFactory(*t);
    MDIGlowne window(*t);
    t->link.listPorts = [] { return QStringList{}; };
    StartupOptions options;
    options.installFolder = BIN_DIR;
    options.dataDir = t->DataFolder;
    options.port = "sim:40";
    t.ui.answers.enqueue(MessageAnswer::Cancel);  // the clock question, if asked
    ASSERT_TRUE(StartProgram(*t, window, options));
    t->ServiceMode = true;
    window.ApplyMenuVisibility();
    QStringList opened;
    int imageSize = 0;
    const auto close = [&opened](QDialog* dialog) {
        opened << dialog->objectName();
        dialog->reject();
    };
    WhenDialogOpens<frmFlashEE1>(close);
    window.menuAction("mnuEE")->trigger();
    WhenDialogOpens<frmRaportROM>(close);
    window.menuAction("mnuRaportForm")->trigger();
    WhenDialogOpens<frmFlashEE>([&](QDialog* dialog) {
        imageSize = static_cast<int>(t->FlashImage.size());
        close(dialog);
    });
    window.menuAction("mnuFlash")->trigger();
    EXPECT_EQ(opened, QStringList({"frmFlashEE1", "frmRaportROM", "frmFlashEE"}));
    EXPECT_EQ(imageSize, 18434);
    window.close();
}
