/*
 * Parses the command line, stops with exit code 2 when the database URL does not parse, and
 * gathers the remaining values into the startup options. It then builds the frontend, the session
 * that holds it, and the main window, and links the frontend back to that window. StartProgram
 * runs once here and again through the window's restartProgram callback, each time with the same
 * options. A failed first start ends main with 0 before any event loop runs, while a failed
 * restart quits the running application.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include "AttachSimulator.h"
#include "app/GuiFrontend.h"
#include "app/InstallFolder.h"
#include "app/MDIGlowne.h"
#include "app/StartProgram.h"
#include "controls/ScreenFit.h"
#include "database/DatabaseUrl.h"
#include "session/Session.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FitWindowsOnShow(app);
    QCommandLineParser parser;
    parser.setApplicationDescription("Portable Analyser Software");
    parser.addHelpOption();
    parser.addOption({"port", "Serial port: a device path, sim or sim:TYPE.", "PORT"});
    parser.addOption({"data-dir", "Data folder of the settings and the database.", "DIR"});
    parser.addOption({"link-log",
                      "Write every frame sent and received to FILE, in hex with time stamps.",
                      "FILE"});
    parser.addOption({"database",
                      "A company database: postgresql://... (default: qb70.db in the data folder).",
                      "URL"});
    parser.addPositionalArgument("words", "Up to four words: service, factory.", "[words...]");
    parser.process(app);
    // Checked before any window exists, so a malformed URL only prints its error to standard
    // error.
    const ParsedDatabaseUrl database = ParseDatabaseUrl(parser.value("database"));
    if (!database.ok()) {
        QTextStream(stderr) << database.error << Qt::endl;
        return 2;
    }

    StartupOptions options;
    options.installFolder = FindInstallFolder(QCoreApplication::applicationDirPath());
    options.executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    options.commandLine = parser.positionalArguments().join(' ');
    options.dataDir = parser.value("data-dir");
    options.port = parser.value("port");
    options.linkLog = parser.value("link-log");
    options.database = parser.value("database");

    GuiFrontend frontend;
    Session session(frontend);
    AttachSimulatorFactory(session);
    MDIGlowne window(session);
    // The session takes the frontend when it is built, but the frontend learns of the window only
    // here, after the window exists.
    frontend.attach(&window);
    // Captures session, window and options by reference; all three live in main until app.exec
    // returns, so the callback must not be kept or run beyond that.
    window.restartProgram = [&] {
        if (!StartProgram(session, window, options)) {
            QApplication::quit();
        }
    };
    // When the first start fails, main returns 0 and never enters the event loop.
    if (!StartProgram(session, window, options)) {
        return 0;
    }
    return app.exec();
}
