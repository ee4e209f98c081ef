// download / reports / export / erase-reports / backup / restore: the
// instrument's stored reports and the reports database.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "CliCommand.h"
#include "database/DatabaseBackup.h"
#include "database/DatabaseJson.h"
#include "database/ReportQueries.h"
#include "reports/ReadReports.h"
#include "reports/ReportExport.h"
#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "session/Session.h"

namespace {

int downloadCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument() || !ReadReports(c.session)) {
        return ExitNoReply;
    }
    // found is counted before storing, so found and stored can differ.
    const int found = CountPresentReports(c.session.ReportTable);
    const StoreResult result = StoreDownloadedReports(c.session);
    if (!result.ok) {
        return ExitDatabase;
    }
    if (c.json) {
        c.printJson({{"found", found}, {"stored", result.stored}});
    } else {
        c.out << "found " << found << ", stored " << result.stored << Qt::endl;
    }
    return ExitDone;
}

QJsonValue jsonValue(const QVariant& value) {
    // Null becomes JSON null. Every other value becomes a string, so numbers appear quoted.
    return value.isNull() ? QJsonValue() : QJsonValue(value.toString());
}

int reportsCommand(CliContext& c, const QStringList&) {
    const ReportRows rows = SelectAllReports(c.session);
    if (!rows.ok) {
        c.err << "reports database: " << rows.error << Qt::endl;
        return ExitDatabase;
    }
    if (c.json) {
        QJsonArray array;
        for (const QVariantList& row : rows.rows) {
            QJsonObject object;
            for (int i = 0; i < rows.columns.size(); ++i) {
                // QList::value gives a null QVariant past the row's end, so a short row gives null
                // for its missing columns.
                object.insert(rows.columns[i], jsonValue(row.value(i)));
            }
            array.append(object);
        }
        c.out << QJsonDocument(array).toJson(QJsonDocument::Compact) << Qt::endl;
        return ExitDone;
    }
    // Plain output is tab separated with a header line; a null value prints as an empty cell.
    c.out << rows.columns.join('\t') << Qt::endl;
    for (const QVariantList& row : rows.rows) {
        QStringList cells;
        for (const QVariant& value : row) {
            cells.append(value.toString());
        }
        c.out << cells.join('\t') << Qt::endl;
    }
    return ExitDone;
}

int printPath(CliContext& c, const QString& key, const QString& path) {
    if (c.json) {
        c.printJson({{key, path}});
    } else {
        c.out << path << Qt::endl;
    }
    return ExitDone;
}

int exportJson(CliContext& c, const QString& file) {
    const QString path = ExportWholeDatabase(c.session, file);
    return path.isEmpty() ? ExitFile : printPath(c, QStringLiteral("path"), path);
}

int exportCommand(CliContext& c, const QStringList& args) {
    // --json is recognised only as the first word; the file after it is optional.
    if (args.value(0) == QLatin1String("--json")) {
        return exportJson(c, args.value(1));
    }
    // Without --json at most one file is accepted, so "export a b" is refused.
    if (args.size() > 1) {
        return c.usage("export [FILE] | export --json [FILE]");
    }
    ExportFailure failure = ExportFailure::None;
    const QString path = ExportReports(c.session, args.value(0), &failure);
    if (path.isEmpty()) {
        // Only ExportFailure::File maps to ExitFile; every other failure, None included, maps to
        // ExitDatabase.
        return failure == ExportFailure::File ? ExitFile : ExitDatabase;
    }
    return printPath(c, QStringLiteral("path"), path);
}

int backupCommand(CliContext& c, const QStringList&) {
    QString error;
    const QString path = BackupDatabase(c.session, &error);
    if (path.isEmpty()) {
        // With no error text, one session text stands alone. Otherwise a different text is
        // followed by the error.
        c.err << (error.isEmpty() ? c.session.Texts["TxtSafe_020"]
                                  : c.session.Texts["TxtSafe_019"] + ' ' + error)
              << Qt::endl;
        return ExitDatabase;
    }
    return printPath(c, QStringLiteral("backup"), path);
}

int restoreCommand(CliContext& c, const QStringList& args) {
    // --yes must be the second word, after the file.
    if (args.value(1) != QLatin1String("--yes")) {
        return c.usage("restore FILE --yes");
    }
    QString error;
    if (!RestoreBackup(c.session, args[0], &error)) {
        c.err << c.session.Texts["TxtSafe_011"] << ' ' << error << Qt::endl;
        return ExitDatabase;
    }
    return printPath(c, QStringLiteral("restored"), args[0]);
}

int eraseCommand(CliContext& c, const QStringList& args) {
    if (args.value(0) != QLatin1String("--yes")) {
        return c.usage("erase-reports --yes");
    }
    // ClearUserData runs only after a connection succeeds; a failure of either gives ExitNoReply.
    if (!c.connectInstrument() || !clsReport(c.session).ClearUserData()) {
        return ExitNoReply;
    }
    if (c.json) {
        c.printJson({{"erased", true}});
    }
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> ReportCommands() {
    return {
        {{"download"}, "", 0, downloadCommand},
        DatabaseOnly({{"reports"}, "", 0, reportsCommand}),
        DatabaseOnly({{"export"}, "[--json] [FILE]", 0, exportCommand, 2}),
        {{"erase-reports"}, "--yes", 1, eraseCommand},
        DatabaseOnly({{"backup"}, "", 0, backupCommand}),
        DatabaseOnly({{"restore"}, "FILE --yes", 2, restoreCommand}),
    };
}
