/*
 * Loads SVG pictures from the icons folder of the installation folder, which is found from the
 * application directory. A brand picture's name is "brand" followed by the splash picture index of
 * its key.
 */
#include "controls/Pictures.h"

#include <QCoreApplication>

#include "app/Edition.h"
#include "app/InstallFolder.h"

namespace {
QString iconPath(const QString& name) {
    return FindInstallFolder(QCoreApplication::applicationDirPath()) + "/icons/" + name + ".svg";
}
}  // namespace

QIcon ProgramPicture(const QString& name) {
    return QIcon(iconPath(name));
}

QPixmap BrandPicture(const QString& brandKey) {
    return QPixmap(iconPath(QString("brand%1").arg(SplashPictureIndex(brandKey))));
}
