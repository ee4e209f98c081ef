/*
 * Builds the main window from the tables below: a menu bar, a toolbar, an MDI area for the
 * database windows, and a status bar. The status bar holds six text panels, a progress bar and the
 * database panel. Every action starts disabled, and only the listed working commands are enabled;
 * commands() then ties menu names and toolbar keys to handlers. Most instrument windows open
 * through online(), which connects, runs an optional read, shows a modal dialog and may restart
 * the link afterwards. The session calls back in when the connection changes and when the link
 * wants the settings dialog.
 */
#include "app/MDIGlowne.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/AppSettings.h"
#include "app/Edition.h"
#include "app/FileUtil.h"
#include "app/HelpFile.h"
#include "app/MenuVisibility.h"
#include "app/ServiceCode.h"
#include "app/frmAbout.h"
#include "app/frmSettings.h"
#include "calibration/Calibration.h"
#include "calibration/frmCalibBaroxa.h"
#include "calibration/frmCalibration.h"
#include "calibration/frmFlowCal.h"
#include "calibration/frmGasCal.h"
#include "calibration/frmHumiCal.h"
#include "calibration/frmSensorHealth.h"
#include "controls/Pictures.h"
#include "controls/Retranslatable.h"
#include "controls/frmPassword.h"
#include "database/ReportsDatabase.h"
#include "instrument/Capabilities.h"
#include "lang/Lang.h"
#include "layouts/Charts.h"
#include "layouts/Printouts.h"
#include "layouts/Screens.h"
#include "layouts/frmChart.h"
#include "layouts/frmPrinOuts.h"
#include "layouts/frmScreenEd.h"
#include "live/frmKeyboard.h"
#include "live/frmResults.h"
#include "records/ClearUserData.h"
#include "records/UserFuels.h"
#include "records/frmFuel.h"
#include "records/frmKlientBaza.h"
#include "reports/frmBackups.h"
#include "reports/frmRaportBaza.h"
#include "reports/frmSync.h"
#include "service/LanguageUpload.h"
#include "service/frmFlashEE.h"
#include "service/frmFlashEE1.h"
#include "service/frmLanguage.h"
#include "service/frmRaportROM.h"
#include "service/frmTxt2bmp.h"
#include "session/Connection.h"
#include "session/Session.h"
#include "settings/ReadSettings.h"
#include "settings/frmGasSensors.h"
#include "settings/frmParamBaroxa.h"
#include "settings/frmParameters.h"
#include "settings/frmTotalTime.h"
#include "settings/frmUser.h"

namespace {

// One row of the menu table. name is both the action's object name and its key in menus_; caption
// is the built-in text used when textKey has no translation.
struct MenuItem {
    const char* name;
    const char* parent;  // empty: an entry of the menu bar
    const char* caption;
    // Key into session.Texts; when empty, the caption is always used.
    const char* textKey;
    // Empty for most entries; F8, F6, F1 and Ctrl+Q are the only shortcuts set.
    QKeySequence shortcut;
    // Read only for child entries; the flag on menu bar entries is ignored.
    bool separatorBefore = false;
};

// The menus in order. Entries of the menu bar without a parent that have
// children become drop-down menus.
const MenuItem kMenuItems[] = {
    {"mnuFile", "", "&File", "TxtMDIG_002", {}},
    {"mnuReconnect", "mnuFile", "&Restart transmission", "TxtMDIG_003", Qt::Key_F8},
    {"mnuSettings", "mnuFile", "&Settings", "TxtMDIG_040", {}},
    {"mnuUser", "mnuFile", "&User data", "TxtMDIG_005", {}},
    {"mnuRestore", "mnuFile", "Restore from backup...", "TxtSafe_003", {}},
    {"mnuSync", "mnuFile", "Send to the &company database...", "TxtDb_020", {}},
    {"mnuMode", "mnuFile", "Service &mode", "TxtMDIG_030", Qt::Key_F6},
    {"mnuQuit", "mnuFile", "&Quit", "TxtMDIG_006", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
    {"mnuKeyboard", "", "Re&mote", "TxtMDIG_007", {}},
    {"mnuResults", "", "Re&sults", "TxtMDIG_008", {}},
    {"mnuAnalyzer", "", "&Analyzer settings", "TxtMDIG_009", {}},
    {"mnuParam", "mnuAnalyzer", "Main Se&ttings", "TxtMDIG_010", {}},
    {"mnuCharts", "mnuAnalyzer", "C&harts", "TxtMDIG_011", {}},
    {"mnuPrintOuts", "mnuAnalyzer", "&Printouts", "TxtMDIG_012", {}},
    {"mnuScreens", "mnuAnalyzer", "Result &Screens ", "TxtMDIG_013", {}},
    {"mnuLanguage", "mnuAnalyzer", "Language", "TxtMDIG_026", {}},
    {"mnuCalibration", "mnuAnalyzer", "&Calibration", "TxtMDIG_014", {}, true},
    {"mnuGasCal", "mnuAnalyzer", "Gas Calibration", "TxtMDIG_027", {}},
    {"mnuFlowCal", "mnuAnalyzer", "Flow Calibration", "TxtMDIG_028", {}},
    {"mnuHumiCal", "mnuAnalyzer", "Humidity Calibration", "TxtHCal_003", {}},
    {"mnuGasSensors", "mnuAnalyzer", "Gas sensors", "TxtMDIG_015", {}},
    {"mnuSensorHealth", "mnuAnalyzer", "Sensor health", "TxtHealth_001", {}},
    {"mnuTotalTime", "mnuAnalyzer", "Working time counters", "TxtMDIG_029", {}},
    {"mnuFlash", "mnuAnalyzer", "Flash memory", "TxtMDIG_016", {}, true},
    {"mnuUserFuels", "", "F&uels", "TxtMDIG_017", {}},
    {"mnuCustomers", "", "&Customers", "TxtMDIG_018", {}},
    {"mnuReports", "", "&Reports", "TxtMDIG_019", {}},
    {"mnuAbout", "", "About...", "TxtMDIG_021", {}},
    {"mnuHelp", "", "&Help", "TxtApp_007", {}},
    {"mnuHelpContents", "mnuHelp", "Help &contents", "TxtApp_008", Qt::Key_F1},
    {"mnuService", "", "Service", "", {}},
    {"mnuRaportForm", "mnuService", "Memory inspector", "TxtMemApp_012", {}},
    {"mnuClearService", "mnuService", "Wyczyść nastawy użytkownika", "TxtMsg_094", {}},
    {"mnuEE", "mnuService", "EEPROM", "", {}},
};

// One toolbar button. key names it in tools_ and, prefixed with tool, as its object name; tooltip
// is the fallback for textKey.
struct ToolItem {
    const char* key;
    const char* tooltip;
    const char* picture;
    const char* textKey;
};

// Buttons appear in this order; picture names the icon that ProgramPicture loads.
const ToolItem kToolItems[] = {
    {"Restart", "Restart transmission [F8]", "refresh", "TxtMDIG_003"},
    {"Setup", "RS232C port selection", "port", "TxtMDIG_004"},
    {"User", "User data edition", "user", "TxtMDIG_005"},
    {"Remote", "Remote control", "remote", "TxtMDIG_031"},
    {"Results", "On-line results", "results", "TxtMDIG_033"},
    {"Settings", "Main analyzer settings", "settings", "TxtMDIG_010"},
    {"Charts", "Analyzer charts defining", "graph", "TxtMDIG_034"},
    {"Printouts", "Analyzer printouts defining", "printer", "TxtMDIG_035"},
    {"Screens", "Analyzer result screens defining", "screens", "TxtMDIG_036"},
    {"Fuels", "Fuels database", "fuel", "TxtMDIG_037"},
    {"Customers", "Customers database", "customer", "TxtMDIG_038"},
    {"Reports", "Reports database", "report", "TxtMDIG_039"},
};

// Commands whose windows exist; the others stay visible but disabled.
// clang-format off
const char* const kWorkingMenus[] = {
    "mnuFile", "mnuReconnect", "mnuSettings", "mnuMode", "mnuQuit",
    "mnuRestore", "mnuSync",
    "mnuAnalyzer", "mnuAbout", "mnuService", "mnuReports",
    "mnuHelp", "mnuHelpContents",
    "mnuScreens",
    "mnuParam", "mnuGasSensors", "mnuSensorHealth",
    "mnuCalibration",
    "mnuGasCal", "mnuFlowCal", "mnuHumiCal",
    "mnuPrintOuts", "mnuCharts",
    "mnuCustomers",
    "mnuKeyboard", "mnuResults",
    "mnuLanguage",
    "mnuUserFuels",
    "mnuFlash", "mnuRaportForm", "mnuEE", "mnuClearService",
};
// clang-format on
// The user data and the counters.
const char* const kUserDataMenus[] = {"mnuUser", "mnuTotalTime"};

// Toolbar buttons whose windows exist.
// clang-format off
const char* const kWorkingTools[] = {
    "Restart",
    "Setup",
    "Reports",
    "Screens",
    "Settings",
    "User",
    "Printouts",
    "Charts",
    "Customers",
    "Remote",
    "Results",
    "Fuels",
};
// clang-format on

QString textOr(Session& session, const char* key, const char* fallback) {
    // An empty key skips the lookup, and an empty translation also falls back, so a missing text
    // shows the built-in caption.
    const QString text = *key ? session.Texts[key] : QString();
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

QString withoutAccelerator(QString text) {
    // Drops each & not followed by another: "&Restart transmission" becomes "Restart transmission"
    // and "A&&B" becomes "A&B".
    text.remove(QRegularExpression("&(?!&)"));
    return text.trimmed();
}

}  // namespace

MDIGlowne::MDIGlowne(Session& session, QWidget* parent)
    : QMainWindow(parent), session_(session), mdi_(new QMdiArea(this)) {
    setObjectName("MDIGlowne");
    setCentralWidget(mdi_);
    setWindowIcon(ProgramPicture("app"));
    resize(1024, 720);
    // Order matters. connectCommands looks actions up in menus_ and tools_, so the menus and
    // toolbar must exist first. The status bar panels must also exist before anything sets their
    // text.
    createMenus();
    createToolBar();
    createStatusBar();
    connectCommands();
    // Every connection change refreshes which menus and tools are visible.
    session_.onConnectionChanged = [this] { ApplyMenuVisibility(); };
    // Called from inside a connection: only the dialog, no second start-up.
    session_.link.showSettingsDialog = [this] { openSettingsDialog(); };
}

// A child entry gets its name as both text and object name until ApplyMainTexts sets the shown
// text from the table.
QAction* MDIGlowne::addMenuItem(QMenu* menu, const QString& name) {
    QAction* action = menu->addAction(name);
    action->setObjectName(name);
    menus_.insert(name, action);
    return action;
}

void MDIGlowne::createMenus() {
    QSet<QString> parents;
    // First pass: collect every name some entry uses as a parent, so each top-level entry knows
    // whether it becomes a drop-down.
    for (const MenuItem& item : kMenuItems) {
        parents.insert(item.parent);
    }
    for (const MenuItem& item : kMenuItems) {
        QAction* action = nullptr;
        // A top-level entry with children, e.g. mnuFile, becomes a QMenu. Its menuAction goes into
        // menus_, and the QMenu goes into topMenus_ for the children.
        if (!*item.parent && parents.contains(item.name)) {
            QMenu* menu = menuBar()->addMenu(item.caption);
            menu->setObjectName(item.name);
            topMenus_.insert(item.name, menu);
            action = menu->menuAction();
            action->setObjectName(item.name);
            menus_.insert(item.name, action);
        } else if (!*item.parent) {
            action = menuBar()->addAction(item.caption);
            action->setObjectName(item.name);
            menus_.insert(item.name, action);
        } else {
            // A child needs its parent's row earlier in the table, since the QMenu is looked up
            // while the table is walked.
            QMenu* menu = topMenus_.value(item.parent);
            if (item.separatorBefore) {
                menu->addSeparator();
            }
            action = addMenuItem(menu, item.name);
        }
        action->setShortcut(item.shortcut);
        // All actions start disabled; the two lists below enable the commands that have windows,
        // and any entry on neither list stays disabled.
        action->setEnabled(false);
    }
    // Each listed name must be in kMenuItems, as the looked-up action is used without a check.
    for (const char* name : kWorkingMenus) {
        menus_.value(name)->setEnabled(true);
    }
    for (const char* name : kUserDataMenus) {
        menus_.value(name)->setEnabled(true);
    }
}

void MDIGlowne::createToolBar() {
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName("Toolbar");
    toolBar_->setMovable(false);
    for (const ToolItem& item : kToolItems) {
        QAction* action = toolBar_->addAction(ProgramPicture(item.picture), item.tooltip);
        action->setObjectName(QString("tool") + item.key);
        action->setEnabled(false);
        tools_.insert(item.key, action);
    }
    // Each key here must appear in kToolItems, since the action is used unchecked.
    for (const char* key : kWorkingTools) {
        tools_.value(key)->setEnabled(true);
    }
    // The font tool's button is for service staff only; ApplyMenuVisibility shows it.
    QAction* fontTool = toolBar_->addAction("Txt2bmp");
    // Stored in tools_ under Command1, the key that commands() binds to the frmTxt2bmp dialog.
    fontTool->setObjectName("Command1");
    fontTool->setVisible(false);
    tools_.insert("Command1", fontTool);
}

void MDIGlowne::createStatusBar() {
    // The connection picture sits left of the panels.
    connectionIcon_ = new QLabel(this);
    statusBar()->addWidget(connectionIcon_);
    for (int panel = 1; panel <= 6; ++panel) {
        // Panels are numbered 1 to 6, as setPanelText and panelText use them. Panels 1 and 6 have
        // a minimum width of 80 pixels and the rest 180; panels 2 and 4 stretch twice as much as
        // the others.
        panels_[panel] = new QLabel(this);
        panels_[panel]->setObjectName(QString("panel%1").arg(panel));
        panels_[panel]->setFrameShape(QFrame::StyledPanel);
        panels_[panel]->setMinimumWidth(panel == 1 || panel == 6 ? 80 : 180);
        statusBar()->addWidget(panels_[panel], panel == 2 || panel == 4 ? 2 : 1);
    }
    progress_ = new QProgressBar(this);
    progress_->setMaximumWidth(160);
    progress_->hide();
    // Permanent widgets stay at the right end, after the six panels.
    statusBar()->addPermanentWidget(progress_);
    databasePanel_ = new QLabel(this);
    databasePanel_->setObjectName(QStringLiteral("databasePanel"));
    databasePanel_->setFrameShape(QFrame::StyledPanel);
    statusBar()->addPermanentWidget(databasePanel_);
    // Panel 6 shows only in service mode, when ApplyMenuVisibility writes SERVICE into it.
    panels_[6]->setVisible(false);
    // Sets the offline picture and, through it, panel 1's text.
    setConnectionPicture("offline");
}

void MDIGlowne::connectCommands() {
    // An empty menu name or tool key leaves that side unbound. The Restart button runs
    // onRestartTool, while mnuReconnect calls Connect from the menu.
    for (const Command& command : commands()) {
        if (*command.menu) {
            connect(menus_.value(command.menu), &QAction::triggered, this, command.run);
        }
        if (*command.tool) {
            connect(tools_.value(command.tool), &QAction::triggered, this, command.run);
        }
    }
}

// Each row gives a menu name, a toolbar key and a handler; rows built with online() need the
// instrument, while the rest open without it.
QList<MDIGlowne::Command> MDIGlowne::commands() {
    // clang-format off
    return {
        {"mnuReconnect", "", [this] { Connect(session_); }},
        {"", "Restart", [this] { onRestartTool(); }},
        {"mnuReports", "Reports", [this] { onReports(); }},
        {"mnuUserFuels", "Fuels", [this] { onFuels(); }},
        {"mnuSettings", "Setup", [this] { onSettings(); }},
        {"mnuParam", "Settings", online(ReadSettings, AfterClose::RestartIfDropped,
                                        gasOrPressure<frmParameters, frmParamBaroxa>())},
        {"mnuGasSensors", "", online(ReadSettings, AfterClose::Nothing, modal<frmGasSensors>())},
        // The window reads the settings, the gas calibration and the history itself.
        {"mnuSensorHealth", "", online(nullptr, AfterClose::Nothing, modal<frmSensorHealth>())},
        {"mnuCalibration", "", online(ReadCalibration, AfterClose::Nothing,
                                      gasOrPressure<frmCalibration, frmCalibBaroxa>())},
        {"mnuGasCal", "", online(ReadCalibration, AfterClose::Nothing, modal<frmGasCal>())},
        {"mnuFlowCal", "", online(ReadCalibration, AfterClose::Nothing, modal<frmFlowCal>())},
        {"mnuHumiCal", "", online(ReadCalibration, AfterClose::Nothing, modal<frmHumiCal>())},
        {"mnuMode", "", [this] { onServiceMode(); }},
        {"mnuQuit", "", [this] { onQuit(); }},
        {"mnuAbout", "", modal<frmAbout>()},
        {"mnuHelpContents", "", [this] { onHelp(); }},
        {"mnuScreens", "Screens",
         online(ReadScreens, AfterClose::RestartIfDropped, modal<frmScreenEd>())},
        {"mnuPrintOuts", "Printouts",
         online(ReadPrintouts, AfterClose::RestartIfDropped, modal<frmPrinOuts>())},
        {"mnuCharts", "Charts", online(ReadCharts, AfterClose::Nothing, modal<frmChart>())},
        {"mnuUser", "User", modal<frmUser>()},
        // The counters live in the instrument: nothing to show without it.
        {"mnuTotalTime", "", online(nullptr, AfterClose::Nothing, modal<frmTotalTime>())},
        {"mnuRestore", "", modal<frmBackups>()},
        {"mnuSync", "", modal<frmSync>()},
        {"mnuCustomers", "Customers", [this] { onCustomers(); }},
        {"mnuKeyboard", "Remote",
         online(nullptr, AfterClose::RestartIfDropped, modal<frmKeyboard>())},
        {"mnuResults", "Results", online(nullptr, AfterClose::RestartIfDropped, [this] {
             // The results dialog also gets resultsLargeLayout_ besides the session.
             frmResults dialog(session_, resultsLargeLayout_, this);
             dialog.exec();
         })},
        {"", "Command1", modal<frmTxt2bmp>()},
        {"mnuLanguage", "",
         online(nullptr, AfterClose::RestartIfDropped, [this] { showLanguageWindow(); })},
        {"mnuFlash", "", [this] {
             // A fresh zero-filled image is made before each visit; the online wrapper is then
             // built and called at once.
             session_.FlashImage = QByteArray(18434, '\0');
             online(nullptr, AfterClose::Nothing, [this] { showFlashWindow(); })();
         }},
        {"mnuRaportForm", "", modal<frmRaportROM>()},
        {"mnuEE", "", online(nullptr, AfterClose::Nothing, modal<frmFlashEE1>())},
        {"mnuClearService", "", [this] { onClearUserData(); }},
    };
    // clang-format on
}

// Each call constructs a new modal dialog on the stack, with the main window as parent, and blocks
// in exec until it closes.
template <typename Window>
std::function<void()> MDIGlowne::modal() {
    return [this] {
        Window dialog(session_, this);
        dialog.exec();
    };
}

template <typename Gas, typename Pressure>
std::function<void()> MDIGlowne::gasOrPressure() {
    return [this, gas = modal<Gas>(), pressure = modal<Pressure>()] {
        // The capability is checked on each click, not when the command list is built, so it
        // follows the instrument connected at that moment.
        Has(session_.instrument, Capability::PressureMeter) ? pressure() : gas();
    };
}

std::function<void()> MDIGlowne::online(bool (*read)(Session&), AfterClose after,
                                        std::function<void()> show) {
    return [this, read, after, show = std::move(show)] {
        // When offline, a connect is tried first; if the link is still down or the optional read
        // fails, the command stops without showing the window.
        if (!session_.IsOnline) {
            Connect(session_);
        }
        if (!session_.IsOnline || (read && !read(session_))) {
            return;
        }
        show();
        // With RestartIfDropped, a link lost while the window was open is restarted once it
        // closes; Nothing leaves the link as it is.
        if (after == AfterClose::RestartIfDropped && !session_.IsOnline) {
            onRestartTool();
        }
    };
}

void MDIGlowne::ApplyMenuVisibility() {
    // When offline, ShowOffline is applied before the menus are recomputed.
    if (!session_.IsOnline) {
        ShowOffline(session_);
    }
    const MenuVisibility v =
        ComputeMenuVisibility(session_.ServiceMode, MenuInstrumentOf(session_.instrument));
    menus_.value("mnuService")->setVisible(v.mnuService);
    menus_.value("mnuGasSensors")->setVisible(v.mnuGasSensors);
    menus_.value("mnuTotalTime")->setVisible(v.mnuTotalTime);
    menus_.value("mnuHumiCal")->setVisible(v.mnuHumiCal);
    menus_.value("mnuGasCal")->setVisible(v.mnuGasCal);
    menus_.value("mnuFlowCal")->setVisible(v.mnuFlowCal);
    menus_.value("mnuLanguage")->setVisible(v.mnuLanguage);
    menus_.value("mnuUserFuels")->setVisible(v.mnuUserFuels);
    tools_.value("Fuels")->setVisible(v.toolbarFuels);
    // The font tool shows in service or factory mode, regardless of the computed visibility.
    tools_.value("Command1")->setVisible(session_.ServiceMode || session_.FactoryMode);
    // mnuMode is the only entry whose enabled state, not its visibility, is set here.
    menus_.value("mnuMode")->setEnabled(v.mnuModeEnabled);
    panels_[6]->setText(session_.ServiceMode ? "SERVICE" : QString());
    panels_[6]->setVisible(session_.ServiceMode);
}

void MDIGlowne::ApplyMainTexts() {
    setWindowTitle(MainCaption(session_.TitleText));
    for (const MenuItem& item : kMenuItems) {
        // Captions keep their & accelerators; menus_ holds every table name, so this lookup always
        // finds an action.
        menus_.value(item.name)->setText(textOr(session_, item.textKey, item.caption));
    }
    for (const ToolItem& item : kToolItems) {
        // Tooltips drop the & markers, which a tooltip would otherwise show as they are.
        tools_.value(item.key)->setToolTip(
            withoutAccelerator(textOr(session_, item.textKey, item.tooltip)));
    }
    session_.Lang.FillLanguageTable();
}

void MDIGlowne::RetranslateOpenWindows(const QWidget* except) {
    QList<QWidget*> open;
    // MDI children are collected by their content widget, not their frame.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        open.append(sub->widget());
    }
    // Modal windows under the settings dialog, when a connection opened it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // except is left out, so a caller can spare its own window.
        if (window != except && window->isVisible() && qobject_cast<QDialog*>(window)) {
            open.append(window);
        }
    }
    QStringList closed;
    for (QWidget* window : open) {
        // Windows that can retranslate do so in place; any other is closed and its title listed in
        // one message after the loop.
        if (auto* r = dynamic_cast<Retranslatable*>(window)) {
            r->retranslate();
        } else {
            closed.append(window->windowTitle());
            // An MDI child is closed through its frame, so the frame goes too.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
                sub->close();
            } else {
                window->close();
            }
        }
    }
    if (!closed.isEmpty()) {
        session_.frontend.showMessage(session_.Texts["frmSet_008"] + "\n" + closed.join('\n'),
                                      session_.TitleText, MessageIcon::Information);
    }
}

void MDIGlowne::ShowDatabaseInUse() {
    const QString where = DatabaseInUse(session_);
    const bool server = !session_.Database.embedded();
    // A file path is long: its name says enough, the tooltip the rest.
    databasePanel_->setText(server ? where : QFileInfo(where).fileName());
    databasePanel_->setToolTip(where);
    // Sending to the company server is for a laptop working on its own file.
    menus_.value(QStringLiteral("mnuSync"))->setEnabled(!server);
}

// The tooltip holds the full location, while the panel text may be just a file name.
QString MDIGlowne::databaseInUse() const {
    return databasePanel_->toolTip();
}

void MDIGlowne::setPanelText(int panel, const QString& text) {
    // Panel 1 is left to setConnectionPicture, so only panels 2 to 6 can be written; other numbers
    // are ignored.
    if (panel >= 2 && panel <= 6) {
        panels_[panel]->setText(text);
    }
}

QString MDIGlowne::panelText(int panel) const {
    // Out-of-range numbers give an empty string.
    return panel >= 1 && panel <= 6 ? panels_[panel]->text() : QString();
}

void MDIGlowne::setConnectionPicture(const QString& key) {
    connectionPicture_ = key;
    // Picture and word together, so the state reads without colour too.
    connectionIcon_->setPixmap(ProgramPicture(key).pixmap(16, 16));
    const bool online = key == QLatin1String("online");
    // Shows TxtApp_004 for the key online and TxtApp_005 for any other key.
    panels_[1]->setText(session_.Texts[online ? "TxtApp_004" : "TxtApp_005"]);
}

void MDIGlowne::setProgress(int value, int maximum) {
    // The bar shows only while work remains: (3, 10) shows 3 of 10, while (10, 10) or a maximum of
    // 0 hides it.
    progress_->setVisible(maximum > 0 && value < maximum);
    // The range maximum is at least 1, so a maximum of 0 still gives the bar a non-empty range.
    progress_->setRange(0, qMax(1, maximum));
    progress_->setValue(value);
}

void MDIGlowne::closeEvent(QCloseEvent* event) {
    // Quit ends at once: child windows are not closed either, so they write
    // nothing (their close saves their settings).
    if (!quitting_) {
        // A normal close first closes the MDI children, so their close handlers run, and then
        // saves the main settings.
        mdi_->closeAllSubWindows();
        SaveSettingsOnClose(session_);
    }
    // The close is always accepted; nothing here can cancel it.
    event->accept();
}

void MDIGlowne::onReports() {
    frmRaportBaza* browser = nullptr;
    // With several browsers open, the last one found is activated and kept.
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (auto* open = qobject_cast<frmRaportBaza*>(sub->widget())) {
            browser = open;
            mdi_->setActiveSubWindow(sub);
        }
    }
    if (!browser) {
        browser = new frmRaportBaza(session_);
        mdi_->addSubWindow(browser)->showMaximized();
    }
    // When offline, opening the reports also restarts the transmission.
    if (!session_.IsOnline) {
        onRestartTool();
    }
}

void MDIGlowne::onCustomers() {
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (qobject_cast<frmKlientBaza*>(sub->widget())) {
            mdi_->setActiveSubWindow(sub);
            return;
        }
    }
    auto* customers = new frmKlientBaza(session_);
    // The window is deleted before it is ever added to the MDI area.
    if (!customers->opened()) {
        delete customers;  // the database could not be opened; already told
        return;
    }
    mdi_->addSubWindow(customers)->showMaximized();
}

void MDIGlowne::onFuels() {
    // Off-line there is nothing to read: the window opens without the slots.
    session_.UserFuelsRead = session_.IsOnline && ReadUserFuels(session_);
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (auto* open = qobject_cast<frmFuel*>(sub->widget())) {
            mdi_->setActiveSubWindow(sub);
            // An open window is refreshed in place rather than opened a second time.
            open->Refresh();
            return;
        }
    }
    // Open may return no window, and then nothing is added.
    if (frmFuel* window = frmFuel::Open(session_)) {
        mdi_->addSubWindow(window)->showMaximized();
    }
}

void MDIGlowne::onRestartTool() {
    // The whole window takes no input while restartProgram runs; when restartProgram is unset,
    // nothing restarts.
    setEnabled(false);
    if (restartProgram) {
        restartProgram();
    }
    setEnabled(true);
}

void MDIGlowne::openSettingsDialog() {
    // The dialog receives the main window twice: as a reference and as its parent.
    frmSettings dialog(session_, *this, this);
    dialog.exec();
}

void MDIGlowne::onSettings() {
    openSettingsDialog();
    // When online, the transmission restarts after the dialog closes; when offline, nothing more
    // happens.
    if (session_.IsOnline) {
        onRestartTool();
    }
}

void MDIGlowne::onServiceMode() {
    frmPassword dialog(session_, this);
    if (dialog.exec() == QDialog::Accepted) {
        // A code typed into an accepted dialog is applied and cancelling skips it, but the mode
        // and menus are recomputed either way.
        ApplyTypedAccessCode(session_, dialog.typedCode());
    }
    UpdateServiceMode(session_);
    ApplyMenuVisibility();
}

void MDIGlowne::onQuit() {
    quitting_ = true;
    // quitting_ is set before close(), so closeEvent skips closing the children and saving the
    // settings.
    close();
}

void MDIGlowne::onHelp() {
    const QString page = CurrentHelpPage(session_);
    // A missing page gives TxtApp_010 and a page that will not open gives TxtApp_011, each with
    // the path as %1; openUrl is never tried for a missing file.
    const char* problem = !FileExists(page)                     ? "TxtApp_010"
                          : !openUrl(QUrl::fromLocalFile(page)) ? "TxtApp_011"
                                                                : nullptr;
    if (problem) {
        session_.frontend.showMessage(session_.Texts[problem].arg(page), session_.TitleText,
                                      MessageIcon::Exclamation);
    }
}

void MDIGlowne::showLanguageWindow() {
    // Without language sources an error is shown and no window opens.
    if (FindLanguageSources(session_).isEmpty()) {
        session_.frontend.showMessage(session_.Texts["TxtMsg_001"], session_.TitleText,
                                      MessageIcon::Critical);
        return;
    }
    frmLanguage dialog(session_, this);
    // The dialog reconnects through the same Connect call the menu uses.
    dialog.reconnect = [this] { Connect(session_); };
    // The font tool finds the sources of the connected instrument itself.
    connect(&dialog, &frmLanguage::editRequested, this, [this, &dialog](const QString&) {
        // The font tool opens modal over the language dialog; the signal's text argument is not
        // used.
        frmTxt2bmp tool(session_, &dialog);
        tool.exec();
    });
    dialog.exec();
}

void MDIGlowne::showFlashWindow() {
    frmFlashEE dialog(session_, this);
    // Read once the modal window is up, so the main window takes no input meanwhile.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.CzytajFlashEE(); });
    dialog.exec();
}

void MDIGlowne::onClearUserData() {
    const QString title = QStringLiteral("Service");
    const QString question = QStringList{session_.Texts["TxtMsg_096"],
                                         "1. " + session_.Texts["TxtMsg_097"],
                                         "2. " + session_.Texts["TxtMsg_098"],
                                         "3. " + session_.Texts["TxtMsg_099"],
                                         QString(),
                                         session_.Texts["TxtMsg_100"]}
                                 .join("\r\n");
    // No is the default answer; anything but Yes ends here without touching the instrument.
    if (session_.frontend.ask(question, title, MessageButtons::YesNo, MessageIcon::Question,
                              MessageAnswer::No) != MessageAnswer::Yes) {
        return;
    }
    if (!session_.IsOnline) {
        // Connects when offline; the clear is attempted either way.
        Connect(session_);
    }
    // The returned keys name the failed parts in session.Texts; an empty list shows TxtMsg_101.
    const QStringList failed = ClearInstrumentUserData(session_);
    QString text = session_.Texts["TxtMsg_101"];
    if (!failed.isEmpty()) {
        // Which parts were not erased, so the technician knows what to repeat.
        text = QStringLiteral("ERROR!");
        for (const QString& key : failed) {
            text += "\r\n" + session_.Texts[key];
        }
    }
    // The error list is shown with the information icon too.
    session_.frontend.showMessage(text, title, MessageIcon::Information);
}
