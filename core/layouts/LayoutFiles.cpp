#include "layouts/LayoutFiles.h"

#include <QFile>

#include "app/FileUtil.h"
#include "session/Session.h"

bool SaveLayoutFile(Session& session, const QString& path, const QByteArray& contents) {
    if (!WriteFileAtomically(path, contents).isEmpty()) {
        ShowLayoutError(session, session.Texts["TxtMsg_017"]);
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadLayoutFile(const QString& path, int size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.read(size);
}

void ShowLayoutError(Session& session, const QString& text) {
    session.frontend.showMessage(text, session.TitleText, MessageIcon::Critical);
}
