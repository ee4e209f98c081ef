#include "service/ShippedFonts.h"

#include <QFontDatabase>
#include <QHash>

QString ShippedFontFamily(const QString& installFolder) {
    static QHash<QString, QString> registered;
    const QString path = installFolder + "/Fonts/DejaVuSans.ttf";
    if (!registered.contains(path)) {
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        registered.insert(path, families.isEmpty() ? QString() : families.first());
    }
    return registered.value(path);
}
