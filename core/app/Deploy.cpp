#include "app/Deploy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isUserData(const QString& extension) {
    return extension == "mdb" || extension == "db" || extension == "ini";
}

// The copy keeps the source's time stamp, as the platform's file copy did;
// otherwise every copy would look newer than its source at the next start.
void copyKeepingTime(const QFileInfo& source, const QString& targetPath) {
    if (!QFile::copy(source.filePath(), targetPath)) {
        return;
    }
    QFile target(targetPath);
    if (target.open(QIODevice::ReadWrite)) {
        target.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    }
}

}  // namespace

void DeployFiles(const QString& sourceFolder, const QString& extension, const QString& targetFolder,
                 bool overwriteData, const QString& nameFilter) {
    const QString filter = nameFilter.toLower();
    const QString wanted = extension.toLower();
    // Name order: the order the file system of the original platform gave.
    const QFileInfoList files =
        QDir(sourceFolder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& source : files) {
        const QString name = source.fileName();
        if (!name.contains('.')) {
            continue;
        }
        const QString fileExtension = name.section('.', -1).toLower();
        if (fileExtension != wanted || !name.toLower().contains(filter)) {
            continue;
        }
        const QString targetPath = targetFolder + "/" + name;
        const QFileInfo target(targetPath);
        if (target.exists()) {
            // Whole seconds, like the time stamps the files were compared by before.
            if (target.lastModified().toSecsSinceEpoch() >
                source.lastModified().toSecsSinceEpoch()) {
                return;
            }
            if (isUserData(fileExtension) && !overwriteData) {
                continue;
            }
            QFile::remove(targetPath);
        }
        copyKeepingTime(source, targetPath);
    }
}
