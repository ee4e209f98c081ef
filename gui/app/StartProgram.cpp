/*
 * Runs the whole start-up. It lists the serial ports and ends early when there are none. Otherwise
 * it prepares the session, picks the database, makes the daily backup and loads the bundled fonts.
 * It then shows the main window maximized but disabled while settings and the port are loaded and
 * a connection is tried. The window is enabled only after the busy state clears, and the splash
 * appears only when the session came up on-line.
 */
#include "app/StartProgram.h"

#include <QDir>
#include <QFontDatabase>
#include <QPointer>

#include "app/AppSettings.h"
#include "app/FileUtil.h"
#include "app/MDIGlowne.h"
#include "app/frmSplash.h"
#include "controls/Pictures.h"
#include "database/DatabaseBackup.h"
#include "link/ComPorts.h"
#include "link/Transport.h"
#include "session/Connection.h"
#include "session/DatabaseChoice.h"
#include "session/PortChoice.h"
#include "session/Session.h"

namespace {

const char* const kFonts[] = {"ARIALUNI.TTF", "ZCOOLXiaoWei-Regular.ttf", "mingliu.ttc",
                              "simsun.ttc"};

// A font file missing from the install folder's Fonts directory is skipped without a message.
void installFonts(const Session& session) {
    for (const char* name : kFonts) {
        const QString path = session.InstallFolder + "/Fonts/" + name;
        if (FileExists(path)) {
            QFontDatabase::addApplicationFont(path);
        }
    }
}

void showSplash(Session& session) {
    // A click closes (and deletes) the splash during the wait.
    QPointer<frmSplash> splash = new frmSplash(BrandPicture(session.BrandKey));
    splash->show();
    WaitSeconds(session, 2);
    // The QPointer turns null if a click already closed and deleted the splash, so close is only
    // called on a window that still exists.
    if (splash) {
        splash->close();
    }
}

}  // namespace

bool StartProgram(Session& session, MDIGlowne& window, const StartupOptions& options) {
    session.frontend.setBusy(true);
    ListComPorts(session, {options.port});
    // The program ends only when both are empty, so a port given in the options lets start-up go
    // on even if the system lists none.
    if (session.PortNames.isEmpty() && options.port.isEmpty()) {
        session.frontend.showMessage("No COM serial ports available!. The program will close",
                                     session.TitleText, MessageIcon::None);
        session.frontend.setBusy(false);
        return false;
    }
    PrepareStartup(session, options);
    CompleteStartup(session, ProbeTypeCode(session));
    const QString refused = ChooseDatabase(session, options.database);
    // A non-empty result is the refusal text; it is shown with a database hint, but start-up
    // continues.
    if (!refused.isEmpty()) {
        session.frontend.showMessage(refused + "\r\n\r\n" + session.Texts["TxtDb_019"],
                                     session.TitleText, MessageIcon::Exclamation);
    }
    BackupDaily(session, QDate::currentDate());
    installFonts(session);

    // Kept disabled so no menu or button can be used until the port is chosen and a connection
    // tried; it is enabled again only after the busy state clears.
    window.setEnabled(false);
    window.showMaximized();
    window.ApplyMenuVisibility();
    window.ApplyMainTexts();
    ShowOffline(session);
    window.ShowDatabaseInUse();
    LoadSettings(session);
    ChooseCommPort(session);
    session.frontend.setStatus(PanelPort, PortPanelText(session.link.CommPort));
    // Connect runs only when the port opened; otherwise no connection is tried.
    if (OpenPort(session.link, true)) {
        Connect(session);
    }
    session.frontend.setBusy(false);
    window.setEnabled(true);
    if (session.IsOnline) {
        showSplash(session);
    }
    return true;
}
