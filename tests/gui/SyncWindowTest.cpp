/*
 * Tests the sync window against a Postgres test server. An office session creates the database,
 * and a laptop session with its own local file then syncs to it through the window. A URL of the
 * wrong form must be refused with a message. A URL with a password must sync and be remembered in
 * the settings file without that password.
 */
#include <QLabel>
#include <QDir>
#include <QLineEdit>

#include "TestSupport.h"
#include "app/IniFile.h"
#include "database/DatabaseStatus.h"
#include "reports/frmSync.h"
#include "session/Session.h"
#include "support/PostgresTest.h"

TEST_F(PostgresTest, TheSyncWindowSendsAndRemembersTheServerWithoutItsPassword) {
    TestSession office;
    office->Database = url();
    // The office session creates the database on the server first, so the laptop has something to
    // sync to.
    ASSERT_TRUE(InitDatabase(*office).ok);
    TestSession laptop;
    laptop->ConnectionString = laptop->DataFolder + "/qb70.db";
    QDir().mkpath(laptop->DataFolder);

    frmSync window(*laptop);
    window.urlField()->setText("postgresql://nowhere");
    // A URL of the wrong form fails, and the result label names the form that is expected.
    EXPECT_FALSE(window.start());
    EXPECT_TRUE(window.resultLabel()->text().contains("expected postgresql://"));

    // The test server trusts "tester", so the password typed here is never checked.
    window.urlField()->setText(TestServerUrl(socket, "tester:typed-pw", database));
    ASSERT_TRUE(window.start()) << window.resultLabel()->text().toStdString();
    EXPECT_TRUE(window.resultLabel()->text().startsWith("Reports sent: 0"))
        << window.resultLabel()->text().toStdString();
    // The stored SyncUrl is the display form of the same URL built without a password, and the
    // password text appears nowhere in the settings file.
    EXPECT_EQ(IniFile(laptop->SettingsFilePath()).read("Database", "SyncUrl", ""),
              ParseDatabaseUrl(TestServerUrl(socket, "tester", database)).url.display());
    EXPECT_FALSE(ReadFile(laptop->SettingsFilePath()).contains("typed-pw"));
}
