#include "database/ServerReportLoad.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "database/ReportsSchema.h"
#include "database/SqlDialect.h"

namespace {

// A table of the connection's own, so two programs loading at once never meet in it.
const QString kIncoming = QStringLiteral("pg_temp.incoming_reports");

QStringList serverNames(const QStringList& columns) {
    QStringList names;
    for (const QString& column : columns) {
        names.append(ForServer(SqlName(column)));
    }
    return names;
}

}  // namespace

ServerReportLoad::ServerReportLoad(QSqlDatabase& db, const QStringList& columns)
    : db_(db), names_(serverNames(columns)), copy_(db) {}

bool ServerReportLoad::fail(const QSqlError& error) {
    error_ = error;
    return false;
}

bool ServerReportLoad::begin() {
    {
        // Gone before the copy starts: a query cleans up after itself on the connection.
        QSqlQuery q(db_);
        // A connection kept from an earlier load may still have the table.
        if (!q.exec("DROP TABLE IF EXISTS " + kIncoming) ||
            !q.exec("CREATE TEMP TABLE incoming_reports AS SELECT " + names_.join(',') +
                    " FROM \"Reports\" WITH NO DATA")) {
            return fail(q.lastError());
        }
    }
    return copy_.begin(kIncoming, names_) || fail(copy_.error());
}

// A null text is no value, as Qt's drivers bind it.
void ServerReportLoad::value(const QVariant& value) {
    const bool none =
        value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull());
    const QByteArray text = none ? QByteArray() : value.toString().toUtf8();
    copy_.field(none ? nullptr : text.constData(), text.size());
}

bool ServerReportLoad::endRow() {
    ++rows_;
    return copy_.endRow() || fail(copy_.error());
}

int ServerReportLoad::finish() {
    if (!copy_.end()) {
        fail(copy_.error());
        return -1;
    }
    QSqlQuery q(db_);
    const QString list = names_.join(',');
    if (!q.exec("INSERT INTO \"Reports\" (" + list + ") SELECT " + list + " FROM " + kIncoming +
                " ON CONFLICT DO NOTHING")) {
        fail(q.lastError());
        return -1;
    }
    const int stored = q.numRowsAffected();
    q.exec("DROP TABLE " + kIncoming);
    return stored;
}
