#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class QDateTime;
class QSqlDatabase;
struct Session;

// The customers' table Boilers: one row per customer with the data of one boiler.

struct BoilersColumn {
    QString name;
    QString type;  // as declared when an older table gets the column
};
inline constexpr int kBoilersColumnCount = 19;
inline constexpr int kFirstLineColumn = 15;  // ClientTable_01 .. ClientTable_04
// The 19 columns in table order.
const QList<BoilersColumn>& BoilersColumns();

struct CustomerRow {
    qint64 rowId = 0;                                       // 0: not stored yet
    QStringList values = QStringList(kBoilersColumnCount);  // by column, as text

    int customerNo() const { return values.value(0).toInt(); }
    QStringList lines() const { return values.mid(kFirstLineColumn, 4); }
};

// True when Boilers lacks the slot-line columns.
bool CheckBoilersColumns(Session& session, QSqlDatabase& db);
// Adds every missing column, in one transaction; true when the table then has all 19.
bool UpgradeBoilersTable(Session& session, QSqlDatabase& db);
// Both, as the customers window does on every opening.
void BringBoilersUpToDate(Session& session, QSqlDatabase& db);

// Every row in table order; false with the reason in *error when the table cannot be read.
bool ReadCustomers(QSqlDatabase& db, QList<CustomerRow>& rows, QString* error = nullptr);
// The first row in table order carrying the number.
std::optional<CustomerRow> FindCustomer(QSqlDatabase& db, int customerNo);
int CountCustomers(QSqlDatabase& db);
// Inserts a new row (rowId 0, which is then set) or updates a stored one.
// Gives the database's error text, empty on success.
QString SaveCustomer(QSqlDatabase& db, CustomerRow& row);
// Updates a stored row only while it still holds what `opened` held: when
// someone else changed (or deleted) it since, nothing is written and
// *changedMeanwhile is set. The error text, empty otherwise.
QString SaveCustomerIfUnchanged(QSqlDatabase& db, CustomerRow& row, const CustomerRow& opened,
                                bool* changedMeanwhile);
// The row as stored now; nothing when it is gone.
std::optional<CustomerRow> ReadCustomerRow(QSqlDatabase& db, qint64 rowId);
// Notes when a customer's card was saved (UTC, ISO 8601 with milliseconds);
// false with the reason in *error.
bool StampCustomerChange(QSqlDatabase& db, int customerNo, const QString& changed, QString* error);
// The moment as StampCustomerChange keeps it.
QString CustomerChangeTime(const QDateTime& when);
// Deletes the rows in one transaction; the error text, empty on success.
QString DeleteCustomers(QSqlDatabase& db, const QList<qint64>& rowIds);
