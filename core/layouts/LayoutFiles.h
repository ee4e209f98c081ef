#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct Session;

// The template files of the layout editors (screens, printouts).

// Writes the file whole; on failure (a target that is not a plain file, a full
// disk, ...) says "TxtMsg_017" and gives false, the earlier file kept.
bool SaveLayoutFile(Session& session, const QString& path, const QByteArray& contents);
// The first `size` bytes of a template file; later bytes are ignored. Nothing
// ("TxtMsg_058" told to the user) when the file is shorter or cannot be read:
// only a regular file of at most kMaxLayoutFileSize bytes is read.
constexpr qint64 kMaxLayoutFileSize = 65536;
std::optional<QByteArray> ReadLayoutFile(Session& session, const QString& path, int size);
// The editors' error box.
void ShowLayoutError(Session& session, const QString& text);
