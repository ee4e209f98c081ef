/*
 * Finds the family name for DejaVu Sans. It registers the copy in the install folder if present,
 * otherwise uses an installed system font of that name, and caches the answer per folder.
 */
#include "service/ShippedFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>

QString ShippedFontFamily(const QString& installFolder) {
    // Cached per font path for the life of the process. An empty answer is cached too, so a
    // missing font is looked up only once.
    static QHash<QString, QString> registered;
    const QString path = installFolder + "/Fonts/DejaVuSans.ttf";
    if (!registered.contains(path)) {
        QString family;
        if (QFile::exists(path)) {
            const int id = QFontDatabase::addApplicationFont(path);
            family = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        // The Debian package ships no copy: it depends on the system's font.
        const QString system = QStringLiteral("DejaVu Sans");
        if (family.isEmpty() && QFontDatabase::hasFamily(system)) {
            family = system;
        }
        registered.insert(path, family);
    }
    return registered.value(path);
}
