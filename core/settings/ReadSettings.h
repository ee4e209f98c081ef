#pragma once

struct Session;
class SettingsImage;

// Reads the settings image of the connected instrument into `image`, in the
// order the instrument expects. False at the first read that got no reply
// (already reported as a link failure).
bool ReadSettingsImage(Session& session, SettingsImage& image);
// Reads and decodes the settings into the session. When a read fails the
// previous settings stay as they were and the result is false.
bool ReadSettings(Session& session);
