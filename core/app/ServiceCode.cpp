/*
 * Checks a typed service code against a salted SHA-256 hash kept in the settings, with a built-in
 * hash as the fallback. The session's service mode follows from that check.
 */
#include "app/ServiceCode.h"

#include <QCryptographicHash>

#include "app/AppSettings.h"
#include "session/Session.h"

namespace {

const QString kDefaultSalt = QStringLiteral("7f3c9a21e4b85d06");
// Hash of the code the instrument's service staff have always used.
const QString kDefaultHash = kDefaultSalt + "$" + HashServiceCode(kDefaultSalt, "482716");

}  // namespace

// Gives the SHA-256 of the UTF-8 bytes of salt followed by code, as lower-case hex.
QString HashServiceCode(const QString& salt, const QString& code) {
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + code).toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool IsServiceCode(Session& session, const QString& typed) {
    if (typed.isEmpty()) {
        return false;
    }
    const QString stored = ReadIni(session, "Settings", "ServiceCode", kDefaultHash);
    const qsizetype sep = stored.indexOf('$');
    // A stored value with no '$', or with an empty salt before it, matches no code.
    if (sep <= 0) {
        return false;
    }
    // The stored hash is lower-cased so that one written in upper-case hex still compares equal.
    return HashServiceCode(stored.left(sep), typed) == stored.mid(sep + 1).toLower();
}

void ApplyTypedAccessCode(Session& session, const QString& typed) {
    session.TypedAccessCode = typed;
    // An empty code is remembered without a message, and it never counts as a service code.
    if (!typed.isEmpty() && !IsServiceCode(session, typed)) {
        session.frontend.showMessage(session.Texts["TxtMsg_057"], "****", MessageIcon::Critical);
    }
}

void UpdateServiceMode(Session& session) {
    session.ServiceMode = IsServiceCode(session, session.TypedAccessCode);
}
