/*
 * Checks that windows fit a 1366 by 768 screen. It covers the room computed by WindowRoom,
 * instrument dialogs opened from the service menus on two simulated instruments, database dialogs
 * built directly, MDI sub-windows inside the main window, a form taller than the screen, and
 * KeepOnScreen pulling a window back into view. The fixture installs the FitWindowsOnShow fitter
 * in SetUp, so each dialog is resized as it shows, and deletes it before closing the window. start
 * must run before menu commands, as it brings the instrument online in service mode and applies
 * menu visibility. open captures a dialog's class and sizes and then rejects it, and within
 * compares each size with the room.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QSqlQuery>

#include <functional>

#include "AttachSimulator.h"
#include "TestSupport.h"
#include "app/MDIGlowne.h"
#include "app/StartProgram.h"
#include "controls/ScreenFit.h"
#include "controls/frmPassword.h"
#include "database/ReportsDatabase.h"
#include "gui/DialogDriver.h"
#include "printing/frmPreview.h"
#include "printing/frmPrintDozoro.h"
#include "records/Boilers.h"
#include "records/frmDiaFuelUpd.h"
#include "records/frmKlient.h"
#include "reports/frmColumns.h"
#include "reports/frmRaport.h"
#include "reports/frmRaport16.h"
#include "reports/frmRaportBaroxa.h"
#include "reports/frmReportColumns.h"
#include "service/frmTxt2bmp.h"

namespace {

// A laptop screen on which the system reports no task bar.
const QRect kLaptop(0, 0, 1366, 768);

// The main window started on a simulated instrument in service mode, with
// every dialog fitted to the laptop screen as it opens.
struct ScreenFit : ::testing::Test {
    TestSession t;
    std::unique_ptr<MDIGlowne> window;
    // Owned by the test: deleting it in TearDown stops the fitting before the window closes.
    QObject* fitter = nullptr;
    // Room for a dialog when the available area equals the whole screen, that is, when no task bar
    // is reported.
    const QSize room = WindowRoom(kLaptop, kLaptop);

    void SetUp() override {
        LoadShippedLanguage(*t, "gb");
        AttachSimulatorFactory(*t);
        window = std::make_unique<MDIGlowne>(*t);
        fitter = FitWindowsOnShow(*qApp, kLaptop);
    }
    void TearDown() override {
        delete fitter;
        window->close();
    }
    void start(const char* port) {
        // No ports are listed, so startup uses the given simulator port.
        t->link.listPorts = [] { return QStringList{}; };
        StartupOptions options;
        options.installFolder = BIN_DIR;
        options.dataDir = t->DataFolder;
        options.port = port;
        options.commandLine = "service";
        // Queued before StartProgram so a clock question, if shown, is answered Cancel instead of
        // waiting for input.
        t.ui.answers.enqueue(MessageAnswer::Cancel);  // the clock question, if asked
        ASSERT_TRUE(StartProgram(*t, *window, options));
        ASSERT_TRUE(t->IsOnline);
        // The access code is set after startup and the menus are reapplied so the service commands
        // are shown.
        t->TypedAccessCode = "482716";
        window->ApplyMenuVisibility();
    }
    // Opens the window of a command and tells which one came and its size.
    QString open(QAction* command, QSize& size, QSize& least) {
        QString opened;
        WhenDialogOpens<QDialog>([&](QDialog* dialog) {
            opened = dialog->metaObject()->className();
            size = dialog->size();
            // The least size takes the larger of the set minimum and the layout's hint in each
            // direction, whichever limits shrinking.
            least = dialog->minimumSize().expandedTo(dialog->minimumSizeHint());
            dialog->reject();
        });
        command->trigger();
        return opened;
    }
};

// Both sides must fit, and an equal size counts as fitting.
bool within(const QSize& size, const QSize& room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

}  // namespace

TEST_F(ScreenFit, TheRoomLeavesSpaceForATaskBarAndTheFrame) {
    // With no task bar reported, 768 − 680 leaves 88 rows for the bar and the frame. With a
    // 40-pixel bar reported (available height 728), 728 − 688 takes off 40 more. The width loses
    // 16 either way.
    EXPECT_EQ(room, QSize(1350, 680));
    EXPECT_EQ(WindowRoom(kLaptop, QRect(0, 0, 1366, 728)), QSize(1350, 688));
}

TEST_F(ScreenFit, EveryInstrumentWindowFitsALaptopScreen) {
    const struct {
        const char* port;
        const char* command;
        const char* window;
    } cases[] = {
        {"sim:40", "mnuParam", "frmParameters"},
        {"sim:40", "mnuCharts", "frmChart"},
        {"sim:40", "mnuPrintOuts", "frmPrinOuts"},
        {"sim:40", "mnuScreens", "frmScreenEd"},
        {"sim:40", "mnuLanguage", "frmLanguage"},
        {"sim:40", "mnuCalibration", "frmCalibration"},
        {"sim:40", "mnuGasCal", "frmGasCal"},
        {"sim:40", "mnuFlowCal", "frmFlowCal"},
        {"sim:40", "mnuGasSensors", "frmGasSensors"},
        {"sim:40", "mnuSensorHealth", "frmSensorHealth"},
        {"sim:40", "mnuTotalTime", "frmTotalTime"},
        {"sim:40", "mnuUser", "frmUser"},
        {"sim:40", "mnuSettings", "frmSettings"},
        {"sim:40", "mnuAbout", "frmAbout"},
        {"sim:40", "mnuKeyboard", "frmKeyboard"},
        {"sim:40", "mnuResults", "frmResults"},
        {"sim:40", "mnuFlash", "frmFlashEE"},
        {"sim:40", "mnuRaportForm", "frmRaportROM"},
        {"sim:40", "mnuEE", "frmFlashEE1"},
        {"sim:40", "mnuRestore", "frmBackups"},
        {"sim:40", "mnuSync", "frmSync"},
        {"sim:21", "mnuParam", "frmParamBaroxa"},
        {"sim:21", "mnuCalibration", "frmCalibBaroxa"},
        {"sim:21", "mnuHumiCal", "frmHumiCal"},
        {"sim:21", "mnuSensorHealth", "frmSensorHealth"},
    };
    QString port;
    // Cases are grouped by port, so start runs only when the port changes, twice here.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.command);
        if (port != c.port) {
            port = c.port;
            start(c.port);
        }
        QSize size, least;
        // The class name confirms the command opened the expected dialog before its sizes are
        // judged.
        EXPECT_EQ(open(window->menuAction(c.command), size, least), c.window);
        EXPECT_TRUE(within(size, room)) << size.width() << "x" << size.height();
        EXPECT_TRUE(within(least, room)) << least.width() << "x" << least.height();
    }
}

TEST_F(ScreenFit, DialogsOfTheDatabaseWindowsFitALaptopScreen) {
    start("sim:40");
    {
        ReportsDb db(*t);
        QSqlQuery q(db.db());
        // Report 1 is a QB70 report and report 2 a Baroxa II report, matching the keys frmRaport
        // and frmRaportBaroxa open below; customer 5 serves the card and print dialogs.
        ASSERT_TRUE(
            q.exec("INSERT INTO Reports ([#], [Number], [1-2-3], [Analyzer], [Device], "
                   "[Customer]) VALUES (1, 7, 0, 'A1', 'QB70', 5), "
                   "(2, 31, 0, 'B2', 'Baroxa II', 5)"));
        ASSERT_TRUE(
            q.exec("INSERT INTO Boilers ([Customer No], [Organization]) "
                   "VALUES (5, 'Heat Works')"));
    }
    QList<ReportColumnDef> columns = BuildReportColumns();
    using Make = std::function<QDialog*()>;
    // Each dialog is built directly rather than through a menu. A unique_ptr owns it, so it is
    // destroyed before the next one is made.
    const std::pair<const char*, Make> cases[] = {
        {"frmRaport", [&] { return new frmRaport(*t, 1); }},
        {"frmRaportBaroxa", [&] { return new frmRaportBaroxa(*t, 2); }},
        {"frmRaport16", [&] { return new frmRaport16(*t); }},
        {"frmPreview", [&] { return new frmPreview(*t, 1); }},
        {"frmPrintDozoro", [&] { return new frmPrintDozoro(*t, 5); }},
        {"frmKlient",
         [&] {
             ReportsDb db(*t);
             return new frmKlient(*t, *FindCustomer(db.db(), 5));
         }},
        {"frmColumns",
         [&] {
             return new frmColumns(*t, "CustomerColWidth", {"A", "B"});
         }},
        {"frmReportColumns", [&] { return new frmReportColumns(*t, columns); }},
        {"frmDiaFuelUpd", [&] { return new frmDiaFuelUpd(*t, QList<FuelRecord>(3)); }},
        {"frmTxt2bmp", [&] { return new frmTxt2bmp(*t); }},
        {"frmPassword", [&] { return new frmPassword(*t); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog(make());
        dialog->show();
        // Processing events lets the fitter act on the show before any size is read.
        QCoreApplication::processEvents();
        const QSize least = dialog->minimumSize().expandedTo(dialog->minimumSizeHint());
        // A form put into a scroll area opens as large as the room allows,
        // not as a peephole.
        if (const auto* area = dialog->findChild<QScrollArea*>("screenFitArea")) {
            // The content's own size hint capped at the room: the dialog must be at least this
            // big.
            const QSize wanted = area->widget()->sizeHint().boundedTo(room);
            EXPECT_GE(dialog->width(), wanted.width()) << dialog->width();
            EXPECT_GE(dialog->height(), wanted.height()) << dialog->height();
        }
        EXPECT_TRUE(within(dialog->size(), room)) << dialog->width() << "x" << dialog->height();
        EXPECT_TRUE(within(least, room)) << least.width() << "x" << least.height();
    }
}

TEST_F(ScreenFit, DatabaseWindowsFitTheMainWindowOnALaptopScreen) {
    start("sim:40");
    window->showNormal();
    // The main window is sized to the room, and each sub-window must be able to shrink into its
    // MDI area.
    window->resize(room);
    const QSize area = window->mdiArea()->size();
    for (const char* command : {"mnuReports", "mnuCustomers", "mnuUserFuels"}) {
        SCOPED_TRACE(command);
        window->menuAction(command)->trigger();
        QMdiSubWindow* sub = window->mdiArea()->activeSubWindow();
        ASSERT_TRUE(sub);
        const QSize least = sub->minimumSizeHint();
        EXPECT_TRUE(within(least, area)) << least.width() << "x" << least.height();
    }
}

TEST_F(ScreenFit, AFormTallerThanTheScreenScrollsAndKeepsItsControls) {
    QDialog tall;
    auto* layout = new QVBoxLayout(&tall);
    auto* last = new QWidget;
    last->setObjectName("last");
    // 900 exceeds the room's height of 680, forcing the fitter to wrap the form in a scroll area.
    last->setMinimumHeight(900);
    layout->addWidget(last);
    tall.show();
    EXPECT_TRUE(within(tall.size(), room));
    // As large as the room allows: the scroll area is no peephole.
    EXPECT_EQ(tall.height(), room.height());
    EXPECT_TRUE(within(tall.minimumSizeHint(), room));
    auto* area = tall.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    // The contents move into the scroll area's widget but stay inside the same dialog.
    EXPECT_EQ(last->window(), &tall);
    EXPECT_TRUE(area->widget()->isAncestorOf(last));
}

// A plain TEST, so no fitter is installed and KeepOnScreen is called directly.
TEST(KeepOnScreen, AWindowThatGrewPastTheEdgeMovesBackIntoSight) {
    QDialog grown;
    grown.resize(300, 200);
    grown.show();
    const QRect available = grown.screen()->availableGeometry();
    // Near the bottom-right corner the 300 by 200 window overhangs by 200 by 150 pixels. At the
    // top-left it starts inside, and KeepOnScreen must leave it in the area.
    for (const QPoint& at : {available.bottomRight() - QPoint(100, 50), available.topLeft()}) {
        grown.move(at);
        KeepOnScreen(&grown);
        EXPECT_TRUE(available.contains(grown.frameGeometry())) << grown.x() << "," << grown.y();
    }
}
