// counters / counters clear / operator: the working-time counters and the
// operator's short name kept in the instrument.
#include <QJsonArray>

#include "CliCommand.h"
#include "session/Session.h"
#include "settings/OperatorName.h"
#include "settings/WorkingTime.h"

namespace {

QJsonObject countersJson(const WorkingTimeCounters& counters) {
    QJsonArray sessions;
    const QStringList lines = SessionLines(counters);
    // Sessions are numbered from 1 in the output, while lines and counters.sessions are indexed
    // from 0.
    for (int i = 0; i < kSessionCount; ++i) {
        sessions.append(QJsonObject{{"Number", i + 1},
                                    {"Minutes", counters.sessions[i].minutes},
                                    {"Charging", counters.sessions[i].charging},
                                    {"Line", lines[i]}});
    }
    // totalMinutes is widened to qint64 to fit a QJsonValue; TotalHours holds the same total as
    // text.
    return {{"TotalMinutes", qint64(counters.totalMinutes)},
            {"TotalHours", TotalHoursText(counters.totalMinutes)},
            {"Sessions", sessions}};
}

int countersCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const auto counters = ReadWorkingTime(c.session);
    if (!counters) {
        return ExitNoReply;
    }
    // The counters are printed as JSON whether or not --json was given.
    c.printJson(countersJson(*counters));
    return ExitDone;
}

int countersClearCommand(CliContext& c, const QStringList& arguments) {
    const QString which = arguments.value(0);
    // The counter name is checked before --yes, so a bad name gets the usage text, not the
    // warning.
    if (which != QLatin1String("total") && which != QLatin1String("sessions")) {
        return c.usage("counters clear total|sessions --yes");
    }
    if (arguments.value(1) != QLatin1String("--yes")) {
        // Without --yes nothing is contacted, and the command ends with ExitUsage.
        c.err << "clearing the " << which << " counter cannot be undone; add --yes to clear it"
              << Qt::endl;
        return ExitUsage;
    }
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const ClearOutcome outcome = ClearWorkingTime(
        c.session, which == QLatin1String("total") ? CounterClear::Total : CounterClear::Sessions);
    if (!outcome.ok) {
        // ReportClearFailure reports the failure from the outcome, and the command then ends with
        // ExitNoReply.
        ReportClearFailure(c.session, outcome);
        return ExitNoReply;
    }
    return ExitDone;
}

int operatorCommand(CliContext& c, const QStringList& arguments) {
    if (!arguments.isEmpty()) {
        // A new name is checked before connecting, so a refused name never reaches the instrument.
        if (const auto problem = OperatorNameProblem(arguments.first())) {
            c.err << "operator name refused: " << *problem << Qt::endl;
            return ExitUsage;
        }
    }
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    // With no argument the name is read; with one, only the first argument is written.
    if (arguments.isEmpty()) {
        const auto name = ReadOperatorName(c.session);
        if (!name) {
            return ExitNoReply;
        }
        c.out << *name << Qt::endl;
        return ExitDone;
    }
    if (!WriteOperatorName(c.session, arguments.first())) {
        c.err << "the operator name was not written" << Qt::endl;
        return ExitNoReply;
    }
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> UserDataCommands() {
    return {
        {{"counters", "clear"}, "total|sessions --yes", 1, countersClearCommand, 1},
        {{"counters"}, "", 0, countersCommand},
        {{"operator"}, "[NAME]", 0, operatorCommand, 1},
    };
}
