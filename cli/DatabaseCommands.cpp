// db init / db status / sync --to: the database the run works on, the embedded
// file or a company server, and bringing the laptop's file to the server.
#include <QJsonObject>

#include "CliCommand.h"
#include "database/DatabaseStatus.h"
#include "database/DatabaseUrl.h"
#include "records/CompanySync.h"
#include "session/Session.h"

namespace {

int initCommand(CliContext& c, const QStringList&) {
    const DatabaseInit init = InitDatabase(c.session);
    if (!init.ok) {
        c.err << init.error << Qt::endl;
        return ExitDatabase;
    }
    // For the embedded file the connection string is shown, otherwise the server's display form.
    const QString where =
        c.session.Database.embedded() ? c.session.ConnectionString : c.session.Database.display();
    if (c.json) {
        c.printJson(
            {{"database", where}, {"created", init.created}, {"schemaVersion", init.version}});
    } else {
        // Text form, for example "<where>: schema version 3, tables already there".
        c.out << where << ": schema version " << init.version
              << (init.created ? ", tables made" : ", tables already there") << Qt::endl;
    }
    return ExitDone;
}

int statusCommand(CliContext& c, const QStringList&) {
    QString error;
    const QJsonObject status = ReadDatabaseStatus(c.session, &error);
    // Failure is signalled only by a non-empty error, not by the returned object.
    if (!error.isEmpty()) {
        c.err << error << Qt::endl;
        return ExitDatabase;
    }
    c.printJson(status);
    return ExitDone;
}

int syncCommand(CliContext& c, const QStringList& arguments) {
    const ParsedDatabaseUrl server = ParseDatabaseUrl(arguments.value(0));
    // A URL that parses but names the embedded file is refused as a usage error, since the target
    // must be a server; a parse error prints the parser's own text.
    if (!server.ok() || server.url.embedded()) {
        c.err << (server.ok() ? QStringLiteral("sync --to needs the server's URL") : server.error)
              << Qt::endl;
        return ExitUsage;
    }
    const SyncSummary summary = SyncToServer(c.session, server.url, [&c](int done, int total) {
        // Progress goes to the session's frontend; CliFrontend's setProgress is empty.
        c.session.frontend.setProgress(done, total);
    });
    if (!summary.ok) {
        c.err << summary.error << Qt::endl;
        return ExitDatabase;
    }
    if (c.json) {
        c.printJson(summary.json());
    } else {
        c.out << "reports sent " << summary.reportsSent << " (already there "
              << summary.reportsOnServer << "), customers sent " << summary.customersSent
              << ", taken " << summary.customersTaken << ", overwritten "
              << summary.overwritten.size() << ", fuels taken " << summary.fuelsTaken << Qt::endl;
    }
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> DatabaseCommands() {
    return {
        DatabaseOnly({{"db", "init"}, "", 0, initCommand}),
        DatabaseOnly({{"db", "status"}, "", 0, statusCommand}),
        DatabaseOnly({{"sync", "--to"}, "URL", 1, syncCommand}),
    };
}
