#include <QFile>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "TestSupport.h"
#include "database/ReportsDatabase.h"
#include "e2e/CliHarness.h"

namespace {

// Rows that reach every turn of the export: trimming (also of non-ASCII
// blanks), "---" for empty values, quotes, line breaks inside a value, numbers
// of every storage class, blobs, bad UTF-8, dates and times the locale shows
// and ones it cannot read, and columns the catalogue does not know.
const char* const kEdgeRows[] = {
    "ALTER TABLE Reports ADD COLUMN [Extra] TEXT",
    "ALTER TABLE Reports ADD COLUMN [Say \"hi\"] TEXT",
    "INSERT INTO Reports ([Number], [1-2-3], [Date], [Time], [Device], [Analyzer], [Operator], "
    "[Customer], [Fuel No], [Avr Time], [O2ref], [O2], [CO2], [CO], [Tgas], [Press], [Hex], [TD]) "
    "VALUES (1, 0, '2024-03-14', '09:12', 'QB70 plus', 'E2E00000', 'SERVICE       ', 12, 1, 10, "
    "'3', '4.25', '9.42', '12.0', '---', '1.250', '01000C000300', '47.5')",
    "INSERT INTO Reports ([Number], [1-2-3], [Date], [Time], [Comment], [Operator], [Device], "
    "[Analyzer], [SensorNameIII], [SensorNameXXX], [CO], [Tamb], [T1], [T2], [Extra]) "
    "VALUES (2, 4, '2024-12-31', '23:59:59', '  He said \"stop\"; then left  ', "
    "'Łódź żółć' || char(160), char(9) || 'tab', '   ', '', 'a\"b', "
    "'line1' || char(13) || char(10) || 'line2', char(8195) || 'em' || char(8195), "
    "char(160), ' ä ', 'x')",
    "INSERT INTO Reports ([Number], [1-2-3], [Customer], [Avr Time], [Fuel No], [Date], [Time], "
    "[Comment], [O2], [CO2], [Hex], [Device]) "
    "VALUES (9007199254740993, -5, 1.5, 1e20, 0.1, 45000.5, 0.375, X'414243', X'', "
    "CAST(X'41FF42' AS TEXT), X'410042', 'smile 😀')",
    "INSERT INTO Reports ([Number], [Date], [Time]) VALUES (4, '2024-13-45', '25:00')",
    "INSERT INTO Reports ([Number], [Date], [Time]) VALUES (5, '2024-03-14T10:00:00', '9:05')",
    "INSERT INTO Reports ([Number], [Date], [Time]) VALUES (6, '2024-03-14', '10:05')",
    "INSERT INTO Reports ([Number], [Date], [Time]) VALUES (7, '', NULL)",
};

struct CliExport : ::testing::Test {
    QTemporaryDir dataDir;

    void SetUp() override {
        const QString path = dataDir.path() + "/qb70.db";
        ASSERT_EQ(CreateReportsDatabase(path), "");
        QStringList statements;
        for (const char* statement : kEdgeRows) {
            statements.append(QString::fromUtf8(statement));
        }
        ASSERT_EQ(RunSqlOnFile(path, statements), "");
    }
    CliRun exportTo(const QString& path, const CliStart& start = {}) {
        return RunCli("sim", dataDir.path(), {"export", path}, start);
    }
};

}  // namespace

// The files were written by the export as it was before it read through the
// SQLite C API; a faster export must not change a byte of them.
TEST_F(CliExport, WritesTheSameBytesAsBeforeInEachLocale) {
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}) {
        SCOPED_TRACE(locale);
        const QString path = dataDir.path() + "/out.csv";
        const CliRun run = exportTo(path, {locale, {}});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString expected =
            QStringLiteral(SOURCE_DIR "/tests/e2e/data/export-%1.csv").arg(locale);
        EXPECT_EQ(ReadFile(path), ReadFile(expected));
    }
}

// The tool says where it exported only when it did: otherwise it names the
// file and the reason in one line, exits 5 and leaves what was there before.
TEST_F(CliExport, AFailedExportExitsFiveNamingTheFileAndKeepsWhatWasThere) {
    const QString path = dataDir.path() + "/out.csv";
    ASSERT_EQ(exportTo(path).exitCode, 0);  // the data folder is deployed now
    const struct {
        const char* what;
        std::function<bool()> prepare;
        CliStart start;
        const char* reason;
    } cases[] = {
        {"a file the system lets grow to 1 KiB only",
         [&] {
             WriteFile(path, "earlier");
             return true;
         },
         {"C.UTF-8",
          [] {
              std::signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{1024, 1024};
              ::setrlimit(RLIMIT_FSIZE, &limit);
          }},
         "File too large"},
        {"a named pipe",
         [&] { return QFile::remove(path) && ::mkfifo(QFile::encodeName(path), 0644) == 0; },
         {},
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.prepare());
        struct stat before {};
        ::lstat(QFile::encodeName(path), &before);

        const CliRun run = exportTo(path, c.start);
        EXPECT_EQ(run.exitCode, 5);
        EXPECT_TRUE(run.err.contains(QFile::encodeName(path))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << "one line: " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains('\r'));
        EXPECT_EQ(run.out, "");
        struct stat after {};
        ::lstat(QFile::encodeName(path), &after);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (S_ISREG(after.st_mode)) {
            EXPECT_EQ(ReadFile(path), "earlier");
        }
    }
}
