#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// One #include line of a source file.
struct SourceInclude {
    QString file;    // path as found
    QString header;  // as written between the quotes or brackets
    bool quoted = false;
};

// Every #include of the .h and .cpp files in folder (and below it when deep).
QList<SourceInclude> IncludesIn(const QString& folder, bool deep = true) {
    static const QRegularExpression include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re",
                                            QRegularExpression::MultilineOption);
    QList<SourceInclude> found;
    QDirIterator it(folder, {"*.h", "*.cpp"}, QDir::Files,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext()) {
            const auto match = matches.next();
            found.append({path, match.captured(2), match.captured(1) == "\""});
        }
    }
    return found;
}

}  // namespace

// core/ must build without the widget and GUI modules, so the command-line
// tool and a headless service machine can use all of it.
TEST(CoreIsolation, NoFileUnderCoreIncludesQtWidgetsOrQtGui) {
    const QString qtRoot = QT_INCLUDE_ROOT;
    const QList<SourceInclude> includes = IncludesIn(QString(SOURCE_DIR) + "/core");
    QStringList offenders;
    for (const SourceInclude& i : includes) {
        const bool byModule = i.header.startsWith("QtWidgets") || i.header.startsWith("QtGui");
        const bool byClass = QFileInfo::exists(qtRoot + "/QtWidgets/" + i.header) ||
                             QFileInfo::exists(qtRoot + "/QtGui/" + i.header);
        if (byModule || byClass) {
            offenders << i.file + ": " + i.header;
        }
    }
    EXPECT_GT(includes.size(), 0);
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
                               "live",        "printing",   "service", "health",  "session"};
    QStringList offenders;
    for (const SourceInclude& i : IncludesIn(QString(SOURCE_DIR) + "/core")) {
        const QString folder = QFileInfo(i.file).dir().dirName();
        const qsizetype own = ranks.indexOf(folder);
        const QString target = i.header.section('/', 0, 0);
        if (own < 0 || !i.quoted || !i.header.contains('/')) {
            continue;  // build tools beside the library, system and own-folder headers
        }
        const bool sessionFromSource =
            folder != "link" && i.file.endsWith(".cpp") && i.header == "session/Session.h";
        if (ranks.indexOf(target) > own && !sessionFromSource) {
            offenders << i.file.mid(i.file.indexOf("/core/") + 1) + ": " + i.header;
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join("\n").toStdString();
}

// gui/app is the main window and start-up, at the top of the widgets: a
// dialog or control the other windows share lives in gui/controls. "app/"
// also names core/app, so only a header that gui/app holds counts.
TEST(GuiIsolation, NoOtherGuiFolderIncludesAHeaderOfGuiApp) {
    const QString gui = QDir::cleanPath(QString(SOURCE_DIR) + "/gui") + '/';
    QStringList offenders;
    for (const SourceInclude& i : IncludesIn(gui)) {
        const QString folder = QFileInfo(i.file).absolutePath() + '/';
        if (folder == gui || folder == gui + "app/") {
            continue;  // the program's entry and the application itself
        }
        if (i.quoted && i.header.startsWith("app/") && QFileInfo::exists(gui + i.header)) {
            offenders << i.file.mid(gui.size()) + ": " + i.header;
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
    const QString folder = QString(SOURCE_DIR) + "/core/instrument";
    QStringList offenders;
    for (const SourceInclude& i : IncludesIn(folder, false)) {
        const bool allowed = i.quoted
                                 ? i.header.startsWith("app/") || i.header.startsWith("instrument/")
                                 : i.header.startsWith('Q') || !i.header.contains('/');
        if (!allowed) {
            offenders << QFileInfo(i.file).fileName() + ": " + i.header;
        }
    }
    EXPECT_GE(QDir(folder).entryList({"*.h", "*.cpp"}, QDir::Files).size(), 4);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join("\n").toStdString();
}
