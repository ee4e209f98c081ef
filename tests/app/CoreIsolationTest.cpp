#include <gtest/gtest.h>

#include <QDir>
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

// Folders of core/ from the bottom up. A file may include headers of its own
// folder and of the folders below it; the session header, which gathers every
// subsystem's records, is the one header a source may take from the top. The
// link knows nothing of the session.
TEST(CoreIsolation, NoFolderIncludesAHeaderOfAFolderAboveIt) {
    const QStringList ranks = {"app",         "instrument", "lang",    "link",    "settings",
                               "calibration", "database",   "reports", "records", "layouts",
                               "live",        "printing",   "service", "session"};
    const QRegularExpression include(R"re(^\s*#\s*include\s*"([a-z]+)/([^"]+)")re",
                                     QRegularExpression::MultilineOption);
    QStringList offenders;
    QDirIterator it(QString(SOURCE_DIR) + "/core", {"*.h", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString folder = QFileInfo(path).dir().dirName();
        const qsizetype own = ranks.indexOf(folder);
        if (own < 0) {
            continue;  // build tools beside the library
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const auto match = matches.next();
            const bool sessionFromSource = folder != "link" && path.endsWith(".cpp") &&
                                           match.captured(0).contains("session/Session.h");
            if (ranks.indexOf(match.captured(1)) > own && !sessionFromSource) {
                offenders << path.mid(path.indexOf("/core/") + 1) + ": " + match.captured(1) + "/" +
                                 match.captured(2);
            }
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join("\n").toStdString();
}

// gui/app is the main window and start-up, at the top of the widgets: a
// dialog or control the other windows share lives in gui/controls. "app/"
// also names core/app, so only a header that gui/app holds counts.
TEST(GuiIsolation, NoOtherGuiFolderIncludesAHeaderOfGuiApp) {
    const QString gui = QDir::cleanPath(QString(SOURCE_DIR) + "/gui") + '/';
    const QRegularExpression include(R"re(^\s*#\s*include\s*"app/([^"]+)")re",
                                     QRegularExpression::MultilineOption);
    QStringList offenders;
    QDirIterator it(gui, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        const QString folder = QFileInfo(path).absolutePath() + '/';
        if (folder == gui || folder == gui + "app/") {
            continue;  // the program's entry and the application itself
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const QString header = matches.next().captured(1);
            if (QFileInfo::exists(gui + "app/" + header)) {
                offenders << path.mid(gui.size()) + ": app/" + header;
            }
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join("\n").toStdString();
    // The check itself must find gui/app's headers.
    EXPECT_TRUE(QFileInfo::exists(gui + "app/MDIGlowne.h"));
}

// What the connected instrument is and can do sits at the bottom: every other
// folder asks it, so it takes nothing but Qt Core, the standard library and
// app/ (not even the session header).
TEST(CoreIsolation, InstrumentTakesOnlyAppAndQt) {
    const QRegularExpression include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re",
                                     QRegularExpression::MultilineOption);
    QStringList offenders;
    QDirIterator it(QString(SOURCE_DIR) + "/core/instrument", {"*.h", "*.cpp"}, QDir::Files);
    int scanned = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++scanned;
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const auto match = matches.next();
            const QString header = match.captured(2);
            const bool project = match.captured(1) == "\"";
            const bool allowed = project
                                     ? header.startsWith("app/") || header.startsWith("instrument/")
                                     : header.startsWith('Q') || !header.contains('/');
            if (!allowed) {
                offenders << QFileInfo(path).fileName() + ": " + header;
            }
        }
    }
    EXPECT_GE(scanned, 4);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join("\n").toStdString();
}
