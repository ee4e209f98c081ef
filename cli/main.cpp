// portable-analyser-cli: the program's operations without windows.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

#include "AttachSimulator.h"
#include "CliCommand.h"
#include "CliFrontend.h"
#include "Painting.h"
#include "app/InstallFolder.h"
#include "database/DatabaseUrl.h"
#include "session/DatabaseChoice.h"
#include "session/Session.h"
#include "session/Startup.h"

namespace {

// The command words of the raw arguments: from the first word that is
// neither an option nor an option's value.
QStringList commandWords(int argc, char** argv) {
    QStringList words;
    bool value = false;
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        // After the first command word, every later word belongs to the command. For example,
        // "--port /dev/ttyUSB0 live --json" gives "live --json": --port sets value, and the next
        // word only clears it.
        if (!words.isEmpty() || (!value && !word.startsWith('-'))) {
            words.append(word);
        } else {
            // Only the separate forms of these three options take the next word. "--port=x" does
            // not match, so no word is skipped after it.
            value = !value && (word == "--port" || word == "--data-dir" || word == "--database");
        }
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app =
        MakeApplication(argc, argv, CommandPaints(commandWords(argc, argv)));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription("Portable analyser tool.");
    // Options after the command word stay with the command, so live's own --json reaches
    // liveCommand and not this parser.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    parser.addOptions({
        help,
        {"port", "Device path, sim or sim:TYPE (default: the comm setting).", "port"},
        {"data-dir", "Data folder.", "dir"},
        {"database", "A company database: postgresql://... (default: qb70.db in the data folder).",
         "url"},
        {"link-log", "Write every frame sent and received to FILE, in hex with time stamps.",
         "file"},
        {"json", "Print results as JSON."},
        {"verbose", "Print status texts to stderr."},
    });
    parser.addPositionalArgument("command", "The command and its arguments.");
    if (!parser.parse(app->arguments()) || parser.isSet(help) ||
        parser.positionalArguments().isEmpty()) {
        if (!parser.errorText().isEmpty()) {
            err << parser.errorText() << Qt::endl;
        }
        // Asking for help prints to stdout and ends with ExitDone. A parse error or a missing
        // command prints to stderr and ends with ExitUsage.
        QTextStream& stream = parser.isSet(help) ? out : err;
        stream << parser.helpText();
        PrintCommandList(stream);
        return parser.isSet(help) ? ExitDone : ExitUsage;
    }

    // A malformed --database URL is refused before any command is looked up.
    const ParsedDatabaseUrl database = ParseDatabaseUrl(parser.value("database"));
    if (!database.ok()) {
        err << database.error << Qt::endl;
        return ExitUsage;
    }

    const QStringList words = parser.positionalArguments();
    const CliCommand* command = FindCommand(words, err);
    if (command == nullptr) {
        return ExitUsage;
    }
    // A null run means painting is not built in. The hand-over happens before any session or link
    // is set up.
    if (command->run == nullptr) {
        return HandOverPainting(argv, err);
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
    // Tells startup whether this command contacts the instrument.
    options.talksToInstrument = command->talksToInstrument;
    PrepareStartup(session, options);
    const QString refused = ChooseDatabase(session, parser.value("database"));
    if (!refused.isEmpty()) {
        err << refused << Qt::endl;  // never quietly qb70.db instead
        return ExitUsage;
    }
    // ProbeTypeCode runs before CompleteStartup, since its result is an argument, and after the
    // database has been chosen.
    CompleteStartup(session, ProbeTypeCode(session));

    CliContext context{session, parser.isSet("json"), out, err};
    // The command words from the parser, the command's own options included, go to the command.
    return RunCommand(context, *command, words);
}
