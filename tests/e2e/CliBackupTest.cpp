/*
 * Runs the command-line tool's backup and restore commands on a temporary data folder whose
 * database holds one report. The fixture runs "reports" once so that deployment is finished before
 * the test. Restoring a planted copy, either a recursive view as Reports or a trigger that empties
 * tables, must be refused quickly with exit code 4 and the foreign-objects reason. Backup and
 * restore failures must print a single line in the language set in PortableSettings.ini. In every
 * case the database bytes stay the same and no file appears in the backups folder.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>

#include <csignal>

#include "TestSupport.h"
#include "database/ReportsDatabase.h"
#include "e2e/CliHarness.h"

namespace {

// The exact reason expected after the planted file's path.
const char* const kForeign =
    "the file holds tables, views or triggers that are not the program's own";

// A data folder with one stored report; the tool has run once, so the folder
// is deployed and later runs write nothing but what the test is about.
struct CliBackup : ::testing::Test {
    QTemporaryDir dataDir;

    void SetUp() override {
        ASSERT_EQ(CreateReportsDatabase(database()), "");
        ASSERT_EQ(RunSqlOnFile(database(), {"INSERT INTO Reports ([Number]) VALUES (1)"}), "");
        // This first run deploys the data folder, so later runs write only what each test checks.
        ASSERT_EQ(cli({"reports"}).exitCode, 0);
    }
    QString database() const { return dataDir.path() + "/qb70.db"; }
    CliRun cli(const QStringList& words, const CliStart& start = {}) {
        return RunCli({}, dataDir.path(), words, start);
    }
    // A copy of the database changed by the statements.
    QString copy(const QString& name, const QStringList& statements) {
        // The checks use EXPECT, so a failed copy or statement is reported but the path is still
        // returned.
        const QString path = dataDir.path() + "/" + name;
        EXPECT_TRUE(QFile::copy(database(), path));
        EXPECT_EQ(RunSqlOnFile(path, statements), "");
        return path;
    }
    // QDir lists nothing for a folder that does not exist, so "no backups" and "no backups folder"
    // both give an empty list.
    QStringList backups() { return QDir(dataDir.path() + "/backups").entryList(QDir::Files); }
};

}  // namespace

// A recursive view for Reports would never end counting; a trigger would empty
// the tables at the next download while it says what it stored.
TEST_F(CliBackup, RestoreRefusesAPlantedFileAtOnceExitingFourAndChangesNothing) {
    const struct {
        const char* what;
        QStringList statements;
    } cases[] = {
        {"an endless view",
         {"DROP TABLE Reports",
          "CREATE VIEW Reports AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
          "SELECT n AS [#], n AS [Number] FROM r"}},
        {"a trigger",
         {"CREATE TRIGGER [Empty] AFTER INSERT ON Reports BEGIN DELETE FROM Reports; "
          "DELETE FROM Boilers; END"}},
    };
    const QByteArray before = ReadFile(database());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString planted = copy("planted.db", c.statements);
        QElapsedTimer clock;
        // The 20-second bound catches a restore that starts counting rows in the endless view
        // before refusing.
        clock.start();
        const CliRun run = cli({"restore", planted, "--yes"});
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_EQ(run.err, QString("The database could not be restored; it is unchanged. %1: %2\n")
                               .arg(planted, kForeign)
                               .toUtf8());
        EXPECT_EQ(ReadFile(database()), before);
        EXPECT_EQ(backups(), QStringList());
        // QFile::copy does not overwrite an existing file, so the copy is removed before the next
        // case makes it again.
        QFile::remove(planted);
    }
}

// One line in the session's language, with the file and the cause; never the
// driver's "Unable to fetch row".
TEST_F(CliBackup, BackupAndRestoreSayWhatWentWrongInOneLineInTheSessionsLanguage) {
    // 3000 rows, each with 200 hex characters, give about 600,000 bytes, well over the 256 KiB
    // file-size limit below.
    const QString big =
        copy("big.db", {"WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < "
                        "3000) INSERT INTO Reports ([Number], [Hex]) SELECT n, "
                        "hex(randomblob(100)) FROM r"});
    const CliStart smallFiles{"C.UTF-8", [] {
                                  // In the child process, SIGXFSZ is ignored so that passing
                                  // RLIMIT_FSIZE ends in a write error instead of killing the
                                  // tool.
                                  std::signal(SIGXFSZ, SIG_IGN);
                                  const rlimit limit{256 * 1024, 256 * 1024};
                                  ::setrlimit(RLIMIT_FSIZE, &limit);
                              }};
    // Encoded once as bytes because the expected lines are byte arrays.
    const QByteArray database = QFile::encodeName(this->database());
    const struct {
        const char* what;
        const char* language;
        bool damaged;
        QStringList words;
        CliStart start;
        QByteArray line;
    } cases[] = {
        {"backup of a damaged file",
         "gb",
         true,
         {"backup"},
         {},
         "The database could not be backed up: " + database +
             ": the file is damaged or is not a database\n"},
        {"the same in Polish",
         "pl",
         true,
         {"backup"},
         {},
         "Nie udało się wykonać kopii zapasowej bazy danych: " + database +
             ": plik jest uszkodzony lub nie jest bazą danych\n"},
        {"restore onto a full disk",
         "gb",
         false,
         {"restore", big, "--yes"},
         smallFiles,
         "The database could not be restored; it is unchanged. " + database +
             ": the disk is full\n"},
    };
    const QByteArray intact = ReadFile(this->database());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dataDir.path() + "/PortableSettings.ini",
                  QByteArray("[Settings]\nLanguage=") + c.language + "\n");
        // Damaged cases overwrite the database with 4096 'x' bytes; the restore case puts the
        // intact bytes back.
        WriteFile(this->database(), c.damaged ? QByteArray(4096, 'x') : intact);
        const CliRun run = cli(c.words, c.start);
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_EQ(run.err, c.line);
        EXPECT_EQ(ReadFile(this->database()), c.damaged ? QByteArray(4096, 'x') : intact);
    }
    // No case may leave a backup file behind.
    EXPECT_EQ(backups(), QStringList());
}
