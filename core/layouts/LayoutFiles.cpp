/*
 * Saves and reads the layout editors' template files, and turns any failure into a critical
 * message box titled with the session's TitleText.
 */
#include "layouts/LayoutFiles.h"

#include "app/FileUtil.h"
#include "session/Session.h"

bool SaveLayoutFile(Session& session, const QString& path, const QByteArray& contents) {
    // Only whether the returned text is empty matters; its contents are never shown.
    if (!WriteFileAtomically(path, contents).isEmpty()) {
        ShowLayoutError(session, session.Texts["TxtMsg_017"]);
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadLayoutFile(Session& session, const QString& path, int size) {
    const UserFile file = ReadUserFile(path, kMaxLayoutFileSize);
    if (!file.ok() || file.bytes.size() < size) {
        ShowLayoutError(session, session.Texts["TxtMsg_058"]);
        return std::nullopt;
    }
    return file.bytes.left(size);
}

void ShowLayoutError(Session& session, const QString& text) {
    session.frontend.showMessage(text, session.TitleText, MessageIcon::Critical);
}
