/*
 * Runs the three clearing steps in a fixed order, each whatever the others gave, and collects the
 * text key of every step that reports failure.
 */
#include "records/ClearUserData.h"

#include "records/ClientSlots.h"
#include "records/UserFuels.h"
#include "reports/ReadReports.h"
#include "session/Session.h"

QStringList ClearInstrumentUserData(Session& session) {
    QStringList failed;
    if (!ClearUserFuels(session)) {
        failed.append(QStringLiteral("TxtMsg_097"));
    }
    if (!clsReport(session).ClearUserData()) {
        failed.append(QStringLiteral("TxtMsg_098"));
    }
    if (!clsCustomer(session).ClearUserData(true)) {
        failed.append(QStringLiteral("TxtMsg_099"));
    }
    return failed;
}
