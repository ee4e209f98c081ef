/*
 * Tests for the settings file: how a column width is stored, how LoadSettings reads and repairs
 * values, what SaveSettingsOnClose writes, and how a read-only folder or a full disk is reported.
 * Each test works in a TestSession's own data folder. The fixture's stored() reads a key straight
 * from the file, so a test sees exactly what was written.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "TestSupport.h"
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "app/UserInfo.h"
#include "lang/Lang.h"

namespace {

struct SettingsFixture : ::testing::Test {
    TestSession t;
    void SetUp() override { QDir().mkpath(t->DataFolder); }
    QString stored(const QString& section, const QString& key) {
        // The "<absent>" default tells a key that was never written apart from an empty value.
        return IniFile(t->SettingsFilePath()).read(section, key, "<absent>");
    }
};

}  // namespace

TEST_F(SettingsFixture, ColumnWidthKeepsTheLastVisibleWidthOfAHiddenColumn) {
    struct Case {
        const char* old;
        int width;
        const char* expected;
    };
    // As the cases show, a width of 0 stores the old width negated to mark the column hidden, and
    // falls back to -1000 when the old width is 50 or less (old "30" gives "-1000"). An old value
    // that is already negative stays. A width of -49 counts as hidden like 0, while -50 is stored
    // as given.
    const Case cases[] = {
        {"1200", 0, "-1200"},     {"30", 0, "-1000"},     {"1200", 1500, "1500"},
        {"-1200", 20, "-1200"},   {"1200", -49, "-1200"}, {"1200", -50, "-50"},
        {"<absent>", 0, "-1000"},  // default 1000 is above 50
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.old) + " / " + std::to_string(c.width));
        if (QString(c.old) != "<absent>") {
            IniFile(t->SettingsFilePath()).write("FuelColWidth", "1", c.old);
        } else {
            // The "<absent>" case writes an empty value rather than removing the key.
            IniFile(t->SettingsFilePath()).write("FuelColWidth", "1", "");
        }
        SaveColumnWidth(*t, "FuelColWidth", 1, c.width);
        EXPECT_EQ(stored("FuelColWidth", "1"), c.expected);
    }
    // A key that was never written reads back as the default of 1000.
    EXPECT_EQ(ReadColumnWidth(*t, "CustomerColWidth", 3), 1000);
}

TEST_F(SettingsFixture, LoadSettingsTurnsPortZeroIntoOneAndFitsUserData) {
    IniFile ini(t->SettingsFilePath());
    ini.write("Settings", "comm", "0");
    ini.write("Settings", "BackGroundColor", "255");
    ini.write("UserInfo", "Organization", QString(120, 'O'));
    ini.write("UserInfo", "City", "  Łódź  ");

    LoadSettings(*t);

    // A port of "0" becomes "1", both in the session and in the file.
    EXPECT_EQ(t->link.CommPort, "1");
    EXPECT_EQ(stored("Settings", "comm"), "1");
    EXPECT_EQ(t->BackgroundColour, 255u);
    EXPECT_EQ(t->ForegroundColour, 0u);
    // Texts are fitted to fixed widths: the organisation is cut to 100, the city is trimmed and
    // padded to 30, and a missing phone becomes "---" padded to 25.
    EXPECT_EQ(t->UserInfo.Organization, QString(100, 'O'));
    EXPECT_EQ(t->UserInfo.City, "Łódź" + QString(26, ' '));
    EXPECT_EQ(t->UserInfo.Phone, "---" + QString(22, ' '));
}

TEST_F(SettingsFixture, DefaultsWithoutAFileAndTheKeysWrittenOnClose) {
    LoadSettings(*t);
    EXPECT_EQ(t->link.CommPort, "1");
    // The default colour is packed as red + 256 × green + 65536 × blue: 182 + 52224 + 16711680 =
    // 16764086, the value SaveSettingsOnClose writes below.
    EXPECT_EQ(t->BackgroundColour, 182u + 256u * 204u + 65536u * 255u);
    EXPECT_EQ(t->UserInfo.ZipCode, "---       ");

    t->link.CommPort = "/dev/ttyS1";
    t->Lang.strMarker = "de";
    SaveSettingsOnClose(*t);
    EXPECT_EQ(stored("Settings", "comm"), "/dev/ttyS1");
    EXPECT_EQ(stored("Settings", "Language"), "de");
    EXPECT_EQ(stored("Settings", "BackGroundColor"), "16764086");
    EXPECT_EQ(stored("Settings", "ForeGroundColor"), "0");
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST_F(SettingsFixture, ReadOnlyDataFolderGivesOneMessageNamingTheFile) {
    IniFile(t->SettingsFilePath()).write("Settings", "Language", "gb");
    // The folder is made read-only after the file is written, so LoadSettings can still read it
    // and only the save fails.
    ReadOnlyFolder readOnly(t->DataFolder);
    if (!readOnly.ok()) {
        GTEST_SKIP() << "a read-only folder cannot be made here";
    }
    LoadSettings(*t);
    EXPECT_TRUE(t.ui.messages.isEmpty());
    t->link.CommPort = "/dev/ttyS1";
    SaveSettingsOnClose(*t);
    // Exactly one message reports the failed save; it begins with the failing function's name and
    // includes the file path.
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.startsWith("Error: SaveIniAlpha\r\n"));
    EXPECT_TRUE(t.ui.messages[0].text.contains(t->SettingsFilePath()))
        << t.ui.messages[0].text.toStdString();
    // The file still holds its earlier value.
    EXPECT_EQ(stored("Settings", "Language"), "gb");
}

TEST(SettingsFile, FullDiskKeepsTheEarlierFileWhole) {
    FullFileSystem disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << "a small file system cannot be mounted here";
    }
    TestSession t;
    t->DataFolder = disk.path();
    ASSERT_TRUE(SaveIniAlpha(*t, "Settings", "Language", "pl"));
    const QByteArray before = ReadFile(t->SettingsFilePath());
    // The disk is filled after the first save, so a complete file exists before the second save
    // runs out of space.
    disk.fill();
    EXPECT_FALSE(SaveIniAlpha(*t, "UserInfo", "Organization", QString(200, 'O')));
    // The failed save leaves the earlier contents unchanged, byte for byte.
    EXPECT_EQ(ReadFile(t->SettingsFilePath()), before);
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.contains(t->SettingsFilePath()));
}

TEST_F(SettingsFixture, UserDataRoundTripsThroughTheSettingsFile) {
    const QString longName = QString(120, 'O');
    const QStringList typed = {longName, " Jan ",  "Kowalski", "+48 12 345 67 89",
                               "",       "Kraków", "30-001",   "ul. Długa 1"};
    ASSERT_TRUE(SaveUserInfo(*t, typed));
    // The file keeps the texts as typed; the record their fitted form.
    EXPECT_EQ(stored("UserInfo", "Organization"), longName);
    EXPECT_EQ(t->UserInfo.Organization, QString(100, 'O'));
    EXPECT_EQ(t->UserInfo.FName, QString("Jan").leftJustified(40));
    // A second session over the same folder checks that every field reads back into the same
    // fitted record.
    TestSession again;
    again->DataFolder = t->DataFolder;
    LoadSettings(*again);
    for (const auto& field : UserInfoRecord::kFields) {
        EXPECT_EQ((*again).UserInfo.*field.member, t->UserInfo.*field.member) << field.key;
    }
    EXPECT_EQ(again->UserInfo.City, QString::fromUtf8("Kraków").leftJustified(30));
    EXPECT_EQ(again->UserInfo.Fax, QString(20, ' '));
}
