#include "app/HelpFile.h"

#include <QDir>

#include "app/FileUtil.h"
#include "session/Session.h"

namespace {
// Help is a set of HTML pages opened in the browser, one start page per language.
const QString kHelpExtension = QStringLiteral(".html");
}  // namespace

void ChooseHelpFile(Session& session) {
    session.HelpFileName = "QB70help_GB" + kHelpExtension;
    const QStringList files =
        QDir(session.InstallFolder + "/help").entryList({"*" + kHelpExtension}, QDir::Files);
    const QString code = session.Lang.strMarker;
    for (const QString& file : files) {
        if (LanguageCodeFromFileName(file) == code) {
            session.HelpFileName = "QB70help_" + code.toUpper() + kHelpExtension;
        }
    }
}

QString CurrentHelpPage(const Session& session) {
    return session.InstallFolder + "/help/" + session.HelpFileName;
}
