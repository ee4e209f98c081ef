#include "app/InstallFolder.h"

#include <QDir>
#include <QFileInfo>

QString FindInstallFolder(const QString& executableFolder) {
    // The language files are what every start needs; their folder marks the data.
    if (QFileInfo(executableFolder + QStringLiteral("/language")).isDir()) {
        return executableFolder;
    }
    // From bin/, or from libexec/portable-analyser/ for a helper program.
    for (const char* up : {"/..", "/../.."}) {
        const QString shared =
            QDir::cleanPath(executableFolder + up + QStringLiteral("/share/portable-analyser"));
        if (QFileInfo(shared + QStringLiteral("/language")).isDir()) {
            return shared;
        }
    }
    return executableFolder;
}
