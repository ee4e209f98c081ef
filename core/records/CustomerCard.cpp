/*
 * Helpers for the customer card: reading the number box, finding the customer a report needs (or
 * offering a new one) and turning a grid selection into stored row ids.
 */
#include "records/CustomerCard.h"

#include "records/CustomerSlots.h"
#include "session/Session.h"

std::optional<int> CustomerNoFromBox(const QString& text) {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // Unparsable, zero and negative input all give 1; for example, "abc" or "-5" gives 1, while
    // "40000" is above kLargestCustomerNo and gives nothing.
    if (!ok || n <= 0) {
        return 1;
    }
    if (n > kLargestCustomerNo) {
        return std::nullopt;
    }
    return int(n);
}

std::optional<CustomerRow> CustomerForReport(Session& s, QSqlDatabase& db, int customerNo) {
    if (auto row = FindCustomer(db, customerNo)) {
        return row;
    }
    const QString question = s.Texts["TxtMsg_046"] + " " + QString::number(customerNo) + " " +
                             s.Texts["TxtMsg_047"] + "\n" + s.Texts["TxtMsg_048"];
    if (s.frontend.ask(question, s.Texts["TxtMsg_049"], MessageButtons::YesNo,
                       MessageIcon::Exclamation, MessageAnswer::Yes) != MessageAnswer::Yes) {
        return std::nullopt;
    }
    CustomerRow row;
    row.values[0] = QString::number(customerNo);
    return row;
}

QList<qint64> RowIdsBetween(const QList<CustomerRow>& rows, int a, int b) {
    QList<qint64> ids;
    if (a < 0 || b < 0) {
        return ids;
    }
    // Positions past the list's end are dropped, so the range 3 to 99 over five rows gives the ids
    // of rows 3 and 4.
    for (int i = qMin(a, b); i <= qMax(a, b) && i < rows.size(); ++i) {
        ids.append(rows[i].rowId);
    }
    return ids;
}
