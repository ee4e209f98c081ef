/*
 * Checks the backups of the reports database: making, naming, rotating and daily backups, and
 * restoring a backup, which keeps the database it replaces. It also checks that a file which is no
 * reports database is refused, that upgrading an older table is preceded by a backup, and that the
 * JSON export holds every column of each table it exports. The fixture stores reports one download
 * at a time and lists the backup folder by name.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlRecord>

#include "ReportsDbFixture.h"
#include "reports/DatabaseBackup.h"
#include "reports/DatabaseJson.h"
#include "reports/ReportStore.h"

namespace {

struct DatabaseBackups : ReportsDbFixture {
    void storeReports(int count, int firstNumber = 100) {
        for (int i = 0; i < count; ++i) {
            // Each call downloads a single report with the next number and stores it before the
            // next download.
            download({report(firstNumber + i, 0, i)});
            ASSERT_TRUE(StoreDownloadedReports(s()).ok);
        }
    }
    QStringList backupNames() {
        // Sorted by name, so the list runs from the oldest backup to the newest.
        return QDir(BackupFolder(s())).entryList({"*"}, QDir::Files, QDir::Name);
    }
};

}  // namespace

TEST_F(DatabaseBackups, ABackupIsAWholeDatabaseWithTheSameRows) {
    storeReports(3);
    const QString made = BackupDatabase(s());
    ASSERT_FALSE(made.isEmpty());
    // A backup is named after the moment it was made: qb70-YYYYMMDD-HHMMSS.db.
    EXPECT_TRUE(
        QFileInfo(made).fileName().contains(QRegularExpression(R"(^qb70-\d{8}-\d{6}\.db$)")))
        << made.toStdString();
    EXPECT_EQ(CountReportsInFile(made), 3);
    const QList<BackupInfo> list = ListBackups(s());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].reports, 3);
    EXPECT_EQ(list[0].made.date(), QDate::currentDate());
}

TEST_F(DatabaseBackups, NamesNeverCollideAndRotationKeepsTheNewestTen) {
    storeReports(1);
    // i / 2 puts two files into each second from 03:04:05 to 03:04:10.
    const QDateTime sameSecond(QDate(2026, 1, 2), QTime(3, 4, 5));
    const QString folder = BackupFolder(s());
    // WriteFile needs the folder to exist.
    QDir().mkpath(folder);
    for (int i = 0; i < 12; ++i) {
        WriteFile(BackupFileName(folder, sameSecond.addSecs(i / 2)), "x");
    }
    EXPECT_EQ(backupNames().mid(0, 2),
              QStringList({"qb70-20260102-030405.db", "qb70-20260102-030405_01.db"}));
    // Of the twelve files, the ten newest are kept, and the two from 03:04:05 go.
    RotateBackups(folder);
    const QStringList kept = backupNames();
    ASSERT_EQ(kept.size(), kKeptBackups);
    EXPECT_EQ(kept.first(), "qb70-20260102-030406.db");
    EXPECT_EQ(kept.last(), "qb70-20260102-030410_01.db");
}

TEST_F(DatabaseBackups, TheDailyBackupIsMadeOncePerDay) {
    storeReports(1);
    EXPECT_TRUE(BackupDaily(s(), QDate::currentDate()));
    // A second call on the same day succeeds without making another file.
    EXPECT_TRUE(BackupDaily(s(), QDate::currentDate()));
    EXPECT_EQ(backupNames().size(), 1);
    EXPECT_TRUE(BackupDaily(s(), QDate::currentDate().addDays(1)));
    EXPECT_EQ(backupNames().size(), 2);
}

TEST_F(DatabaseBackups, RestoreReplacesTheDatabaseAndKeepsTheOldOne) {
    storeReports(2);
    const QString twoReports = BackupDatabase(s());
    storeReports(3, 200);
    ASSERT_EQ(CountReports(s()), 5);
    // A journal left next to the database file could be rolled back into the restored file by
    // SQLite, so the restore has to remove it.
    WriteFile(t->ConnectionString + "-journal", "stale journal of the old file");

    QString error;
    ASSERT_TRUE(RestoreBackup(s(), twoReports, &error)) << error.toStdString();
    EXPECT_EQ(CountReports(s()), 2);
    EXPECT_FALSE(QFileInfo::exists(t->ConnectionString + "-journal"));
    const QList<BackupInfo> list = ListBackups(s());
    ASSERT_EQ(list.size(), 2);
    // The first entry of the list is the backup of the five-report database taken just before the
    // restore.
    EXPECT_EQ(list[0].reports, 5);  // the database as it was before the restore
}

TEST_F(DatabaseBackups, AFileThatIsNoReportsDatabaseIsRefusedAndNothingChanges) {
    storeReports(2);
    const QString junk = t.dir.path() + "/junk.db";
    WriteFile(junk, "not a database at all");
    QString error;
    EXPECT_FALSE(RestoreBackup(s(), junk, &error));
    // The error names the refused file.
    EXPECT_TRUE(error.contains("junk.db"));
    EXPECT_FALSE(RestoreBackup(s(), t.dir.path() + "/missing.db", &error));
    EXPECT_EQ(CountReports(s()), 2);
    // A refused restore backs nothing up.
    EXPECT_TRUE(backupNames().isEmpty());
}

TEST_F(DatabaseBackups, AnUpgradeOfAnOlderTableIsPrecededByABackupOfIt) {
    // Creates a Reports table in an older layout, with a [NO] column, and gives it one row;
    // RunSqlOnFile returns an empty text on success.
    ASSERT_EQ(RunSqlOnFile(t->ConnectionString,
                           {"CREATE TABLE Reports ([#] INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "[Number] LONG, [1-2-3] INTEGER, [Date] DATETIME, [Time] DATETIME, "
                            "[Analyzer] TEXT(10), [NO] TEXT(10))",
                            "INSERT INTO Reports ([Number], [NO]) VALUES (7, '12')"}),
              "");
    // Opening the database for the count upgrades the table and makes a backup first.
    ASSERT_EQ(CountReports(s()), 1);  // opening upgrades
    const QList<BackupInfo> list = ListBackups(s());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(RunSqlOnFile(list[0].path, {"SELECT [NO] FROM Reports"}), "")
        << "the backup keeps the old layout";
}

TEST_F(DatabaseBackups, TheJsonExportHoldsEveryColumnOfEveryTableWithItsType) {
    storeReports(2);
    // Quotes and non-ASCII letters check the escaping in the export, and the NULL comment checks
    // that a null comes out as JSON null.
    sql({"INSERT INTO Boilers ([Customer No], [Last name]) VALUES (300, 'Kowalski \"Pod Lipą\"')",
         "UPDATE Reports SET [Comment]=NULL WHERE [Number]=100"});
    const QString path = t.dir.path() + "/all.json";
    ASSERT_EQ(ExportDatabaseJson(s(), path), "");
    QJsonParseError parse;
    const QJsonObject whole = QJsonDocument::fromJson(ReadFile(path), &parse).object();
    ASSERT_EQ(parse.error, QJsonParseError::NoError) << parse.errorString().toStdString();
    // The keys of a QJsonObject come out sorted, so this is the set of exported tables.
    EXPECT_EQ(whole.keys(), QStringList({"Boilers", "Fuels", "Reports"}));

    ReportsDb connection(s());
    for (const QString& table : JsonExportTables()) {
        SCOPED_TRACE(table.toStdString());
        QSqlQuery q(connection.db());
        // Rows are compared in rowid order, so the export is expected to write them in that order.
        ASSERT_TRUE(q.exec("SELECT * FROM [" + table + "] ORDER BY rowid"));
        const QJsonArray rows = whole[table].toArray();
        int row = 0;
        for (; q.next(); ++row) {
            const QJsonObject object = rows.at(row).toObject();
            ASSERT_EQ(object.size(), q.record().count());
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant stored = q.value(i);
                const QJsonValue exported = object[q.record().fieldName(i)];
                EXPECT_EQ(stored.isNull(), exported.isNull())
                    << q.record().fieldName(i).toStdString();
                if (!stored.isNull()) {
                    EXPECT_EQ(exported.toVariant().toString(), stored.toString())
                        << q.record().fieldName(i).toStdString();
                    // Values that are not stored as text have to be exported as JSON numbers.
                    EXPECT_EQ(exported.isDouble(), stored.typeId() != QMetaType::QString);
                }
            }
        }
        EXPECT_EQ(rows.size(), row);
    }
}

TEST_F(DatabaseBackups, AFailedJsonExportKeepsTheEarlierFile) {
    storeReports(1);
    FullFileSystem full;
    // The test needs a small file system that can be filled, and is skipped where none can be
    // mounted.
    if (!full.mounted()) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    const QString path = full.path() + "/all.json";
    WriteFile(path, "earlier");
    full.fill();
    EXPECT_NE(ExportDatabaseJson(s(), path), "");
    // The failed export leaves the file as it was before.
    EXPECT_EQ(ReadFile(path), "earlier");
}
