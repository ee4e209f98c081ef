/*
 * Exercises the file helpers: bit strings of a byte, existence checks, one-level folder creation,
 * error reports shown through the test session's message list, appending text lines, whole-file
 * replacement and its refusal of targets that are not plain single-link files, and size-limited
 * reading of user files. The local helpers build pipes, devices and links on the spot with POSIX
 * calls. Any case the machine refuses is skipped rather than failed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>

#include "TestSupport.h"
#include "app/ErrorReport.h"
#include "app/FileUtil.h"

// Bit 0 comes first: 0xA0 has bits 5 and 7 set, so characters 5 and 7 are 1.
TEST(FileUtil, ByteToBitsIsLeastSignificantFirst) {
    EXPECT_EQ(ByteToBits(0), "00000000");
    EXPECT_EQ(ByteToBits(1), "10000000");
    EXPECT_EQ(ByteToBits(0xA0), "00000101");
    EXPECT_EQ(ByteToBits(255), "11111111");
}

TEST(FileUtil, FileExistsOnlyForFilesAndEnsureFolderMakesOneLevel) {
    QTemporaryDir dir;
    // A folder does not count as an existing file.
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir.path() + "/none"));
    WriteFile(dir.path() + "/f", "x");
    EXPECT_TRUE(FileExists(dir.path() + "/f"));

    EnsureFolder(dir.path() + "/a");
    EnsureFolder(dir.path() + "/a");
    // Only the last level is made, so with b missing neither b nor b/c appears; making a a second
    // time is harmless.
    EnsureFolder(dir.path() + "/b/c");
    EXPECT_TRUE(QDir(dir.path() + "/a").exists());
    EXPECT_FALSE(QDir(dir.path() + "/b").exists());
}

TEST(FileUtil, ReportErrorShowsTheExactTextOnlyForAnError) {
    TestSession t;
    // An empty error record shows no message at all.
    ReportError(*t, "LiczComy", {});
    EXPECT_TRUE(t.ui.messages.isEmpty());
    ReportError(*t, "LiczComy", {8002, "SerialPort", "Invalid port number"});
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text,
              "Error: LiczComy\r\n\r\nErr: 8002\r\nSrc: SerialPort\r\nDes: Invalid port number");
    EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Information);
}

TEST(FileUtil, SaveTextToFileAppendsLinesAndReportsFailure) {
    TestSession t;
    const QString path = t.dir.path() + "/user.txt";
    SaveTextToFile(*t, path, "first");
    SaveTextToFile(*t, path, "drugi wiersz");
    // Each call adds one line ended by CR LF.
    EXPECT_EQ(ReadFile(path), "first\r\ndrugi wiersz\r\n");
    EXPECT_TRUE(t.ui.messages.isEmpty());

    // A failure to open is reported as a message, not thrown, and the text starts with the
    // function's own name.
    SaveTextToFile(*t, t.dir.path() + "/missing/folder/x.txt", "x");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.startsWith("Error: SaveTextToFile\r\n\r\nErr: "));
}

TEST(FileUtil, WriteFileAtomicallyReplacesWholeFiles) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/image.bin";
    // An empty return means success; anything else is the error text.
    EXPECT_TRUE(WriteFileAtomically(path, "first").isEmpty());
    EXPECT_TRUE(WriteFileAtomically(path, "2").isEmpty());
    EXPECT_EQ(ReadFile(path), "2");
    EXPECT_FALSE(WriteFileAtomically(dir.path() + "/no/such/dir/x", "x").isEmpty());
}

namespace {

// lstat describes a symbolic link itself rather than what it points to; when the call fails the
// zero-filled struct is returned.
struct stat entryAt(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Same device, inode and mode means the very entry is still there and still of the same kind.
bool sameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mode == b.st_mode;
}

// Converts to the local file name bytes that the POSIX calls take.
QByteArray name(const QString& path) {
    return QFile::encodeName(path);
}

// One kind of thing at the target path; make() puts it at dir/target and
// returns false when this machine does not allow it.
struct TargetCase {
    const char* what;
    std::function<bool(const QString& dir)> make;
    FileTarget expected;
};

// Each make starts from a folder holding only the file old, from which the copy, the hard link and
// the first symbolic link are made.
const TargetCase kTargets[] = {
    {"nothing yet", [](const QString&) { return true; }, FileTarget::Replaceable},
    {"a regular file",
     [](const QString& dir) { return QFile::copy(dir + "/old", dir + "/target"); },
     FileTarget::Replaceable},
    {"a named pipe", [](const QString& dir) { return ::mkfifo(name(dir + "/target"), 0644) == 0; },
     FileTarget::NotRegular},
    {"a device",
     [](const QString& dir) {
         // When mknod is refused, make returns false and the loop skips this case.
         return ::mknod(name(dir + "/target"), S_IFCHR | 0666, makedev(1, 3)) == 0;
     },
     FileTarget::NotRegular},
    {"a folder", [](const QString& dir) { return QDir(dir).mkdir("target"); },
     FileTarget::NotRegular},
    {"a file with a second hard link",
     [](const QString& dir) { return ::link(name(dir + "/old"), name(dir + "/target")) == 0; },
     FileTarget::HardLinked},
    {"a symbolic link to a regular file",
     [](const QString& dir) { return QFile::link(dir + "/old", dir + "/target"); },
     FileTarget::Replaceable},
    {"a symbolic link to a named pipe",
     [](const QString& dir) {
         // Two entries are made, the pipe and a link to it; the expected NotRegular shows the
         // check follows the link.
         return ::mkfifo(name(dir + "/pipe"), 0644) == 0 &&
                QFile::link(dir + "/pipe", dir + "/target");
     },
     FileTarget::NotRegular},
    {"a symbolic link to nothing",
     [](const QString& dir) { return QFile::link(dir + "/new", dir + "/target"); },
     FileTarget::Replaceable},
};

}  // namespace

// A refused target is left exactly as it was; an allowed one gets the new
// contents, through a symbolic link when there is one, and the link stays.
TEST(FileUtil, WholeFileWritesReplaceOnlyRegularFilesWithOneLink) {
    for (const TargetCase& c : kTargets) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case keeps the entries of one case from touching the next.
        QTemporaryDir dir;
        WriteFile(dir.path() + "/old", "old");
        const QString target = dir.path() + "/target";
        if (!c.make(dir.path())) {
            std::cout << "[ SKIPPED  ] " << c.what << ": not allowed here\n";
            continue;
        }
        // Taken before the write, so a refused write can be shown to leave the entry untouched.
        const struct stat before = entryAt(target);
        EXPECT_EQ(CheckFileTarget(target), c.expected);
        const QString error = WriteFileAtomically(target, "new");
        if (c.expected == FileTarget::Replaceable) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(ReadFile(target), "new");
            // A link stays a link and a plain file stays a plain file after the replacement.
            EXPECT_EQ(S_ISLNK(entryAt(target).st_mode), S_ISLNK(before.st_mode));
        } else {
            EXPECT_NE(error, "");
            EXPECT_TRUE(sameEntry(entryAt(target), before));
            // For the hard-link case this also shows the other name still holds the old contents.
            EXPECT_EQ(ReadFile(dir.path() + "/old"), "old");
        }
    }
}

TEST(FileUtil, RefusedTargetTextNamesTheFile) {
    TestSession t;
    // The refusal text is the looked-up phrase, a space and the path.
    t->Texts.set("TxtFile_001", "Not a regular file:");
    t->Texts.set("TxtFile_002", "Hard-linked:");
    EXPECT_EQ(RefusedTargetText(*t, FileTarget::NotRegular, "/tmp/x"),
              "Not a regular file: /tmp/x");
    EXPECT_EQ(RefusedTargetText(*t, FileTarget::HardLinked, "/tmp/x"), "Hard-linked: /tmp/x");
}

TEST(FileUtil, WholeFileWriteOntoAFullDiskKeepsTheEarlierFile) {
    FullFileSystem disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << "mounting a file system needs root";
    }
    const QString path = disk.path() + "/image.bin";
    ASSERT_EQ(WriteFileAtomically(path, "earlier"), "");
    // Once the disk is full the write fails with the system's message and the earlier contents
    // stay in place.
    disk.fill();
    EXPECT_EQ(WriteFileAtomically(path, QByteArray(1000, 'x')), "No space left on device");
    EXPECT_EQ(ReadFile(path), "earlier");
    // The count includes image.bin, so a temporary file left by the failed write would raise it.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
}

namespace {

// Writes the contents to dir/f and returns that path.
QString fileWith(const QString& dir, const QByteArray& contents) {
    WriteFile(dir + "/f", contents);
    return dir + "/f";
}

}  // namespace

// Only a regular file within the limit is read; a pipe nobody writes to and a
// device that never ends are refused at once instead of blocking or growing.
TEST(FileUtil, UserFilesAreReadOnlyWhenRegularAndWithinTheLimit) {
    // Each case builds its entry in a fresh folder and returns the path to read; an empty path
    // means the setup itself failed.
    struct Case {
        const char* what;
        std::function<QString(const QString& dir)> make;  // the path to read
        UserFile::Fault fault;
    } cases[] = {
        {"a file at the limit", [](const QString& d) { return fileWith(d, "12345"); },
         UserFile::Fault::None},
        {"a file over the limit", [](const QString& d) { return fileWith(d, "123456"); },
         UserFile::Fault::TooLarge},
        {"a huge sparse file",
         [](const QString& d) {
             // Resizing to 1 TiB gives a file whose reported size alone is far over the limit of
             // 5, without holding that much data.
             QFile f(d + "/f");
             return f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 40) ? d + "/f"
                                                                              : QString();
         },
         UserFile::Fault::TooLarge},
        {"a named pipe",
         [](const QString& d) {
             return ::mkfifo(name(d + "/p"), 0644) == 0 ? d + "/p" : QString();
         },
         UserFile::Fault::NotRegular},
        {"an endless device", [](const QString&) { return QStringLiteral("/dev/zero"); },
         UserFile::Fault::NotRegular},
        {"a symbolic link to a device",
         [](const QString& d) { return QFile::link("/dev/zero", d + "/l") ? d + "/l" : QString(); },
         UserFile::Fault::NotRegular},
        {"a folder", [](const QString& d) { return d; }, UserFile::Fault::NotRegular},
        {"nothing", [](const QString& d) { return d + "/none"; }, UserFile::Fault::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = c.make(dir.path());
        ASSERT_FALSE(path.isEmpty());
        // The limit is 5 bytes, so 12345 is read and 123456 is too large.
        const UserFile file = ReadUserFile(path, 5);
        EXPECT_EQ(file.fault, c.fault);
        // On every fault the bytes stay empty.
        EXPECT_EQ(file.bytes, c.fault == UserFile::Fault::None ? "12345" : "");
    }
    TestSession t;
    t->Texts.set("TxtFile_004", "<not regular>");
    t->Texts.set("TxtFile_005", "<over %1>");
    EXPECT_EQ(UserFileFaultText(*t, ReadUserFile("/dev/zero", 5)), "<not regular>");
    QTemporaryDir dir;
    // The %1 of the too-large text is filled with the limit, here 5.
    EXPECT_EQ(UserFileFaultText(*t, ReadUserFile(fileWith(dir.path(), "123456"), 5)), "<over 5>");
}
