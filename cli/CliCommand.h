#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include <vector>

struct Session;

// Exit codes of portable-analyser-cli.
enum ExitCode : int {
    ExitDone = 0,
    ExitUsage = 2,
    ExitNoReply = 3,  // no or wrong reply from the instrument
    ExitDatabase = 4,
    ExitFile = 5,
};

struct CliContext {
    Session& session;
    bool json = false;
    QTextStream& out;
    QTextStream& err;

    // Prints a JSON object on one line.
    void printJson(const QJsonObject& object);
    // Prints "usage: portable-analyser-cli ..." and gives ExitUsage.
    int usage(const QString& synopsis);
    // Connects without the clock question; false (already reported) when off-line.
    bool connectInstrument();
};

// One command: the words that name it ("memory", "read"), its argument
// synopsis, how many arguments it takes, and what it runs.
struct CliCommand {
    QStringList words;
    QString synopsis;
    int arguments;
    int (*run)(CliContext& context, const QStringList& arguments);
    int optionalArguments = 0;  // taken after the required ones when given
    bool paints = false;        // needs a QGuiApplication (fonts, QPainter)
    // False for a command of the database and files alone: its run chooses
    // no port, so it cannot send anything to a device.
    bool talksToInstrument = true;
};

// The table entry of a command that needs only the database and files.
inline CliCommand DatabaseOnly(CliCommand command) {
    command.talksToInstrument = false;
    return command;
}

// Every command group adds its table here (one line in Dispatch.cpp).
std::vector<CliCommand> IdentityCommands();
std::vector<CliCommand> MemoryCommands();
std::vector<CliCommand> ReportCommands();
std::vector<CliCommand> LayoutCommands();
std::vector<CliCommand> PrintoutCommands();
std::vector<CliCommand> SettingsCommands();
std::vector<CliCommand> UserDataCommands();
std::vector<CliCommand> CalibrationCommands();
std::vector<CliCommand> CustomerCommands();
std::vector<CliCommand> PrintCommands();
std::vector<CliCommand> LiveCommands();
std::vector<CliCommand> LanguageCommands();
std::vector<CliCommand> FuelCommands();
std::vector<CliCommand> CheckCommands();
std::vector<CliCommand> DatabaseCommands();
std::vector<CliCommand> HealthCommands();

// The command the words name with the right number of arguments; null after
// printing the usage (or the list of commands) to the stream.
const CliCommand* FindCommand(const QStringList& words, QTextStream& err);
// Runs a command found by FindCommand with the words that follow its name.
int RunCommand(CliContext& context, const CliCommand& command, const QStringList& words);
void PrintCommandList(QTextStream& stream);
// True when the words name a command that paints.
bool CommandPaints(const QStringList& words);

// Decimal or 0x-hex number in [0, maximum]; false otherwise.
bool ParseNumber(const QString& text, int maximum, int& value);
