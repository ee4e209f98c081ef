/*
 * Brings the laptop's embedded database and a company server together in two phases. sendToServer
 * opens a server transaction, streams the laptop's reports into a ServerReportLoad, reads both
 * sides' customer cards, plans which card wins for each customer number and writes the server's
 * share before committing. takeFromServer then, in a local transaction, writes the cards the
 * server won and replaces the local fuels with the server's. SyncFailure records which side
 * failed, so SyncToServer can discard the server connection and name the right database in the
 * error. The plan holds pointers into the Cards maps owned by SyncToServer, so those maps must
 * outlive both phases.
 */
#include "records/CompanySync.h"

#include <QJsonArray>
#include <QMap>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include "database/ReportsDatabase.h"
#include "database/ServerConnection.h"
#include "database/ServerReportLoad.h"
#include "database/ServerSchema.h"
#include "database/SqlDialect.h"
#include "database/SqliteHandle.h"
#include "records/Boilers.h"
#include "session/Session.h"

namespace {

// Reports between two calls of the progress.
constexpr int kReportsPerProgress = 400;

// A customer's card: the first row of that number, and when it was saved.
struct Card {
    CustomerRow row;
    QString changed;
};
using Cards = QMap<int, Card>;

bool readCards(QSqlDatabase& db, Cards& cards, QSqlError* error) {
    QList<CustomerRow> rows;
    QString text;
    if (!ReadCustomers(db, rows, &text)) {
        *error = QSqlError(text, {}, QSqlError::StatementError);
        return false;
    }
    for (const CustomerRow& row : rows) {
        // ReadCustomers gives table order, so only the first row of each number becomes the card;
        // later rows with the same number are left out of the comparison.
        if (!cards.contains(row.customerNo())) {
            cards.insert(row.customerNo(), {row, {}});
        }
    }
    SqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT [Customer No], [Changed] FROM CustomerChanges"))) {
        *error = q.lastError();
        return false;
    }
    while (q.next()) {
        // Stamps for numbers without a row are skipped, and a card never stamped keeps an empty
        // time, which loses to any stamped time in planCards's text comparison.
        const auto card = cards.find(q.value(0).toInt());
        if (card != cards.end()) {
            card->changed = q.value(1).toString();
        }
    }
    return true;
}

// Writes the winning card over the other side's (or as a new row) with the
// winner's time, so the next run finds both sides equal.
bool writeCard(QSqlDatabase& db, const Card& winner, const Card* loser, QSqlError* error) {
    CustomerRow row = winner.row;
    // Taking the loser's rowId makes SaveCustomer update the loser's row with the winner's values;
    // with no loser, rowId 0 makes it insert a new row.
    row.rowId = loser ? loser->row.rowId : 0;
    QString text = SaveCustomer(db, row);
    if (text.isEmpty()) {
        // The stamp copies the winner's time so both sides end with equal values and times. A
        // stamping error fills the empty text and so counts as failure.
        StampCustomerChange(db, row.customerNo(), winner.changed, &text);
    }
    if (!text.isEmpty()) {
        *error = QSqlError(text, {}, QSqlError::StatementError);
    }
    return text.isEmpty();
}

// The laptop's reports, read through SQLite's own interface (every value is
// already the text the server takes), go to the server in one load.
class ReportSender {
  public:
    ReportSender(QSqlDatabase& local, QSqlDatabase& server) : local_(local), server_(server) {}

    bool run(SyncSummary& summary, const std::function<void(int, int)>& progress) {
        // Only columns present on both sides, without the key "#", are read and loaded, so a
        // column that either table has alone is left out.
        const QStringList columns = sharedColumns();
        QStringList names;
        for (const QString& column : columns) {
            names.append(SqlName(column));
        }
        const int total = countReports();
        SqliteHandle file(local_.databaseName(), SQLITE_OPEN_READONLY);
        sqlite3_stmt* read = nullptr;
        const QByteArray sql =
            ("SELECT " + names.join(',') + " FROM Reports ORDER BY [#]").toUtf8();
        if (!file.isOpen() ||
            sqlite3_prepare_v2(file.get(), sql.constData(), -1, &read, nullptr) != SQLITE_OK) {
            // A file that would not open or a failing prepare counts as a local failure, so
            // SyncToServer names the laptop's database.
            return fail(localError(file), false);
        }
        ServerReportLoad load(server_, columns);
        // Starting at SQLITE_DONE keeps the check below from taking a failed begin(), after which
        // send never runs, for a read error.
        int step = SQLITE_DONE;
        const bool sent = load.begin() && send(read, load, progress, total, step);
        sqlite3_finalize(read);
        // A stop that carries a server error is blamed on the server; otherwise a read that did
        // not reach SQLITE_DONE is blamed on the local file.
        if (!sent && load.error().isValid()) {
            return fail(load.error(), true);
        }
        if (step != SQLITE_DONE) {
            return fail(localError(file), false);
        }
        const int stored = load.finish();
        if (stored < 0) {
            return fail(load.error(), true);
        }
        summary.reportsSent = stored;
        // rows() counts what was sent and finish() what was stored; for example, 1000 sent and 940
        // stored gives 940 sent and 60 already on the server.
        summary.reportsOnServer = load.rows() - stored;
        return true;
    }

    QSqlError error;
    bool onServer = true;  // where it failed

  private:
    // False when the server refused a row; `step` ends as SQLite's last answer.
    static bool send(sqlite3_stmt* read, ServerReportLoad& load,
                     const std::function<void(int, int)>& progress, int total, int& step) {
        // Each column goes to the load as SQLite's text form with its byte length; a NULL column
        // gives a null pointer and length 0.
        while ((step = sqlite3_step(read)) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(read); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, i));
                load.field(text, sqlite3_column_bytes(read, i));
            }
            if (!load.endRow()) {
                return false;
            }
            // Progress runs at every 400th row only; with 1000 reports it is called at 400 and
            // 800, and not at the end.
            if (load.rows() % kReportsPerProgress == 0 && progress) {
                progress(load.rows(), total);
            }
        }
        return true;
    }

    // The columns of the laptop's reports that the server has too, its key aside.
    QStringList sharedColumns() const {
        const QStringList onServer = TableColumns(server_, QStringLiteral("Reports"));
        QStringList shared;
        for (const QString& column : TableColumns(local_, QStringLiteral("Reports"))) {
            if (column != QLatin1String("#") && onServer.contains(column)) {
                shared.append(column);
            }
        }
        return shared;
    }

    int countReports() const {
        SqlQuery count(local_);
        // A failed count gives 0, which only affects the total shown by the progress.
        return count.exec(QStringLiteral("SELECT COUNT(*) FROM Reports")) && count.next()
                   ? count.value(0).toInt()
                   : 0;
    }

    static QSqlError localError(const SqliteHandle& file) {
        return QSqlError(file.path(), file.fault().detail, QSqlError::StatementError);
    }

    bool fail(const QSqlError& failure, bool server) {
        error = failure;
        onServer = server;
        return false;
    }

    QSqlDatabase& local_;
    QSqlDatabase& server_;
};

struct CardPlan {
    QList<QPair<const Card*, const Card*>> toServer;  // winner, server's card or null
    QList<QPair<const Card*, const Card*>> toLocal;   // winner, local card or null
};

CardPlan planCards(const Cards& local, const Cards& server, SyncSummary& summary) {
    CardPlan plan;
    for (auto it = local.cbegin(); it != local.cend(); ++it) {
        const auto theirs = server.constFind(it.key());
        if (theirs == server.cend()) {
            plan.toServer.append(qMakePair(&*it, static_cast<const Card*>(nullptr)));
        } else if (theirs->row.values != it->row.values) {
            // Times compare as text, which follows the order of the ISO 8601 UTC stamps; since the
            // test is strict, equal times keep the server's card.
            const bool localNewer = it->changed > theirs->changed;
            const Card& kept = localNewer ? *it : *theirs;
            const Card& lost = localNewer ? *theirs : *it;
            (localNewer ? plan.toServer : plan.toLocal).append(qMakePair(&kept, &lost));
            summary.overwritten.append(SyncOverwrite{
                it.key(), localNewer ? QStringLiteral("server") : QStringLiteral("local"),
                kept.changed, lost.changed});
        }
    }
    for (auto it = server.cbegin(); it != server.cend(); ++it) {
        if (!local.contains(it.key())) {
            plan.toLocal.append(qMakePair(&*it, static_cast<const Card*>(nullptr)));
        }
    }
    // Both counts include new cards and replaced ones alike.
    summary.customersSent = int(plan.toServer.size());
    summary.customersTaken = int(plan.toLocal.size());
    return plan;
}

bool writeCards(QSqlDatabase& db, const QList<QPair<const Card*, const Card*>>& cards,
                QSqlError* error) {
    for (const auto& [winner, loser] : cards) {
        if (!writeCard(db, *winner, loser, error)) {
            return false;
        }
    }
    return true;
}

// The server's fuels in place of the local ones, in the server's order.
bool takeFuels(QSqlDatabase& local, QSqlDatabase& server, SyncSummary& summary, QSqlError* error) {
    SqlQuery read(server);
    read.setForwardOnly(true);
    // Ordering by ID makes the inserts follow the server's order; the ID column itself is not
    // copied.
    if (!read.exec(QStringLiteral("SELECT * FROM Fuels ORDER BY [ID]"))) {
        *error = read.lastError();
        return false;
    }
    const QSqlRecord record = read.record();
    QStringList names;
    QList<int> at;
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i) != QLatin1String("ID")) {
            names.append(SqlName(record.fieldName(i)));
            at.append(i);
        }
    }
    SqlQuery write(local);
    // The delete and the inserts run inside takeFromServer's local transaction, so a failure
    // part-way through rolls back to the old fuels.
    if (!write.exec(QStringLiteral("DELETE FROM Fuels")) ||
        !write.prepare("INSERT INTO Fuels (" + names.join(',') + ") VALUES (" +
                       QStringList(names.size(), QStringLiteral("?")).join(',') + ")")) {
        *error = write.lastError();
        return false;
    }
    while (read.next()) {
        for (int i = 0; i < at.size(); ++i) {
            write.bindValue(i, read.value(at[i]));
        }
        if (!write.exec()) {
            *error = write.lastError();
            return false;
        }
        ++summary.fuelsTaken;
    }
    return true;
}

// What failed and where; the server's words never carry the password.
struct SyncFailure {
    QSqlError error;
    bool onServer = true;
};

bool sendToServer(QSqlDatabase& local, QSqlDatabase& remote, SyncSummary& summary,
                  const std::function<void(int, int)>& progress, CardPlan& plan, Cards& localCards,
                  Cards& serverCards, SyncFailure& failure) {
    if (!remote.transaction()) {
        failure.error = remote.lastError();
        return false;
    }
    ReportSender sender(local, remote);
    if (!sender.run(summary, progress)) {
        // The sender's own record of the failing side is kept, since a report run can fail on
        // either side.
        failure = {sender.error, sender.onServer};
    } else if (!readCards(local, localCards, &failure.error)) {
        // A failed local read is the laptop's fault; a failed server read keeps the default
        // onServer of true.
        failure.onServer = false;
    } else if (readCards(remote, serverCards, &failure.error)) {
        plan = planCards(localCards, serverCards, summary);
        if (writeCards(remote, plan.toServer, &failure.error) && remote.commit()) {
            return true;
        }
        // When only the commit failed, no error has been recorded yet, so the server's last error
        // fills it.
        if (!failure.error.isValid()) {
            failure.error = remote.lastError();
        }
    }
    // Rolling back undoes the reports and cards sent so far, leaving the server as it was.
    remote.rollback();
    return false;
}

bool takeFromServer(QSqlDatabase& local, QSqlDatabase& remote, const CardPlan& plan,
                    SyncSummary& summary, SyncFailure& failure) {
    // The flag follows each step so that whichever step fails names its own side: local for the
    // cards and the commit, server while fuels are read.
    failure.onServer = false;
    if (!local.transaction()) {
        failure.error = local.lastError();
        return false;
    }
    if (writeCards(local, plan.toLocal, &failure.error)) {
        failure.onServer = true;  // the fuels are read from the server
        if (takeFuels(local, remote, summary, &failure.error)) {
            failure.onServer = false;
            // The server's transaction is already committed, so a failure from here on leaves the
            // server updated and the local file unchanged.
            if (local.commit()) {
                return true;
            }
            failure.error = local.lastError();
        }
    }
    local.rollback();
    return false;
}

}  // namespace

QJsonObject SyncSummary::json() const {
    QJsonArray rows;
    for (const SyncOverwrite& o : overwritten) {
        rows.append(QJsonObject{{"customerNo", o.customerNo},
                                {"overwritten", o.overwritten},
                                {"keptChanged", o.keptChanged},
                                {"lostChanged", o.lostChanged}});
    }
    return {{"reportsSent", reportsSent},     {"reportsOnServer", reportsOnServer},
            {"customersSent", customersSent}, {"customersTaken", customersTaken},
            {"fuelsTaken", fuelsTaken},       {"overwritten", rows}};
}

SyncSummary SyncToServer(Session& session, const DatabaseUrl& url,
                         const std::function<void(int, int)>& progress) {
    SyncSummary summary;
    // Only a program working on its own embedded file can sync; otherwise nothing is opened.
    if (!session.Database.embedded()) {
        summary.error = QStringLiteral(
            "sync sends the laptop's own qb70.db to a server; it runs while the program works "
            "on that file, not on a server");
        return summary;
    }
    ReportsDb local(session);
    if (!local.isOpen()) {
        summary.error = local.error();
        return summary;
    }
    ServerConnection server(url);
    const QString where = url.display() + ": ";
    const ServerReady ready = CheckServerReady(server);
    if (!ready.ok()) {
        summary.error = where + ready.refusal;
        return summary;
    }
    CardPlan plan;
    Cards localCards;
    Cards serverCards;
    SyncFailure failure;
    if (sendToServer(local.db(), server.db(), summary, progress, plan, localCards, serverCards,
                     failure) &&
        takeFromServer(local.db(), server.db(), plan, summary, failure)) {
        summary.ok = true;
        return summary;
    }
    // The server connection is thrown away only when the server was at fault.
    if (failure.onServer) {
        server.discard();
    }
    // A fresh summary drops the counts of the failed attempt. Server errors pass through
    // ServerFaultReason, while local ones use the connection string and the error text on one
    // line.
    SyncSummary failed;
    failed.error = failure.onServer
                       ? where + ServerFaultReason(url, failure.error)
                       : session.ConnectionString + ": " + failure.error.text().simplified();
    return failed;
}
