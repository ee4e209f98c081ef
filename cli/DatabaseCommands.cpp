// db init / db status: the database the run works on, the embedded file or a
// company server.
#include <QJsonObject>

#include "CliCommand.h"
#include "database/DatabaseStatus.h"
#include "session/Session.h"

namespace {

int initCommand(CliContext& c, const QStringList&) {
    const DatabaseInit init = InitDatabase(c.session);
    if (!init.ok) {
        c.err << init.error << Qt::endl;
        return ExitDatabase;
    }
    const QString where =
        c.session.Database.embedded() ? c.session.ConnectionString : c.session.Database.display();
    if (c.json) {
        c.printJson(
            {{"database", where}, {"created", init.created}, {"schemaVersion", init.version}});
    } else {
        c.out << where << ": schema version " << init.version
              << (init.created ? ", tables made" : ", tables already there") << Qt::endl;
    }
    return ExitDone;
}

int statusCommand(CliContext& c, const QStringList&) {
    QString error;
    const QJsonObject status = ReadDatabaseStatus(c.session, &error);
    if (!error.isEmpty()) {
        c.err << error << Qt::endl;
        return ExitDatabase;
    }
    c.printJson(status);
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> DatabaseCommands() {
    return {
        DatabaseOnly({{"db", "init"}, "", 0, initCommand}),
        DatabaseOnly({{"db", "status"}, "", 0, statusCommand}),
    };
}
