/*
 * Reads, writes and upgrades the Boilers customer table. BoilersColumns is the single column list:
 * the select, insert and update statements and the schema upgrade are all built from it in the
 * same order, and CustomerRow values are indexed by it, with rowid kept apart. Each successful
 * save also stamps the customer's number with a UTC time in CustomerChanges.
 * SaveCustomerIfUnchanged writes only when the stored row still matches what the card opened.
 */
#include "records/Boilers.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/ErrorReport.h"
#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "session/Session.h"

namespace {

const QString kBoilers = QStringLiteral("Boilers");

// Native codes that are not positive numbers become 1, so the reported code is never 0.
RuntimeError runtimeError(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt();
    return {code > 0 ? code : 1, kBoilers, error.text()};
}

QString selectColumns() {
    QStringList names;
    for (const BoilersColumn& column : BoilersColumns()) {
        names.append(SqlName(column.name));
    }
    return names.join(", ");
}

// Column 0 of every select here is rowid, so table column i comes from query column i + 1.
CustomerRow rowFrom(const QSqlQuery& q) {
    CustomerRow row;
    row.rowId = q.value(0).toLongLong();
    for (int i = 0; i < kBoilersColumnCount; ++i) {
        row.values[i] = q.value(i + 1).toString();
    }
    return row;
}

// Customer No is bound as the row's number rather than its text, matching its LONG type.
QVariant boundValue(const CustomerRow& row, int column) {
    if (column == 0) {
        return row.customerNo();
    }
    return row.values.value(column);
}

}  // namespace

const QList<BoilersColumn>& BoilersColumns() {
    static const QList<BoilersColumn> columns = {
        {"Customer No", "LONG"},        {"Organization", "TEXT(50)"},
        {"First name", "TEXT(50)"},     {"Last name", "TEXT(50)"},
        {"Phone", "TEXT(50)"},          {"Fax", "TEXT(50)"},
        {"Zip code", "TEXT(10)"},       {"City", "TEXT(10)"},
        {"Address", "TEXT(50)"},        {"Boiler type", "TEXT(50)"},
        {"Power", "TEXT(50)"},          {"Temperature", "TEXT(10)"},
        {"Fuel", "TEXT(50)"},           {"Fuel flow", "TEXT(10)"},
        {"Comment", "TEXT(255)"},       {"ClientTable_01", "TEXT(32)"},
        {"ClientTable_02", "TEXT(32)"}, {"ClientTable_03", "TEXT(32)"},
        {"ClientTable_04", "TEXT(32)"},
    };
    return columns;
}

bool CheckBoilersColumns(Session&, QSqlDatabase& db) {
    // The table's columns, not a failing query: an older file is no error to show.
    return !TableColumns(db, kBoilers).contains(BoilersColumns().last().name, Qt::CaseInsensitive);
}

bool UpgradeBoilersTable(Session& session, QSqlDatabase& db) {
    // The user is told before the file changes; every column added below goes into one
    // transaction.
    session.frontend.showMessage(session.Texts["TxtMsg_069"], session.TitleText,
                                 MessageIcon::Information);
    db.transaction();
    const QStringList present = TableColumns(db, kBoilers);
    for (const BoilersColumn& column : BoilersColumns()) {
        if (present.contains(column.name, Qt::CaseInsensitive)) {
            continue;
        }
        // SQLite adds a NOT NULL column only with a default that fills the old rows.
        const QString fill = column.type == QLatin1String("LONG") ? "0" : "''";
        SqlQuery q(db);
        if (!q.exec("ALTER TABLE Boilers ADD " + SqlName(column.name) + " " + column.type +
                    " NOT NULL DEFAULT " + fill)) {
            // The first failing ALTER rolls back every column added so far and stops.
            db.rollback();
            ReportError(session, QStringLiteral("UpdateDB"), runtimeError(q.lastError()));
            return false;
        }
    }
    db.commit();
    QSqlError error;
    // The result rests on the final column count: true only when it equals kBoilersColumnCount, so
    // extra columns also give false.
    const qsizetype count = TableColumns(db, kBoilers, &error).size();
    if (error.isValid()) {
        ReportError(session, QStringLiteral("GetCountColumn"), runtimeError(error));
    }
    return count == kBoilersColumnCount;
}

void BringBoilersUpToDate(Session& session, QSqlDatabase& db) {
    if (CheckBoilersColumns(session, db)) {
        UpgradeBoilersTable(session, db);
    }
}

bool ReadCustomers(QSqlDatabase& db, QList<CustomerRow>& rows, QString* error) {
    // Cleared first, so a failed select leaves no rows; error may be null.
    rows.clear();
    SqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec("SELECT rowid, " + selectColumns() + " FROM Boilers ORDER BY rowid")) {
        if (error) {
            *error = q.lastError().text();
        }
        return false;
    }
    while (q.next()) {
        rows.append(rowFrom(q));
    }
    return true;
}

std::optional<CustomerRow> FindCustomer(QSqlDatabase& db, int customerNo) {
    SqlQuery q(db);
    // When several rows share one number, the lowest rowid wins.
    if (!q.prepare("SELECT rowid, " + selectColumns() +
                   " FROM Boilers WHERE [Customer No]=? ORDER BY rowid LIMIT 1")) {
        return std::nullopt;
    }
    q.addBindValue(customerNo);
    if (!q.exec() || !q.next()) {
        return std::nullopt;
    }
    return rowFrom(q);
}

int CountCustomers(QSqlDatabase& db) {
    SqlQuery q(db);
    // Any failure counts as 0 customers.
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM Boilers")) && q.next() ? q.value(0).toInt()
                                                                              : 0;
}

QString SaveCustomer(QSqlDatabase& db, CustomerRow& row) {
    QStringList names, marks;
    for (const BoilersColumn& column : BoilersColumns()) {
        // rowId 0 means a new row and plain names for INSERT; otherwise each name gets "=?" for
        // UPDATE, and the rowid is bound last, after the column values.
        names.append(SqlName(column.name) + (row.rowId ? "=?" : ""));
        marks.append("?");
    }
    SqlQuery q(db);
    const QString sql = row.rowId ? "UPDATE Boilers SET " + names.join(", ") + " WHERE rowid=?"
                                  : "INSERT INTO Boilers (" + names.join(", ") + ") VALUES (" +
                                        marks.join(", ") + ")";
    if (!q.prepare(sql)) {
        return q.lastError().text();
    }
    for (int i = 0; i < kBoilersColumnCount; ++i) {
        q.addBindValue(boundValue(row, i));
    }
    if (row.rowId) {
        q.addBindValue(row.rowId);
    }
    if (!q.exec()) {
        return q.lastError().text();
    }
    if (!row.rowId) {
        // A new row learns its rowid here, so saving the same row again updates it.
        row.rowId = q.lastInsertId().toLongLong();
    }
    QString error;
    // An empty return means success; a failed stamp returns its error even though the row itself
    // was saved.
    StampCustomerChange(db, row.customerNo(), CustomerChangeTime(QDateTime::currentDateTimeUtc()),
                        &error);
    return error;
}

QString SaveCustomerIfUnchanged(QSqlDatabase& db, CustomerRow& row, const CustomerRow& opened,
                                bool* changedMeanwhile) {
    *changedMeanwhile = false;
    // A new row has nothing to compare, so it is simply inserted.
    if (row.rowId == 0) {
        return SaveCustomer(db, row);
    }
    QStringList names, same;
    for (const BoilersColumn& column : BoilersColumns()) {
        names.append(SqlName(column.name) + "=?");
        // As text, the way the card read it, so a number and a null compare too.
        same.append("COALESCE(CAST(" + SqlName(column.name) + " AS TEXT), '')=COALESCE(?, '')");
    }
    SqlQuery q(db);
    // Values are bound in placeholder order: new values, rowid, then the values as opened, for the
    // comparison.
    if (!q.prepare("UPDATE Boilers SET " + names.join(", ") + " WHERE rowid=? AND " +
                   same.join(" AND "))) {
        return q.lastError().text();
    }
    for (int i = 0; i < kBoilersColumnCount; ++i) {
        q.addBindValue(boundValue(row, i));
    }
    q.addBindValue(row.rowId);
    for (int i = 0; i < kBoilersColumnCount; ++i) {
        q.addBindValue(opened.values.value(i));
    }
    if (!q.exec()) {
        return q.lastError().text();
    }
    *changedMeanwhile = q.numRowsAffected() == 0;
    QString error;
    if (!*changedMeanwhile) {
        StampCustomerChange(db, row.customerNo(),
                            CustomerChangeTime(QDateTime::currentDateTimeUtc()), &error);
    }
    return error;
}

QString CustomerChangeTime(const QDateTime& when) {
    // UTC ISO text with milliseconds, so stamps sort correctly as text.
    return when.toUTC().toString(Qt::ISODateWithMs);
}

bool StampCustomerChange(QSqlDatabase& db, int customerNo, const QString& changed, QString* error) {
    SqlQuery q(db);
    // Upsert: one row per customer number, its time replaced on each save. The comma expression
    // binds and runs only after prepare has succeeded.
    const bool ok =
        q.prepare(QStringLiteral("INSERT INTO CustomerChanges ([Customer No], [Changed]) VALUES "
                                 "(?, ?) ON CONFLICT ([Customer No]) DO UPDATE SET "
                                 "[Changed] = excluded.[Changed]")) &&
        (q.addBindValue(customerNo), q.addBindValue(changed), q.exec());
    if (!ok && error) {
        *error = q.lastError().text();
    }
    return ok;
}

std::optional<CustomerRow> ReadCustomerRow(QSqlDatabase& db, qint64 rowId) {
    SqlQuery q(db);
    if (!q.prepare("SELECT rowid, " + selectColumns() + " FROM Boilers WHERE rowid=?")) {
        return std::nullopt;
    }
    q.addBindValue(rowId);
    if (!q.exec() || !q.next()) {
        return std::nullopt;
    }
    return rowFrom(q);
}

QString DeleteCustomers(QSqlDatabase& db, const QList<qint64>& rowIds) {
    // All deletions share one transaction: the first failing id rolls back every earlier one and
    // its error is returned, and an empty string means all were deleted.
    db.transaction();
    SqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM Boilers WHERE rowid=?"));
    for (qint64 id : rowIds) {
        q.addBindValue(id);
        if (!q.exec()) {
            const QString error = q.lastError().text();
            db.rollback();
            return error;
        }
    }
    db.commit();
    return {};
}
