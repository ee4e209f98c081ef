#include "database/DatabaseFault.h"

#include <QSqlError>

#include "session/Session.h"

namespace {

// SQLite's primary result codes that a person can do something about.
const char* reasonKey(int code) {
    switch (code & 0xFF) {  // extended codes keep the primary one in the low byte
        case 11:            // SQLITE_CORRUPT
        case 26:            // SQLITE_NOTADB
            return "TxtBaza_001";
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return "TxtBaza_002";
        case 9:  // SQLITE_INTERRUPT: only a time limit interrupts
            return "TxtBaza_009";
        case 8:  // SQLITE_READONLY
            return "TxtBaza_003";
        case 13:  // SQLITE_FULL
            return "TxtBaza_004";
        case 14:  // SQLITE_CANTOPEN
            return "TxtBaza_005";
        default:
            return nullptr;
    }
}

}  // namespace

DatabaseFault DatabaseFault::from(const QString& path, const QSqlError& error) {
    // SQLite's own words; Qt's add only which call failed.
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return {path, error.nativeErrorCode().toInt(), detail, false};
}

QString DatabaseFaultText(Session& session, const DatabaseFault& fault) {
    const char* key = reasonKey(fault.code);
    QString reason = fault.foreign ? session.Texts["TxtBaza_008"]
                     : key         ? session.Texts[key]
                                   : QString();
    if (reason.isEmpty()) {  // no text for it, or no language loaded
        reason = fault.detail.trimmed();
    }
    if (fault.upgrade) {
        reason =
            session.Texts["TxtBaza_006"] + (reason.isEmpty() ? QString() : " (" + reason + ")");
    }
    return fault.path + ": " + reason;
}
