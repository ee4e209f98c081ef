/*
 * Tests for DeployFiles, which copies files of one extension from an install folder to a data
 * folder. A file is copied when it is missing or older in the target, and the copy keeps its
 * source's modification time. Databases and the settings file are replaced only with the overwrite
 * flag, and an optional name filter narrows the set. DeployFolders builds both folders inside one
 * temporary directory and back-dates each file so every case sets its own ages.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <tuple>

#include "TestSupport.h"
#include "app/Deploy.h"

namespace {

struct DeployFolders {
    QTemporaryDir dir;
    // Members are initialised in declaration order, so dir already exists when its path is used
    // here.
    QString source = dir.path() + "/install";
    QString target = dir.path() + "/data";

    QDateTime now = QDateTime::currentDateTime();

    DeployFolders() { QDir().mkpath(target); }

    // Ages count back from the shared now, so ages of 100 and 200 compare the same way on every
    // run.
    void put(const QString& folder, const QString& name, const QByteArray& text, int ageSeconds) {
        const QString path = folder + "/" + name;
        WriteFile(path, text);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(now.addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    }
    QByteArray target_(const QString& name) { return ReadFile(target + "/" + name); }
};

}  // namespace

TEST(Deploy, CopiesMissingAndOlderFilesOnly) {
    DeployFolders f;
    f.put(f.source, "a.lng", "new a", 100);
    // The extension match ignores case, so "lng" also picks up b.LNG.
    f.put(f.source, "b.LNG", "new b", 100);
    f.put(f.source, "c.lng", "new c", 100);
    f.put(f.source, "d.txt", "other extension", 100);
    f.put(f.source, "noextension", "skipped", 100);
    f.put(f.target, "b.LNG", "old b", 200);   // older: replaced
    f.put(f.target, "c.lng", "same c", 100);  // as old: left alone

    DeployFiles(f.source, "lng", f.target, false);

    EXPECT_EQ(f.target_("a.lng"), "new a");
    EXPECT_EQ(f.target_("b.LNG"), "new b");
    EXPECT_EQ(f.target_("c.lng"), "same c");
    EXPECT_FALSE(QFile::exists(f.target + "/d.txt"));
    EXPECT_FALSE(QFile::exists(f.target + "/noextension"));
    // A copy keeps its source's time, so the next start does not see it as newer.
    EXPECT_EQ(QFileInfo(f.target + "/a.lng").lastModified(),
              QFileInfo(f.source + "/a.lng").lastModified());
}

TEST(Deploy, NewerTargetKeepsOnlyItselfFromBeingReplaced) {
    DeployFolders f;
    f.put(f.source, "a.bin", "new a", 100);
    f.put(f.source, "b.bin", "new b", 100);
    f.put(f.source, "c.bin", "new c", 100);
    // The target is 10 s old and its source 100 s, so the target is newer. It alone is kept, while
    // c beside it is still replaced.
    f.put(f.target, "b.bin", "user's b", 10);  // newer than its source
    f.put(f.target, "c.bin", "old c", 200);

    DeployFiles(f.source, "bin", f.target, false);

    EXPECT_EQ(f.target_("a.bin"), "new a");
    EXPECT_EQ(f.target_("b.bin"), "user's b");
    EXPECT_EQ(f.target_("c.bin"), "new c");
}

TEST(Deploy, NothingNewLeavesTheDataFolderUntouched) {
    DeployFolders f;
    f.put(f.source, "slang_gb.lng", "gb", 100);
    f.put(f.source, "slang_pl.lng", "pl", 100);
    // The return value counts the files copied: two the first time, none the second.
    EXPECT_EQ(DeployFiles(f.source, "lng", f.target, false), 2);
    const auto stamp = [&f](const QString& name) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(f.target + name).constData(), &st), 0)
            << name.toStdString();
        // Compares inode number and nanosecond modification time: replacing or rewriting a file
        // changes one of them. A folder's time changes whenever an entry in it is made, renamed or
        // removed.
        return std::tuple(st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    };
    const auto folder = stamp("");
    const auto file = stamp("/slang_gb.lng");

    EXPECT_EQ(DeployFiles(f.source, "lng", f.target, false), 0);

    EXPECT_EQ(stamp(""), folder);  // no file made, renamed or removed
    EXPECT_EQ(stamp("/slang_gb.lng"), file);
}

TEST(Deploy, DatabasesAndSettingsAreReplacedOnlyWithTheOverwriteFlag) {
    for (const char* name : {"qb70.mdb", "qb70.db", "PortableSettings.ini"}) {
        SCOPED_TRACE(name);
        // section('.', -1) takes the last part of the name: "mdb", "db" or "ini".
        const QString extension = QString(name).section('.', -1);
        DeployFolders f;
        f.put(f.source, name, "template", 100);
        f.put(f.target, name, "user data", 200);

        // The target is 200 s old, older than the template, yet without the flag it is kept.
        DeployFiles(f.source, extension, f.target, false);
        EXPECT_EQ(f.target_(name), "user data");

        DeployFiles(f.source, extension, f.target, true);
        EXPECT_EQ(f.target_(name), "template");
    }
}

TEST(Deploy, MissingDatabaseIsDeployedAndFilterSelectsByName) {
    DeployFolders f;
    f.put(f.source, "qb70.db", "template", 100);
    f.put(f.source, "DefaultScreenQB70.bin", "screen", 100);
    f.put(f.source, "DefaultPrintQB70.bin", "print", 100);

    DeployFiles(f.source, "db", f.target, false);
    // The filter "SCREEN" matches DefaultScreenQB70.bin regardless of case, so the print layout is
    // left out.
    DeployFiles(f.source, "bin", f.target, false, "SCREEN");

    EXPECT_EQ(f.target_("qb70.db"), "template");
    EXPECT_EQ(f.target_("DefaultScreenQB70.bin"), "screen");
    EXPECT_FALSE(QFile::exists(f.target + "/DefaultPrintQB70.bin"));
}

TEST(Deploy, OverwriteFlagRestoresADatabaseNewerThanItsTemplate) {
    DeployFolders f;
    f.put(f.source, "qb70.db", "template", 100);
    // The target is newer than the template, and the overwrite flag still replaces it.
    f.put(f.target, "qb70.db", "unreadable", 10);

    DeployFiles(f.source, "db", f.target, true);

    EXPECT_EQ(f.target_("qb70.db"), "template");
}
