#include "live/Capture.h"

#include <QFileInfo>

#include "app/FileUtil.h"

QString NextCaptureFileName(const QString& folder, const QString& extension, const QDate& today) {
    EnsureFolder(folder);
    const QString base = folder + "/" + today.toString("yyMMdd");
    QString name = base + "." + extension;
    // Any existing entry counts, a folder too: a capture never replaces anything.
    for (int n = 1; QFileInfo::exists(name); ++n) {
        name = QStringLiteral("%1_%2.%3").arg(base).arg(n).arg(extension);
    }
    return name;
}
