/*
 * Walks the source folder's files in case-insensitive name order and keeps those whose last
 * extension matches and whose name contains the filter, both compared lower-case. Each kept file
 * goes through needsCopy, then copyKeepingTime, and only copies that succeed are counted.
 */
#include "app/Deploy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/FileUtil.h"

namespace {

bool isUserData(const QString& extension) {
    // Takes an already lower-cased extension.
    return extension == "mdb" || extension == "db" || extension == "ini";
}

bool needsCopy(const QFileInfo& source, const QFileInfo& target, bool userData,
               bool overwriteData) {
    if (!target.exists()) {
        return true;
    }
    if (userData) {
        return overwriteData;
    }
    // Whole seconds, like the time stamps the files were compared by before.
    return source.lastModified().toSecsSinceEpoch() > target.lastModified().toSecsSinceEpoch();
}

// The copy keeps the source's time stamp, as the platform's file copy did;
// otherwise every copy would look newer than its source at the next start.
bool copyKeepingTime(const QFileInfo& source, const QString& targetPath) {
    QFile in(source.filePath());
    // Goes through WriteFileAtomically, so a failed copy leaves the earlier target in place and is
    // not counted.
    if (!in.open(QIODevice::ReadOnly) || !WriteFileAtomically(targetPath, in.readAll()).isEmpty()) {
        return false;
    }
    QFile target(targetPath);
    // A time stamp that cannot be set still counts as a copy.
    if (target.open(QIODevice::ReadWrite)) {
        target.setFileTime(source.lastModified(), QFileDevice::FileModificationTime);
    }
    return true;
}

}  // namespace

int DeployFiles(const QString& sourceFolder, const QString& extension, const QString& targetFolder,
                bool overwriteData, const QString& nameFilter) {
    // An empty filter matches every name.
    const QString filter = nameFilter.toLower();
    const QString wanted = extension.toLower();
    int copied = 0;
    const QFileInfoList files =
        QDir(sourceFolder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& source : files) {
        const QString name = source.fileName();
        if (!name.contains('.')) {
            continue;
        }
        // The last dot decides, e.g. "data.backup.mdb" gives "mdb".
        const QString fileExtension = name.section('.', -1).toLower();
        if (fileExtension != wanted || !name.toLower().contains(filter)) {
            continue;
        }
        const QString targetPath = targetFolder + "/" + name;
        if (needsCopy(source, QFileInfo(targetPath), isUserData(fileExtension), overwriteData) &&
            copyKeepingTime(source, targetPath)) {
            ++copied;
        }
    }
    return copied;
}
