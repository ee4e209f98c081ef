#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "AttachSimulator.h"
#include "TestSupport.h"
#include "app/DatabasePage.h"
#include "app/HelpFile.h"
#include "app/IniFile.h"
#include "app/MDIGlowne.h"
#include "app/StartProgram.h"
#include "app/frmSettings.h"
#include "controls/frmPassword.h"
#include "gui/DialogDriver.h"
#include "lang/Lang.h"
#include "link/ComPorts.h"
#include "link/Link.h"
#include "records/CustomerGridModel.h"
#include "records/frmDiaFuelUpd.h"
#include "records/frmFuel.h"
#include "records/frmKlientBaza.h"
#include "reports/frmRaportBaza.h"
#include "service/frmLanguage.h"
#include "service/frmTxt2bmp.h"
#include "session/PortChoice.h"
#include "settings/frmParamBaroxa.h"
#include "settings/frmTotalTime.h"
#include "settings/frmUser.h"

namespace {

// A main window over a session whose data folder holds the shipped language files.
struct MainWindowFixture : ::testing::Test {
    TestSession t;
    std::unique_ptr<MDIGlowne> window;

    void SetUp() override {
        LoadShippedLanguage(*t, "gb");
        AttachSimulatorFactory(*t);
        window = std::make_unique<MDIGlowne>(*t);
        window->ApplyMainTexts();
    }
    bool visible(const char* name) { return window->menuAction(name)->isVisible(); }
    // Start-up on the simulated instrument, with no serial port on the machine.
    StartupOptions onSimulator() {
        t->link.listPorts = [] { return QStringList{}; };
        StartupOptions options;
        options.installFolder = BIN_DIR;
        options.dataDir = t->DataFolder;
        options.port = "sim:40";
        return options;
    }
    QString stored(const QString& key) {
        return IniFile(t->SettingsFilePath()).read("Settings", key, "<absent>");
    }
};

}  // namespace

TEST_F(MainWindowFixture, MenusAndToolbarFollowTypeCodeAndServiceMode) {
    struct Case {
        int type;
        const char* family;
        bool service;
        bool gasCal, flowCal, humiCal, sensors, totalTime, fuels, serviceMenu;
    };
    const Case cases[] = {
        {0, "QB70", false, false, false, false, false, false, true, false},
        {0, "QB70", true, false, false, false, true, false, true, true},
        {4, "QB70p", false, true, false, false, false, true, true, false},
        {5, "QB70p", true, true, false, false, true, true, true, true},
        {21, "QB70p", false, false, false, true, false, false, false, false},
        {21, "QB70p", true, false, false, true, false, true, false, true},
        {40, "QB70p", false, true, true, false, false, true, true, false},
        {40, "QB70p", true, true, true, false, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.service ? " service" : ""));
        t->instrument.type = static_cast<quint8>(c.type);
        t->instrument.family = c.family;
        t->ServiceMode = c.service;
        window->ApplyMenuVisibility();
        EXPECT_EQ(visible("mnuGasCal"), c.gasCal);
        EXPECT_EQ(visible("mnuFlowCal"), c.flowCal);
        EXPECT_EQ(visible("mnuHumiCal"), c.humiCal);
        EXPECT_EQ(visible("mnuGasSensors"), c.sensors);
        EXPECT_EQ(visible("mnuTotalTime"), c.totalTime);
        EXPECT_EQ(visible("mnuUserFuels"), c.fuels);
        EXPECT_EQ(window->toolAction("Fuels")->isVisible(), c.fuels);
        EXPECT_EQ(visible("mnuService"), c.serviceMenu);
        EXPECT_EQ(window->menuAction("mnuMode")->isEnabled(), !c.service);
        EXPECT_EQ(window->panelText(6), c.service ? "SERVICE" : "");
        EXPECT_EQ(window->toolAction("Command1")->isVisible(), c.service);
    }
}

TEST_F(MainWindowFixture, FontToolButtonOpensTheTextToBitmapTool) {
    bool opened = false;
    WhenDialogOpens<frmTxt2bmp>([&opened](frmTxt2bmp* dialog) {
        opened = true;
        dialog->reject();
    });
    window->toolAction("Command1")->trigger();
    EXPECT_TRUE(opened);
}

TEST_F(MainWindowFixture, AccessCodeDialogEntersServiceModeOnlyWithTheRightCode) {
    QDir().mkpath(t->DataFolder);
    for (const char* code : {"111111", "482716"}) {
        WhenDialogOpens<frmPassword>([code](frmPassword* dialog) {
            dialog->codeEdit()->setText(code);
            QTest::keyClick(dialog->codeEdit(), Qt::Key_Return);
        });
        window->menuAction("mnuMode")->trigger();
    }
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, t->Texts.value("TxtMsg_057"));
    EXPECT_EQ(t.ui.messages[0].title, "****");
    EXPECT_TRUE(t->ServiceMode);
    EXPECT_TRUE(visible("mnuService"));
    EXPECT_FALSE(window->menuAction("mnuMode")->isEnabled());
}

TEST_F(MainWindowFixture, SettingsDialogChoosesPortAndLanguage) {
    t->link.listPorts = [] { return QStringList{"/dev/ttyUSB7", "/dev/ttyS0"}; };
    t->PortOption = "sim:40";
    t->link.CommPort = "sim:40";
    frmSettings dialog(*t, *window);
    EXPECT_EQ(dialog.portList()->currentText(), "sim:40");
    t.ui.answers.enqueue(MessageAnswer::Cancel);  // leave the instrument's clock alone
    dialog.confirmPort();
    EXPECT_TRUE(t->IsOnline);
    EXPECT_EQ(t->link.CommPort, "sim:40");
    // The port given for this run is not the user's choice for the next ones.
    EXPECT_EQ(stored("comm"), "<absent>");
    dialog.portList()->setCurrentIndex(dialog.portList()->findText("/dev/ttyS0"));
    dialog.confirmPort();
    EXPECT_EQ(stored("comm"), "/dev/ttyS0");

    const QString english = window->menuAction("mnuFile")->text();
    const auto rows = dialog.languageList()->findItems("(PL)", Qt::MatchEndsWith);
    ASSERT_EQ(rows.size(), 1);
    dialog.languageList()->setCurrentItem(rows[0]);
    EXPECT_EQ(t->Lang.strMarker, "pl");
    EXPECT_EQ(stored("Language"), "pl");
    EXPECT_NE(window->menuAction("mnuFile")->text(), english);
    EXPECT_EQ(window->menuAction("mnuFile")->text(), t->Texts.value("TxtMDIG_002"));
}

TEST_F(MainWindowFixture, SettingsDialogShowsTheChosenPortAndFindsLanguagesInCapitals) {
    t->link.listPorts = [] { return QStringList{"/dev/ttyUSB7", "/dev/ttyS0"}; };
    t->link.CommPort = "1";  // the old default, which names no port here
    ChooseCommPort(*t);
    WriteFile(t->LanguageFolder() + "/slang_FR.lng", "TxtMDIG_002 || &Fichier\n");
    frmSettings dialog(*t, *window);
    EXPECT_EQ(dialog.portList()->currentText(), "/dev/ttyUSB7");
    const auto rows = dialog.languageList()->findItems("(FR)", Qt::MatchEndsWith);
    ASSERT_EQ(rows.size(), 1);
    dialog.languageList()->setCurrentItem(rows[0]);
    EXPECT_EQ(t->Lang.strMarker, "fr");
    EXPECT_EQ(window->menuAction("mnuFile")->text(), "&Fichier");
}

TEST_F(MainWindowFixture, TheDatabasePageKeepsTheServerButNeverItsPassword) {
    QDir().mkpath(t->DataFolder);
    t->ConnectionString = t->DataFolder + "/qb70.db";
    window->ShowDatabaseInUse();
    EXPECT_EQ(window->databaseInUse(), t->ConnectionString);
    t->link.listPorts = [] { return QStringList{}; };
    frmSettings dialog(*t, *window);
    DatabasePage& page = *dialog.databasePage();
    page.serverChoice()->setChecked(true);
    page.urlField()->setText("mysql://office/reports");
    dialog.confirmPort();  // refused: the dialog stays, the choice too
    EXPECT_TRUE(page.resultLabel()->text().contains("expected postgresql://"));
    EXPECT_TRUE(t->Database.embedded());

    page.urlField()->setText("postgresql://anna:hunter2@db.invalid/company");
    page.testConnection();
    EXPECT_TRUE(page.resultLabel()->text().startsWith("postgresql://anna@db.invalid/company: "))
        << page.resultLabel()->text().toStdString();
    dialog.confirmPort();
    EXPECT_EQ(t->Database.password, "hunter2");  // for this run
    EXPECT_EQ(IniFile(t->SettingsFilePath()).read("Database", "Url", ""),
              "postgresql://anna@db.invalid/company");
    EXPECT_EQ(window->databaseInUse(), "postgresql://anna@db.invalid/company");
    EXPECT_FALSE(
        window->menuAction("mnuSync")->isEnabled());  // a laptop's file sends, not a server
    EXPECT_FALSE(ReadFile(t->SettingsFilePath()).contains("hunter2"));
}

TEST_F(MainWindowFixture, ClosingWritesTheSettingsAndQuitWritesNothing) {
    QDir().mkpath(t->DataFolder);
    t->link.CommPort = "/dev/ttyUSB3";
    t->Lang.strMarker = "de";
    window->menuAction("mnuReports")->trigger();  // a child window saves when it closes
    window->menuAction("mnuQuit")->trigger();
    EXPECT_FALSE(QFile::exists(t->SettingsFilePath()));

    auto second = std::make_unique<MDIGlowne>(*t);
    second->close();
    EXPECT_EQ(stored("comm"), "/dev/ttyUSB3");
    EXPECT_EQ(stored("Language"), "de");
    EXPECT_EQ(stored("BackGroundColor"), QString::number(t->BackgroundColour));
    EXPECT_EQ(stored("ForeGroundColor"), "0");
}

TEST_F(MainWindowFixture, WithoutAnyPortTheProgramSaysSoAndEnds) {
    t->link.listPorts = [] { return QStringList{}; };
    StartupOptions options;
    options.installFolder = BIN_DIR;
    options.dataDir = t->DataFolder;
    EXPECT_FALSE(StartProgram(*t, *window, options));
    ASSERT_EQ(t.ui.messages.size(), 2);
    EXPECT_EQ(t.ui.messages[0].text,
              "No physical COM port was found in the PC.\r\n\r\n"
              "Please check for available COM ports in the Windows Device Manager.");
    EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(t.ui.messages[1].text, "No COM serial ports available!. The program will close");
    EXPECT_EQ(t.ui.messages[1].icon, MessageIcon::None);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowFixture, StartsOnTheSimulatedInstrumentAndShowsItsIdentity) {
    const StartupOptions options = onSimulator();
    t.ui.answers.enqueue(MessageAnswer::Cancel);  // the clock question, if asked
    ASSERT_TRUE(StartProgram(*t, *window, options));
    EXPECT_TRUE(t->IsOnline);
    EXPECT_EQ(t.ui.connectionPicture, "online");
    EXPECT_TRUE(t.ui.status[PanelModel].startsWith("QB70 plus,  vers. "))
        << t.ui.status[4].toStdString();
    EXPECT_EQ(t.ui.status[PanelPort], "COM: sim:40  @ 19200,N,8,1");
    EXPECT_FALSE(t.ui.status[PanelSerial].isEmpty());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    window->setConnectionPicture("online");
    EXPECT_EQ(window->panelText(1), "Online");
    t->Texts.set("TxtApp_004", "Połączony");
    window->setConnectionPicture("online");
    EXPECT_EQ(window->panelText(1), "Połączony");
    window->close();
}

TEST_F(MainWindowFixture, ClickOnTheSplashClosesItWithoutHarm) {
    const StartupOptions options = onSimulator();
    t->link.clock = MakeRealClock(t->frontend);  // the splash must stay up for the click
    t.ui.answers.enqueue(MessageAnswer::Cancel);
    bool clicked = false;
    std::function<void()> clickSplash = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frmSplash" && w->isVisible()) {
                QTest::mouseClick(w, Qt::LeftButton);
                clicked = true;
                return;
            }
        }
        QTimer::singleShot(20, clickSplash);
    };
    QTimer::singleShot(20, clickSplash);
    ASSERT_TRUE(StartProgram(*t, *window, options));
    EXPECT_TRUE(clicked);
    window->close();
}

TEST_F(MainWindowFixture, F1OpensTheHelpPageOfTheLanguage) {
    t->InstallFolder = BIN_DIR;
    QUrl opened;
    window->openUrl = [&opened](const QUrl& url) {
        opened = url;
        return true;
    };
    ASSERT_EQ(window->menuAction("mnuHelpContents")->shortcut(), QKeySequence(Qt::Key_F1));
    for (const char* code : {"gb", "pl", "de"}) {
        t->Lang.strMarker = code;
        ChooseHelpFile(*t);
        window->menuAction("mnuHelpContents")->trigger();
        EXPECT_EQ(opened.toLocalFile(),
                  QString(BIN_DIR "/help/QB70help_%1.html").arg(QString(code).toUpper()));
    }
    EXPECT_TRUE(t.ui.messages.isEmpty());
    t->InstallFolder = t->DataFolder;  // no help folder
    window->menuAction("mnuHelpContents")->trigger();
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.contains("/help/QB70help_"));
}

TEST_F(MainWindowFixture, F1WithoutABrowserSaysWhyAndWhereTheHelpFileIs) {
    t->InstallFolder = BIN_DIR;
    t->Lang.strMarker = "gb";
    ChooseHelpFile(*t);
    window->openUrl = [](const QUrl&) { return false; };
    window->menuAction("mnuHelpContents")->trigger();
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text,
              "No web browser could be started to show the help. Open this file yourself: " BIN_DIR
              "/help/QB70help_GB.html");
}

TEST_F(MainWindowFixture, ClearingUserSettingsAsksWithNoAsTheDefault) {
    t->ServiceMode = true;
    window->ApplyMenuVisibility();
    t.ui.answers.enqueue(MessageAnswer::No);
    window->menuAction("mnuClearService")->trigger();
    ASSERT_EQ(t.ui.questions.size(), 1);
    EXPECT_EQ(t.ui.questions[0].defaultAnswer, MessageAnswer::No);
    EXPECT_EQ(t.ui.messages.size(), 0);  // nothing was cleared
}

// Alt+C must open the Customers menu even while a window with a Close button is open.
TEST_F(MainWindowFixture, CloseButtonsShareNoMnemonicWithTheMenuBar) {
    for (const char* code : {"gb", "de", "pl"}) {
        LoadShippedLanguage(*t, code);
        window->ApplyMainTexts();
        QStringList menuKeys;
        for (const QAction* menu : window->menuBar()->actions()) {
            menuKeys << QKeySequence::mnemonic(menu->text()).toString();
        }
        const QString close = QKeySequence::mnemonic(t->Texts["Txt_Close"]).toString();
        EXPECT_FALSE(close.isEmpty()) << code;
        EXPECT_FALSE(menuKeys.contains(close)) << code << " " << close.toStdString();
    }
}

TEST_F(MainWindowFixture, ImportAndAccessCodeDialogsSpeakTheLanguage) {
    for (const char* code : {"gb", "de", "pl"}) {
        LoadShippedLanguage(*t, code);
        EXPECT_EQ(frmDiaFuelUpd(*t, {}).windowTitle(), t->Texts["TxtFuelApp_009"]) << code;
        frmPassword password(*t);
        const auto* box = password.findChild<QDialogButtonBox*>();
        QStringList cancel;
        for (QAbstractButton* b : box->buttons()) {
            if (box->buttonRole(b) == QDialogButtonBox::RejectRole) {
                cancel << b->text();
            }
        }
        EXPECT_EQ(cancel, QStringList(t->Texts["TxtCol_003"])) << code;
    }
}

TEST_F(MainWindowFixture, PressureMeterCommandsOpenTheirWindows) {
    StartupOptions options = onSimulator();
    options.port = "sim:21";
    t.ui.answers.enqueue(MessageAnswer::Cancel);  // the clock question, if asked
    ASSERT_TRUE(StartProgram(*t, *window, options));
    ASSERT_TRUE(t->IsOnline);
    QStringList opened;
    const auto close = [&opened](QDialog* dialog) {
        opened << dialog->objectName();
        dialog->reject();
    };
    WhenDialogOpens<frmParamBaroxa>(close);
    window->menuAction("mnuParam")->trigger();
    WhenDialogOpens<frmUser>(close);
    window->menuAction("mnuUser")->trigger();
    WhenDialogOpens<frmTotalTime>(close);
    window->menuAction("mnuTotalTime")->trigger();
    EXPECT_EQ(opened, QStringList({"frmParamBaroxa", "frmUser", "frmTotalTime"}));
    window->close();
}

TEST_F(MainWindowFixture, LanguageCommandNeedsASourceForTheInstrument) {
    ASSERT_TRUE(StartProgram(*t, *window, onSimulator()));
    ASSERT_TRUE(t->IsOnline);
    const QString sources = t->DataFolder + "/language/qb70plus";
    ASSERT_TRUE(QFile::exists(sources + "/EKRX_GB.INC"));
    bool opened = false;
    WhenDialogOpens<frmLanguage>([&opened](QDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    window->menuAction("mnuLanguage")->trigger();
    EXPECT_TRUE(opened);

    ASSERT_TRUE(QDir(sources).removeRecursively());
    t.ui.messages.clear();
    window->menuAction("mnuLanguage")->trigger();
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, t->Texts["TxtMsg_001"]);
    window->close();
}

TEST_F(MainWindowFixture, OpenWindowsTakeANewLanguageOrCloseWithANote) {
    ASSERT_TRUE(StartProgram(*t, *window, onSimulator()));
    for (const char* command : {"mnuReports", "mnuCustomers", "mnuUserFuels"}) {
        window->menuAction(command)->trigger();
    }
    auto* reports = window->mdiArea()->findChild<frmRaportBaza*>();
    auto* customers = window->mdiArea()->findChild<frmKlientBaza*>();
    auto* fuels = window->mdiArea()->findChild<frmFuel*>();
    ASSERT_TRUE(reports && customers && fuels);
    QDialog other;  // knows no other language
    other.setWindowTitle("Other window");
    other.show();
    const QString english = reports->readButton()->text();

    frmSettings dialog(*t, *window);
    t.ui.messages.clear();
    const auto rows = dialog.languageList()->findItems("(PL)", Qt::MatchEndsWith);
    ASSERT_EQ(rows.size(), 1);
    dialog.languageList()->setCurrentItem(rows[0]);
    ASSERT_NE(t->Texts["TxtRap_022"], english);
    EXPECT_EQ(reports->readButton()->text(), t->Texts["TxtRap_022"]);
    EXPECT_EQ(reports->windowTitle(), t->Texts["TxtMDIG_039"]);
    EXPECT_EQ(reports->partialBox()->text(), t->Texts["TxtRap_025"]);
    EXPECT_EQ(customers->button("Command1")->text(), t->Texts["TxtKlientBaz_004"]);
    EXPECT_EQ(customers->slotPanel()->title(), t->Texts["TxtKlientBaz_005"]);
    EXPECT_EQ(customers->model()
                  ->headerData(1, Qt::Horizontal, Qt::DisplayRole)
                  .toString()
                  .section('\n', 0, 0),
              t->Texts["TxtKlient_011"]);
    EXPECT_EQ(fuels->button("Command6")->text(), t->Texts["Txt_Close"]);
    EXPECT_EQ(fuels->slotPanel()->title(), t->Texts["TxtFuel_003"]);
    EXPECT_FALSE(other.isVisible());
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, t->Texts["frmSet_008"] + "\nOther window");
    window->close();
}
