#pragma once

#include <QString>

struct Session;

// The service access code lives in the settings file (section "Settings", key
// "ServiceCode") as "salt$sha256hex"; without the key the long-standing code
// applies.
bool IsServiceCode(Session& session, const QString& typed);
QString HashServiceCode(const QString& salt, const QString& code);

// What OK in the access-code dialog does: remembers the typed code, says so
// when it is wrong, and sets service mode from it.
void ApplyTypedAccessCode(Session& session, const QString& typed);
// Service mode after the dialog closed either way.
void UpdateServiceMode(Session& session);
