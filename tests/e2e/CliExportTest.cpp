#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "TestSupport.h"
#include "e2e/CliHarness.h"
#include "reports/ReportsDatabase.h"

namespace {

// Rows that reach every turn of the export: trimming (also of non-ASCII
// blanks), "---" for empty values, quotes, line breaks inside a value, numbers
// of every storage class, blobs, bad UTF-8, dates and times the locale shows
// and ones it cannot read, and a column the catalogue does not know.
const char* const kEdgeRows[] = {
    "ALTER TABLE Reports ADD COLUMN [Extra] TEXT",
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
        ReportsDb connection(dataDir.path() + "/qb70.db");
        ASSERT_TRUE(connection.isOpen()) << connection.error().toStdString();
        QSqlQuery q(connection.db());
        for (const char* statement : kEdgeRows) {
            ASSERT_TRUE(q.exec(QString::fromUtf8(statement)))
                << statement << ": " << q.lastError().text().toStdString();
        }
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
