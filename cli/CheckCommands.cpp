// check-report / history: stored reports held against the limits, and the
// measurements of one customer's boiler over the years.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "CliCommand.h"
#include "database/ReportsDatabase.h"
#include "records/BoilerHistory.h"
#include "reports/ReportChecks.h"
#include "session/Session.h"

namespace {

// An absent optional becomes JSON null, so a check with no value or no limit still prints that
// key, as null.
QJsonValue number(const std::optional<double>& value) {
    return value ? QJsonValue(*value) : QJsonValue();
}

int checkReportCommand(CliContext& c, const QStringList& args) {
    int key = 0;
    // Keys are decimal or 0x-hex up to 0x7FFFFFFF, the largest int; a negative or non-numeric key
    // gives the usage line and ExitUsage. args[0] exists because FindCommand passed exactly one
    // argument.
    if (!ParseNumber(args[0], 0x7FFFFFFF, key)) {
        return c.usage("check-report KEY");
    }
    // A database that will not open gets its own message and ExitDatabase before any report is
    // looked up.
    if (!ReportsDb(c.session).isOpen()) {
        ShowNoDatabase(c.session);
        return ExitDatabase;
    }
    const auto results = CheckStoredReport(c.session, key, LoadLimits(c.session));
    // An empty result is shown with TxtCheck_002 filled in with the key, and also exits with
    // ExitDatabase.
    if (!results) {
        c.session.frontend.showMessage(c.session.Texts["TxtCheck_002"].arg(key),
                                       c.session.TitleText, MessageIcon::Exclamation);
        return ExitDatabase;
    }
    QJsonArray checks;
    for (const CheckResult& r : *results) {
        checks.append(QJsonObject{{"check", r.check},
                                  {"value", number(r.value)},
                                  {"limit", number(r.limit)},
                                  {"verdict", VerdictName(r.verdict)}});
    }
    // One compact line, for example
    // {"report":12,"checks":[{"check":…,"value":null,"limit":…,"verdict":…}]}.
    c.printJson({{"report", key}, {"checks", checks}});
    return ExitDone;
}

int historyCommand(CliContext& c, const QStringList& args) {
    int customer = 0;
    if (!ParseNumber(args[0], 0x7FFFFFFF, customer)) {
        return c.usage("history CUSTOMER_NO");
    }
    bool ok = false;
    const QList<HistoryRow> rows = ReadBoilerHistory(c.session, customer, &ok);
    // Only ok tells a failed read; ok with no rows prints [].
    if (!ok) {
        ShowNoDatabase(c.session);
        return ExitDatabase;
    }
    QJsonArray array;
    for (const HistoryRow& row : rows) {
        QJsonObject object{{"Date", row.date}, {"Time", row.time}, {"Number", row.number}};
        // Each row's values are indexed in step with HistoryColumns(), so values must hold at
        // least as many entries as there are columns.
        for (int i = 0; i < HistoryColumns().size(); ++i) {
            object.insert(HistoryColumns()[i], number(row.values[i]));
        }
        array.append(object);
    }
    c.out << QJsonDocument(array).toJson(QJsonDocument::Compact) << Qt::endl;
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> CheckCommands() {
    return {
        DatabaseOnly({{"check-report"}, "KEY", 1, checkReportCommand}),
        DatabaseOnly({{"history"}, "CUSTOMER_NO", 1, historyCommand}),
    };
}
