/*
 * Checks the INI reader and writer on real files: lookups, defaults, the value length limit, edits
 * that keep the rest of the file as written, Windows-1250 input, and the messages shown when the
 * settings path cannot be read or written.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "TestSupport.h"
#include "app/AppSettings.h"
#include "app/IniFile.h"

TEST(IniFile, ReadsCaseInsensitivelyWithDefaultsAndLengthLimit) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/s.ini";
    IniFile ini(path);
    EXPECT_EQ(ini.read("Settings", "comm", "7"), "7");  // no file yet

    WriteFile(path, "[settings]\r\nCOMM = 3 \r\nLong=" + QByteArray(300, 'x') +
                        "\r\n[Other]\r\ncomm=9\r\n");
    // Section and key names match in any case and the value is trimmed, so COMM = 3 with its
    // trailing space reads as 3; the same key in another section stays separate.
    EXPECT_EQ(ini.read("Settings", "comm", "7"), "3");
    EXPECT_EQ(ini.read("SETTINGS", "Comm", "7"), "3");
    EXPECT_EQ(ini.read("other", "comm", "7"), "9");
    EXPECT_EQ(ini.read("Settings", "Language", "gb"), "gb");
    // The 300-character value comes back cut to kMaxValueLength.
    EXPECT_EQ(ini.read("Settings", "Long", "").size(), IniFile::kMaxValueLength);
}

TEST(IniFile, FirstWriteCreatesTheFileAndNulIsRemoved) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/s.ini";
    IniFile ini(path);
    // The NUL inside the value is dropped before storing.
    ini.write("UserInfo", "City", QString("Kra") + QChar(0) + "ków");
    EXPECT_EQ(ini.read("userinfo", "city", ""), "Kraków");
    ini.write("UserInfo", "City", "Gdańsk");
    EXPECT_EQ(ini.read("UserInfo", "City", ""), "Gdańsk");
    // Writing an existing key replaces its line instead of adding a second one.
    EXPECT_EQ(ReadFile(path).count("City"), 1);
}

TEST(IniFile, WriteKeepsEverythingItDidNotChange) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/s.ini";
    const QByteArray handEdited =
        "; settings of the workshop PC\r\n"
        "\r\n"
        "[SETTINGS]\r\n"
        "Language=pl\r\n"
        "; port of the blue adapter\r\n"
        "COMM=/dev/ttyUSB0\r\n"
        "\r\n"
        "[UserInfo]\r\n"
        "City=Poznań\r\n";
    WriteFile(path, handEdited);
    IniFile ini(path);

    // A changed line keeps its place but takes the key as spelled in the write call. A new key in
    // an existing section goes after that section's last key, before the blank line. A new section
    // is added at the end.
    ini.write("settings", "comm", "/dev/ttyUSB1");
    ini.write("Settings", "BackGroundColor", "123");
    ini.write("Preview", "Zoom", "4");

    const QByteArray expected =
        "; settings of the workshop PC\r\n"
        "\r\n"
        "[SETTINGS]\r\n"
        "Language=pl\r\n"
        "; port of the blue adapter\r\n"
        "comm=/dev/ttyUSB1\r\n"
        "BackGroundColor=123\r\n"
        "\r\n"
        "[UserInfo]\r\n"
        "City=Poznań\r\n"
        "[Preview]\r\n"
        "Zoom=4\r\n";
    EXPECT_EQ(ReadFile(path), expected);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"s.ini"});
}

TEST(IniFile, ReadsAFileWrittenInWindows1250) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/s.ini";
    WriteFile(path, "[UserInfo]\r\nCity=Pozna\xf1\r\n");  // "ń" in Windows-1250
    EXPECT_EQ(IniFile(path).read("UserInfo", "City", ""), "Poznań");
}

TEST(IniFile, ReadAndWriteFailuresAreReportedWithTheirMessages) {
    TestSession t;
    // A folder at the settings path makes both the read and the write below fail.
    QDir().mkpath(t->SettingsFilePath());  // a folder where the file should be
    EXPECT_EQ(ReadIni(*t, "Settings", "comm", "1"), "???");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.startsWith("Error: ReadIni\r\n75: "));
    EXPECT_EQ(t.ui.messages[0].title, "VereroDEV Class");
    EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Critical);

    EXPECT_FALSE(SaveIniAlpha(*t, "Settings", "comm", "2"));
    ASSERT_EQ(t.ui.messages.size(), 2);
    EXPECT_TRUE(t.ui.messages[1].text.startsWith("Error: SaveIniAlpha\r\n75: "));
    EXPECT_EQ(t.ui.messages[1].title, "Report Ini Class");
}
