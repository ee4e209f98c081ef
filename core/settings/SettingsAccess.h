#pragma once

#include <QString>

#include <functional>
#include <optional>

struct Session;

// Whether the settings windows may write: the service access code has to be
// entered once (factory mode in service mode counts as entered); `askCode`
// shows the password window and gives what was typed, nothing on cancel.
// With `needsServiceMode`, outside service mode the remembered code is
// forgotten and nothing may be written.
bool SettingsWriteAllowed(Session& session, bool needsServiceMode,
                          const std::function<std::optional<QString>()>& askCode);
