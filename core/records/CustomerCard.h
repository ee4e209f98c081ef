#pragma once

#include <QString>

#include <optional>

#include "records/Boilers.h"

class QSqlDatabase;
struct Session;

// The number the card stores from its box: anything not above 0 becomes 1;
// nothing when it is above what a slot and a report can hold.
std::optional<int> CustomerNoFromBox(const QString& text);

// The customer a report view asks for: its first row, else, when the user
// agrees, a new row with that number; nothing when the user declines.
std::optional<CustomerRow> CustomerForReport(Session& session, QSqlDatabase& db, int customerNo);

// The stored rows at grid positions a to b, in either order.
QList<qint64> RowIdsBetween(const QList<CustomerRow>& rows, int a, int b);
