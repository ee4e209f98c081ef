// portable-analyser-cli: the program's operations without windows.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include "AttachSimulator.h"
#include "CliCommand.h"
#include "CliFrontend.h"
#include "app/InstallFolder.h"
#include "session/Session.h"
#include "session/Startup.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription("Portable analyser tool.");
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    parser.addOptions({
        help,
        {"port", "Device path, sim or sim:TYPE (default: the comm setting).", "port"},
        {"data-dir", "Data folder.", "dir"},
        {"link-log", "Write every frame sent and received to FILE, in hex with time stamps.",
         "file"},
        {"json", "Print results as JSON."},
        {"verbose", "Print status texts to stderr."},
    });
    parser.addPositionalArgument("command", "The command and its arguments.");
    if (!parser.parse(app.arguments()) || parser.isSet(help) ||
        parser.positionalArguments().isEmpty()) {
        if (!parser.errorText().isEmpty()) {
            err << parser.errorText() << Qt::endl;
        }
        QTextStream& stream = parser.isSet(help) ? out : err;
        stream << parser.helpText();
        PrintCommandList(stream);
        return parser.isSet(help) ? ExitDone : ExitUsage;
    }

    const QStringList words = parser.positionalArguments();
    const CliCommand* command = FindCommand(words, err);
    if (command == nullptr) {
        return ExitUsage;
    }

    CliFrontend frontend(parser.isSet("verbose"));
    Session session(frontend);
    AttachSimulatorFactory(session);
    StartupOptions options;
    options.installFolder = FindInstallFolder(QCoreApplication::applicationDirPath());
    options.executableName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    options.dataDir = parser.value("data-dir");
    options.port = parser.value("port");
    options.linkLog = parser.value("link-log");
    PrepareStartup(session, options);
    CompleteStartup(session, ProbeTypeCode(session));

    CliContext context{session, parser.isSet("json"), out, err};
    return RunCommand(context, *command, words);
}
