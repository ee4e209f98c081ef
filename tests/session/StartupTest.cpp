/*
 * Tests the two startup stages on a TestSession. PrepareStartup takes StartupOptions and sets the
 * data folder, service mode, the loaded language texts and the serial port. CompleteStartup,
 * called afterwards with a number, sets the edition and brand keys, copies data files from the
 * install folder and may reload a newer language file. The tests write fixture files with
 * WriteFile, run one or both stages and then read the session fields or the copied files back.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "TestSupport.h"
#include "app/IniFile.h"
#include "lang/Lang.h"
#include "session/Startup.h"

namespace {

// Builds options whose data folder sits inside the session's temporary directory. The folder name
// holds a space, so every path the startup code builds has to survive one.
StartupOptions optionsFor(TestSession& t) {
    StartupOptions o;
    o.installFolder = t->InstallFolder;
    o.executableName = "portable-analyser";
    // The "service" command line is what the next test checks as ServiceMode.
    o.commandLine = "service";
    o.dataDir = t.dir.path() + "/my data";
    return o;
}

}  // namespace

// The order is an explicit option, then the environment variable, then a user folder ending in
// "/Portables".
TEST(Startup, DataFolderComesFromOptionThenEnvironmentThenUserFolder) {
    qputenv("PORTABLE_DATA_DIR", "/tmp/from-env");
    // The option is returned in cleaned form, with "x/.." removed, and it wins even while the
    // variable is set.
    EXPECT_EQ(ResolveDataFolder("/tmp/x/../option"), "/tmp/option");
    EXPECT_EQ(ResolveDataFolder(""), "/tmp/from-env");
    // With the variable gone and no option, only the default folder is left.
    qunsetenv("PORTABLE_DATA_DIR");
    EXPECT_TRUE(ResolveDataFolder("").endsWith("/Portables"));
}

TEST(Startup, PreparesFoldersLanguageAndPort) {
    TestSession t;
    t->link.listPorts = [] { return QStringList{"/dev/ttyS0", "/dev/ttyS1"}; };
    // Each language line has the form key || text, and the default file gives the fallback texts.
    WriteFile(t->InstallFolder + "/language/slang_default.lng", "TxtMDIG_006 || &Quit\n");
    WriteFile(t->InstallFolder + "/language/slang_pl.lng", "TxtMDIG_006 || &Zakończ\n");
    const StartupOptions options = optionsFor(t);
    // The stored Language=PL is what later shows up as the lowercase marker "pl" and as the Polish
    // text.
    WriteFile(options.dataDir + "/PortableSettings.ini", "[Settings]\nLanguage=PL\n");

    PrepareStartup(*t, options);

    EXPECT_TRUE(t->ServiceMode);
    EXPECT_EQ(t->DataFolder, options.dataDir);
    for (const char* sub : {"language", "language/qb70plus", "language/baroxa2"}) {
        EXPECT_TRUE(QDir(options.dataDir + "/" + sub).exists()) << sub;
    }
    EXPECT_EQ(t->Lang.strMarker, "pl");
    EXPECT_EQ(t->Texts.value("TxtMDIG_006"), "&Zakończ");
    EXPECT_EQ(t->link.CommPort, "/dev/ttyS0");  // no "comm" key: the first port

    // The call is repeated on the same session, so an explicit port must replace the one chosen
    // earlier.
    StartupOptions withPort = options;
    withPort.port = "sim:21";
    PrepareStartup(*t, withPort);
    EXPECT_EQ(t->link.CommPort, "sim:21");
}

TEST(Startup, EditionDeploysDataFilesWithoutTouchingTheUsersDatabase) {
    TestSession t;
    WriteFile(t->InstallFolder + "/qb70.db", "template");
    WriteFile(t->InstallFolder + "/Sensors.tab", "[Sensors]\n");
    WriteFile(t->InstallFolder + "/language/qb70plus/lang.inc", "inc");
    const StartupOptions options = optionsFor(t);
    PrepareStartup(*t, options);
    // The user's database is written after PrepareStartup and before CompleteStartup, so the
    // template copy must not overwrite an existing file.
    WriteFile(options.dataDir + "/qb70.db", "years of reports");

    CompleteStartup(*t, 40);

    EXPECT_EQ(t->EditionKey, "Velkar");
    EXPECT_EQ(ReadFile(options.dataDir + "/qb70.db"), "years of reports");
    EXPECT_EQ(ReadFile(options.dataDir + "/Sensors.tab"), "[Sensors]\n");
    EXPECT_EQ(ReadFile(options.dataDir + "/language/qb70plus/lang.inc"), "inc");
    EXPECT_EQ(t->ConnectionString, options.dataDir + "/qb70.db");
    EXPECT_TRUE(t->TypedAccessCode.isEmpty());
}

TEST(Startup, WithoutAnEditionTheDataFilesAreDeployedToo) {
    TestSession t;
    WriteFile(t->InstallFolder + "/qb70.db", "template");
    WriteFile(t->InstallFolder + "/Sensors.tab", "[Sensors]\n");
    WriteFile(t->InstallFolder + "/language/qb70plus/lang.inc", "inc");
    const StartupOptions options = optionsFor(t);
    PrepareStartup(*t, options);
    // With 0 no edition key is set, but the brand key is still filled and the files are still
    // copied.
    CompleteStartup(*t, 0);
    EXPECT_EQ(t->EditionKey, "");
    EXPECT_EQ(t->BrandKey, "Velkar");
    EXPECT_EQ(ReadFile(options.dataDir + "/qb70.db"), "template");
    EXPECT_EQ(ReadFile(options.dataDir + "/Sensors.tab"), "[Sensors]\n");
    EXPECT_EQ(ReadFile(options.dataDir + "/language/qb70plus/lang.inc"), "inc");
}

TEST(Startup, ALanguageFileDeployedAfterTheFirstLoadIsLoaded) {
    TestSession t;
    WriteFile(t->InstallFolder + "/language/slang_default.lng", "TxtMDIG_006 || &Quit\n");
    const StartupOptions options = optionsFor(t);
    PrepareStartup(*t, options);
    EXPECT_EQ(t->Texts.value("TxtMDIG_006"), "&Quit");

    // The newer file goes into the root of the install folder, not into its language subfolder.
    const QString newer = t->InstallFolder + "/slang_default.lng";
    WriteFile(newer, "TxtMDIG_006 || E&xit\n");
    QFile file(newer);
    // QFileDevice::setFileTime needs an open file, so the file is opened only to move its
    // modification time 60 seconds ahead.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    file.close();
    CompleteStartup(*t, 0);
    EXPECT_EQ(t->Texts.value("TxtMDIG_006"), "E&xit");
}
