#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct Session;

// Reads a key of the settings file. A failure shows "Error: ReadIni" and gives "???".
QString ReadIni(Session& session, const QString& section, const QString& key,
                const QString& defaultValue);
// Writes a key of the settings file; false (after a message) on failure.
bool SaveIniAlpha(Session& session, const QString& section, const QString& key,
                  const QString& value);

// Grid column widths in twips; 50 or less means hidden, a hidden column keeps
// its last visible width as a negative number.
qint16 ReadColumnWidth(Session& session, const QString& section, int column);
void SaveColumnWidth(Session& session, const QString& section, int column, int width);

// Loads the common keys (port, colours, user data) into the session.
void LoadSettings(Session& session);
// Stores the user's company data, one text per key of UserInfoRecord::kFields
// in order: the record gets them fitted to their widths, the settings file the
// texts as typed. False (after a message) when the file could not be written.
bool SaveUserInfo(Session& session, const QStringList& texts);
// Writes what closing the main window keeps: port, colours and language.
void SaveSettingsOnClose(Session& session);

inline constexpr quint32 kDefaultBackgroundColour = 182 + 256 * 204 + 65536 * 255;
