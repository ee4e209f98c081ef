#include "records/CompanySync.h"

#include <QJsonArray>
#include <QMap>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include "database/ReportsDatabase.h"
#include "database/ServerConnection.h"
#include "database/ServerSchema.h"
#include "database/SqlDialect.h"
#include "records/Boilers.h"
#include "session/Session.h"

namespace {

// Rows per INSERT: one round trip for many reports, in a statement of a few
// hundred kilobytes.
constexpr int kReportsPerStatement = 400;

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
    row.rowId = loser ? loser->row.rowId : 0;
    QString text = SaveCustomer(db, row);
    if (text.isEmpty()) {
        StampCustomerChange(db, row.customerNo(), winner.changed, &text);
    }
    if (!text.isEmpty()) {
        *error = QSqlError(text, {}, QSqlError::StatementError);
    }
    return text.isEmpty();
}

class ReportSender {
  public:
    ReportSender(QSqlDatabase& local, QSqlDatabase& server) : local_(local), server_(server) {}

    bool run(SyncSummary& summary, const std::function<void(int, int)>& progress) {
        QStringList names;
        for (const QString& column : sharedColumns()) {
            names.append(SqlName(column));
        }
        columns_ = int(names.size());
        SqlQuery read(local_);
        read.setForwardOnly(true);
        const int total = countReports();
        if (!read.exec("SELECT " + names.join(',') + " FROM Reports ORDER BY [#]")) {
            return fail(read.lastError(), false);
        }
        head_ = ForServer("INSERT INTO Reports (" + names.join(',') + ") VALUES ");
        int done = 0;
        while (read.next()) {
            appendRow(read);
            if (++pending_ == kReportsPerStatement && !send(summary)) {
                return false;
            }
            if (++done % kReportsPerStatement == 0 && progress) {
                progress(done, total);
            }
        }
        if (read.lastError().isValid()) {
            return fail(read.lastError(), false);
        }
        return send(summary);
    }

    QSqlError error;
    bool onServer = true;  // where it failed

  private:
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
        return count.exec(QStringLiteral("SELECT COUNT(*) FROM Reports")) && count.next()
                   ? count.value(0).toInt()
                   : 0;
    }

    // The values go as literals the server's driver escapes itself: one
    // statement of many rows costs the server far less than as many parameters.
    void appendRow(const QSqlQuery& read) {
        values_ += values_.isEmpty() ? QStringLiteral("(") : QStringLiteral(",(");
        for (int i = 0; i < columns_; ++i) {
            const QVariant value = read.value(i);
            QSqlField field(QString(), value.metaType());
            field.setValue(value);
            values_ +=
                (i == 0 ? QString() : QStringLiteral(",")) + server_.driver()->formatValue(field);
        }
        values_ += ')';
    }

    bool send(SyncSummary& summary) {
        if (pending_ == 0) {
            return true;
        }
        QSqlQuery insert(server_);
        if (!insert.exec(head_ + values_ + QStringLiteral(" ON CONFLICT DO NOTHING"))) {
            return fail(insert.lastError(), true);
        }
        const int sent = insert.numRowsAffected();
        summary.reportsSent += sent;
        summary.reportsOnServer += pending_ - sent;
        values_.clear();
        pending_ = 0;
        return true;
    }

    bool fail(const QSqlError& failure, bool server) {
        error = failure;
        onServer = server;
        return false;
    }

    QSqlDatabase& local_;
    QSqlDatabase& server_;
    int columns_ = 0;
    QString head_;
    QString values_;
    int pending_ = 0;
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
        failure = {sender.error, sender.onServer};
    } else if (!readCards(local, localCards, &failure.error)) {
        failure.onServer = false;
    } else if (readCards(remote, serverCards, &failure.error)) {
        plan = planCards(localCards, serverCards, summary);
        if (writeCards(remote, plan.toServer, &failure.error) && remote.commit()) {
            return true;
        }
        if (!failure.error.isValid()) {
            failure.error = remote.lastError();
        }
    }
    remote.rollback();
    return false;
}

bool takeFromServer(QSqlDatabase& local, QSqlDatabase& remote, const CardPlan& plan,
                    SyncSummary& summary, SyncFailure& failure) {
    failure.onServer = false;
    if (!local.transaction()) {
        failure.error = local.lastError();
        return false;
    }
    if (writeCards(local, plan.toLocal, &failure.error)) {
        failure.onServer = true;  // the fuels are read from the server
        if (takeFuels(local, remote, summary, &failure.error)) {
            failure.onServer = false;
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
    if (failure.onServer) {
        server.discard();
    }
    SyncSummary failed;
    failed.error = failure.onServer
                       ? where + ServerFaultReason(url, failure.error)
                       : session.ConnectionString + ": " + failure.error.text().simplified();
    return failed;
}
