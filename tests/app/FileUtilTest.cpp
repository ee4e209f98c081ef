#include <gtest/gtest.h>

#include <QDir>

#include "TestSupport.h"
#include "app/ErrorReport.h"
#include "app/FileUtil.h"

TEST(FileUtil, ByteToBitsIsLeastSignificantFirst) {
    EXPECT_EQ(ByteToBits(0), "00000000");
    EXPECT_EQ(ByteToBits(1), "10000000");
    EXPECT_EQ(ByteToBits(0xA0), "00000101");
    EXPECT_EQ(ByteToBits(255), "11111111");
}

TEST(FileUtil, FileExistsOnlyForFilesAndEnsureFolderMakesOneLevel) {
    QTemporaryDir dir;
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir.path() + "/none"));
    WriteFile(dir.path() + "/f", "x");
    EXPECT_TRUE(FileExists(dir.path() + "/f"));

    EnsureFolder(dir.path() + "/a");
    EnsureFolder(dir.path() + "/a");
    EnsureFolder(dir.path() + "/b/c");
    EXPECT_TRUE(QDir(dir.path() + "/a").exists());
    EXPECT_FALSE(QDir(dir.path() + "/b").exists());
}

TEST(FileUtil, ReportErrorShowsTheExactTextOnlyForAnError) {
    TestSession t;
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
    EXPECT_EQ(ReadFile(path), "first\r\ndrugi wiersz\r\n");
    EXPECT_TRUE(t.ui.messages.isEmpty());

    SaveTextToFile(*t, t.dir.path() + "/missing/folder/x.txt", "x");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.startsWith("Error: SaveTextToFile\r\n\r\nErr: "));
}

TEST(FileUtil, WriteFileAtomicallyReplacesWholeFiles) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/image.bin";
    EXPECT_TRUE(WriteFileAtomically(path, "first").isEmpty());
    EXPECT_TRUE(WriteFileAtomically(path, "2").isEmpty());
    EXPECT_EQ(ReadFile(path), "2");
    EXPECT_FALSE(WriteFileAtomically(dir.path() + "/no/such/dir/x", "x").isEmpty());
}
