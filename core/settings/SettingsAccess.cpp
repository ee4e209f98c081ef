/*
 * Checks in a fixed order: the service-mode requirement first, then factory mode, then the
 * remembered code, and only then asks the operator. A typed code is remembered only when
 * IsServiceCode accepts it; a cancel leaves the remembered code as it was.
 */
#include "settings/SettingsAccess.h"

#include "app/ServiceCode.h"
#include "session/Session.h"

bool SettingsWriteAllowed(Session& session, bool needsServiceMode,
                          const std::function<std::optional<QString>()>& askCode) {
    if (needsServiceMode && !session.ServiceMode) {
        session.TypedAccessCode.clear();
        return false;
    }
    if (session.ServiceMode && session.FactoryMode) {
        return true;
    }
    if (IsServiceCode(session, session.TypedAccessCode)) {
        return true;
    }
    const std::optional<QString> typed = askCode();
    if (!typed || !IsServiceCode(session, *typed)) {
        return false;
    }
    session.TypedAccessCode = *typed;
    return true;
}
