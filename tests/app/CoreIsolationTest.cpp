#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// core/ must build without the widget and GUI modules, so the command-line
// tool and a headless service machine can use all of it.
TEST(CoreIsolation, NoFileUnderCoreIncludesQtWidgetsOrQtGui) {
    const QString qtRoot = QT_INCLUDE_ROOT;
    const QRegularExpression include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])",
                                     QRegularExpression::MultilineOption);
    QStringList offenders;
    QDirIterator it(QString(SOURCE_DIR) + "/core", {"*.h", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int scanned = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++scanned;
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const QString header = matches.next().captured(1);
            const bool byModule = header.startsWith("QtWidgets") || header.startsWith("QtGui");
            const bool byClass = QFileInfo::exists(qtRoot + "/QtWidgets/" + header) ||
                                 QFileInfo::exists(qtRoot + "/QtGui/" + header);
            if (byModule || byClass) {
                offenders << path + ": " + header;
            }
        }
    }
    EXPECT_GT(scanned, 0);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join("\n").toStdString();
    // The check itself must know a widget header when it sees one.
    EXPECT_TRUE(QFileInfo::exists(qtRoot + "/QtWidgets/QWidget"));
}
