/*
 * Reads one customer's measurements for the customer card's chart, single reports and series
 * averages only, oldest first.
 */
#include "records/BoilerHistory.h"

#include <QSqlQuery>

#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "reports/ReportChecks.h"
#include "session/Session.h"

const QStringList& HistoryColumns() {
    static const QStringList names = {"SL", "ETA", "O2", "CO"};
    return names;
}

QList<HistoryRow> ReadBoilerHistory(Session& session, int customerNo, bool* ok) {
    QList<HistoryRow> rows;
    ReportsDb connection(session);
    SqlQuery q(connection.db());
    QStringList charted;
    for (const QString& name : HistoryColumns()) {
        charted.append(SqlName(name));
    }
    *ok = connection.isOpen() &&
          q.prepare("SELECT [#], [Date], [Time], [Number], " + charted.join(", ") +
                    " FROM Reports WHERE [Customer]=? AND [1-2-3] IN (0, 4) "
                    "ORDER BY [Date], [Time], [#]");
    // ok chains every step: once the connection, prepare or exec fails, the loop never runs and an
    // empty list is returned.
    q.bindValue(0, customerNo);
    *ok = *ok && q.exec();
    while (*ok && q.next()) {
        HistoryRow row{q.value(0).toLongLong(),
                       q.value(1).toString(),
                       q.value(2).toString(),
                       q.value(3).toInt(),
                       {}};
        for (int i = 0; i < HistoryColumns().size(); ++i) {
            // Charted values start at query column 4, after key, date, time and number;
            // StoredNumber gives each its optional number.
            row.values.append(StoredNumber(q.value(4 + i).toString()));
        }
        rows.append(row);
    }
    return rows;
}
