#include "app/InstallFolder.h"

#include <QDir>
#include <QFileInfo>

QString FindInstallFolder(const QString& executableFolder) {
    // The language files are what every start needs; their folder marks the data.
    if (QFileInfo(executableFolder + QStringLiteral("/language")).isDir()) {
        return executableFolder;
    }
    const QString shared =
        QDir::cleanPath(executableFolder + QStringLiteral("/../share/portable-analyser"));
    return QFileInfo(shared + QStringLiteral("/language")).isDir() ? shared : executableFolder;
}
