/*
 * Builds one command table from every group and uses it to find, check and run the command named
 * on the command line. FindCommand matches leading words against the entries in table order, then
 * checks the remaining words against the required and optional argument counts. RunCommand passes
 * the command only the words after its name. CliContext's helpers print compact JSON and the usage
 * line and connect without the clock question, and ParseNumber both clamps what it stores and
 * tells whether the text was in range.
 */
#include <QJsonDocument>

#include "CliCommand.h"
#include "Painting.h"
#include "link/Ports.h"
#include "session/Connection.h"
#include "session/Session.h"

namespace {

std::vector<CliCommand> allCommands() {
    std::vector<CliCommand> commands;
    // "settings set" before "settings": the first entry whose words match decides.
    for (auto group :
         {SettingsCommands, IdentityCommands, MemoryCommands, ReportCommands, LayoutCommands,
          PrintoutCommands, UserDataCommands, CalibrationCommands, CustomerCommands, PrintCommands,
          LiveCommands, LanguageCommands, FuelCommands, CheckCommands, DatabaseCommands,
          HealthCommands, PaintingCommands}) {
        // Each group() call returns a new vector, so its entries are moved out of that temporary.
        for (CliCommand& command : group()) {
            commands.push_back(std::move(command));
        }
    }
    return commands;
}

}  // namespace

void CliContext::printJson(const QJsonObject& object) {
    out << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
}

bool CliContext::connectInstrument() {
    // Without a chosen port it shows TxtApp_006 and does not try to connect.
    if (NoPortChosen(session.link.CommPort)) {
        session.frontend.showMessage(session.Texts["TxtApp_006"], session.TitleText,
                                     MessageIcon::Critical);
        return false;
    }
    Connect(session, ClockCheck::Skip);
    // Connect's outcome is read back from session.IsOnline.
    return session.IsOnline;
}

int CliContext::usage(const QString& synopsis) {
    err << "usage: portable-analyser-cli [options] " << synopsis << Qt::endl;
    return ExitUsage;
}

void PrintCommandList(QTextStream& stream) {
    stream << "commands:" << Qt::endl;
    for (const CliCommand& command : allCommands()) {
        stream << "  " << command.words.join(' ') << " " << command.synopsis << Qt::endl;
    }
}

const CliCommand* FindCommand(const QStringList& words, QTextStream& err) {
    // Built once, on the first call; PrintCommandList and CommandPaints build the table again on
    // every call.
    static const std::vector<CliCommand> commands = allCommands();
    for (const CliCommand& command : commands) {
        const auto n = command.words.size();
        if (words.mid(0, n) != command.words) {
            continue;
        }
        const auto given = words.size() - n;
        // Example: "slots set A 12" matches two words, leaving given = 2, which must lie in
        // [arguments, arguments + optionalArguments] = [2, 2].
        if (given < command.arguments || given > command.arguments + command.optionalArguments) {
            err << "usage: portable-analyser-cli [options] " << command.words.join(' ') << " "
                << command.synopsis << Qt::endl;
            return nullptr;
        }
        return &command;
    }
    err << "unknown command: " << words.join(' ') << Qt::endl;
    PrintCommandList(err);
    return nullptr;
}

bool CommandPaints(const QStringList& words) {
    for (const CliCommand& command : allCommands()) {
        // Argument counts are not checked here; the first entry whose words prefix the input
        // decides.
        if (words.mid(0, command.words.size()) == command.words) {
            return command.paints;
        }
    }
    return false;
}

int RunCommand(CliContext& context, const CliCommand& command, const QStringList& words) {
    return command.run(context, words.mid(command.words.size()));
}

bool ParseNumber(const QString& text, int maximum, int& value) {
    bool ok = false;
    const qint64 n = text.startsWith("0x", Qt::CaseInsensitive) ? text.mid(2).toLongLong(&ok, 16)
                                                                : text.toLongLong(&ok, 10);
    // Examples: "-5" stores -1 and fails; "70000" with maximum 65535 stores 65536 and fails;
    // "0x1F" stores 31 and succeeds. Unparsable text gives n = 0, so 0 is stored and false
    // returned.
    value = static_cast<int>(qBound<qint64>(-1, n, maximum + 1LL));
    return ok && n >= 0 && n <= maximum;
}
