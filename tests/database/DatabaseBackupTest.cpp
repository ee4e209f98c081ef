#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>
#include <QThread>

#include <atomic>
#include <thread>

#include "ReportsDbFixture.h"
#include "database/DatabaseBackup.h"
#include "database/DatabaseJson.h"
#include "reports/ReportStore.h"
#include "support/ShortBusyWait.h"

namespace {

struct DatabaseBackups : ReportsDbFixture {
    void storeReports(int count, int firstNumber = 100) {
        for (int i = 0; i < count; ++i) {
            download({report(firstNumber + i, 0, i)});
            ASSERT_TRUE(StoreDownloadedReports(s()).ok);
        }
    }
    QStringList backupNames() {
        return QDir(BackupFolder(s())).entryList({"*"}, QDir::Files, QDir::Name);
    }
    QString restoreFails(const QString& backup) {
        QString error;
        EXPECT_FALSE(RestoreBackup(s(), backup, &error));
        return error;
    }
};

// The report numbers a database file holds.
QSet<int> numbersIn(const QString& path) {
    QSet<int> numbers;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "numbers");
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (db.open() && q.exec("SELECT [Number] FROM Reports")) {
            while (q.next()) {
                numbers.insert(q.value(0).toInt());
            }
        }
    }
    QSqlDatabase::removeDatabase("numbers");
    return numbers;
}

// Another program storing a report every few milliseconds over its own
// connection, which it keeps open as the program does during a download.
class Writer {
  public:
    explicit Writer(const QString& path) : thread_([this, path] { run(path); }) {}
    ~Writer() { stop(); }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // Read only after stop().
    const QList<int>& committed() const { return committed_; }
    // Waits until the writer has committed `count` reports in all.
    void waitFor(int count) {
        QDeadlineTimer deadline(20000);
        while (count_ < count && !deadline.hasExpired()) {
            QThread::msleep(1);
        }
    }

  private:
    void run(const QString& path) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "writer");
            db.setDatabaseName(path);
            db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=20000");
            db.open();
            QSqlQuery q(db);
            for (int n = 1000; !stop_; ++n) {
                if (q.exec(QString("INSERT INTO Reports ([Number]) VALUES (%1)").arg(n))) {
                    committed_.append(n);
                    ++count_;
                }
                QThread::msleep(2);
            }
        }
        QSqlDatabase::removeDatabase("writer");
    }
    std::atomic<bool> stop_{false};
    std::atomic<int> count_{0};
    QList<int> committed_;
    std::thread thread_;
};

}  // namespace

TEST_F(DatabaseBackups, ABackupIsAWholeDatabaseWithTheSameRows) {
    storeReports(3);
    const QString made = BackupDatabase(s());
    ASSERT_FALSE(made.isEmpty());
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
    const QDateTime sameSecond(QDate(2026, 1, 2), QTime(3, 4, 5));
    const QString folder = BackupFolder(s());
    QDir().mkpath(folder);
    for (int i = 0; i < 12; ++i) {
        WriteFile(BackupFileName(folder, sameSecond.addSecs(i / 2)), "x");
    }
    EXPECT_EQ(backupNames().mid(0, 2),
              QStringList({"qb70-20260102-030405.db", "qb70-20260102-030405_01.db"}));
    RotateBackups(folder);
    const QStringList kept = backupNames();
    ASSERT_EQ(kept.size(), kKeptBackups);
    EXPECT_EQ(kept.first(), "qb70-20260102-030406.db");
    EXPECT_EQ(kept.last(), "qb70-20260102-030410_01.db");
}

TEST_F(DatabaseBackups, TheDailyBackupIsMadeOncePerDay) {
    storeReports(1);
    EXPECT_TRUE(BackupDaily(s(), QDate::currentDate()));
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
    WriteFile(t->ConnectionString + "-journal", "stale journal of the old file");

    QString error;
    ASSERT_TRUE(RestoreBackup(s(), twoReports, &error)) << error.toStdString();
    EXPECT_EQ(CountReports(s()), 2);
    EXPECT_FALSE(QFileInfo::exists(t->ConnectionString + "-journal"));
    const QList<BackupInfo> list = ListBackups(s());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].reports, 5);  // the database as it was before the restore
}

TEST_F(DatabaseBackups, AFileThatIsNoReportsDatabaseIsRefusedAndNothingChanges) {
    storeReports(2);
    const QString junk = t.dir.path() + "/junk.db";
    WriteFile(junk, "not a database at all");
    QString error;
    EXPECT_FALSE(RestoreBackup(s(), junk, &error));
    EXPECT_TRUE(error.contains("junk.db"));
    EXPECT_FALSE(RestoreBackup(s(), t.dir.path() + "/missing.db", &error));
    EXPECT_EQ(CountReports(s()), 2);
    EXPECT_TRUE(backupNames().isEmpty());
}

TEST_F(DatabaseBackups, AnUpgradeOfAnOlderTableIsPrecededByABackupOfIt) {
    ASSERT_EQ(RunSqlOnFile(t->ConnectionString,
                           {"CREATE TABLE Reports ([#] INTEGER PRIMARY KEY AUTOINCREMENT, "
                            "[Number] LONG, [1-2-3] INTEGER, [Date] DATETIME, [Time] DATETIME, "
                            "[Analyzer] TEXT(10), [NO] TEXT(10))",
                            "INSERT INTO Reports ([Number], [NO]) VALUES (7, '12')"}),
              "");
    ASSERT_EQ(CountReports(s()), 1);  // opening upgrades
    const QList<BackupInfo> list = ListBackups(s());
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(RunSqlOnFile(list[0].path, {"SELECT [NO] FROM Reports"}), "")
        << "the backup keeps the old layout";
}

TEST_F(DatabaseBackups, TheJsonExportHoldsEveryColumnOfEveryTableWithItsType) {
    storeReports(2);
    sql({"INSERT INTO Boilers ([Customer No], [Last name]) VALUES (300, 'Kowalski \"Pod Lipą\"')",
         "UPDATE Reports SET [Comment]=NULL WHERE [Number]=100",
         "INSERT INTO CalibrationHistory ([Analyzer], [Time], [GasRefCO], [GasDig0], [Sensor1]) "
         "VALUES ('40001234', '2024-01-02 03:04:05', 1000, -8, '30511288')"});
    const QString path = t.dir.path() + "/all.json";
    ASSERT_EQ(ExportDatabaseJson(s(), path), "");
    QJsonParseError parse;
    const QJsonObject whole = QJsonDocument::fromJson(ReadFile(path), &parse).object();
    ASSERT_EQ(parse.error, QJsonParseError::NoError) << parse.errorString().toStdString();
    EXPECT_EQ(whole.keys(), QStringList({"Boilers", "CalibrationHistory", "Fuels", "Reports"}));

    ReportsDb connection(s());
    for (const QString& table : JsonExportTables()) {
        SCOPED_TRACE(table.toStdString());
        QSqlQuery q(connection.db());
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
    if (!full.mounted()) {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    const QString path = full.path() + "/all.json";
    WriteFile(path, "earlier");
    full.fill();
    EXPECT_NE(ExportDatabaseJson(s(), path), "");
    EXPECT_EQ(ReadFile(path), "earlier");
}

TEST_F(DatabaseBackups, WhatAnotherProgramCommitsDuringRestoresIsKeptOrBackedUp) {
    storeReports(1);
    const QString backup = BackupDatabase(s());
    Writer writer(t->ConnectionString);
    // Each restore comes between commits of the writer.
    for (int i = 1; i <= 5; ++i) {
        writer.waitFor(3 * i);
        QString error;
        EXPECT_TRUE(RestoreBackup(s(), backup, &error)) << error.toStdString();
    }
    writer.waitFor(18);
    writer.stop();

    QSet<int> kept = numbersIn(t->ConnectionString);
    for (const QString& name : backupNames()) {
        kept += numbersIn(BackupFolder(s()) + "/" + name);
    }
    ASSERT_GE(writer.committed().size(), 18);
    QList<int> lost;
    for (int n : writer.committed()) {
        if (!kept.contains(n)) {
            lost.append(n);
        }
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " committed reports lost, the first "
                                << lost.value(0);
    EXPECT_EQ(RunSqlOnFile(t->ConnectionString, {"PRAGMA integrity_check"}), "");
}

TEST_F(DatabaseBackups, ARestoreWaitsForAnotherWriterAndThenRefusesKeepingItsWork) {
    const ShortBusyWait shortWait;
    storeReports(1);
    const QString backup = BackupDatabase(s());
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "holder");
        other.setDatabaseName(t->ConnectionString);
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("BEGIN IMMEDIATE"));
        ASSERT_TRUE(q.exec("INSERT INTO Reports ([Number]) VALUES (999)"));
        EXPECT_EQ(restoreFails(backup),
                  t->ConnectionString + ": the database is locked by another program");
        EXPECT_TRUE(q.exec("COMMIT"));
    }
    QSqlDatabase::removeDatabase("holder");
    EXPECT_EQ(numbersIn(t->ConnectionString), QSet<int>({100, 999}));
    EXPECT_EQ(backupNames().size(), 1);
}

TEST_F(DatabaseBackups, RestoringTheOldestOfTenBackupsKeepsItThroughTheRotation) {
    storeReports(1);
    const QString folder = BackupFolder(s());
    const QDateTime old(QDate(2025, 1, 2), QTime(3, 4, 5));
    const QString oldest = BackupFileName(folder, old);
    ASSERT_TRUE(QFile::rename(BackupDatabase(s()), oldest));
    storeReports(2, 200);
    const QString later = BackupDatabase(s());
    for (int i = 1; i < kKeptBackups; ++i) {
        ASSERT_TRUE(QFile::copy(later, BackupFileName(folder, old.addSecs(i))));
    }
    ASSERT_TRUE(QFile::remove(later));
    ASSERT_EQ(backupNames().size(), kKeptBackups);

    QString error;
    ASSERT_TRUE(RestoreBackup(s(), oldest, &error)) << error.toStdString();
    EXPECT_EQ(CountReports(s()), 1);
    EXPECT_TRUE(QFileInfo::exists(oldest));
    EXPECT_EQ(backupNames().size(), kKeptBackups);
    EXPECT_EQ(ListBackups(s()).first().reports, 3);  // the state before the restore
}

TEST_F(DatabaseBackups, OnlyTheProgramsOwnTablesColumnsAndIndexesAreRestored) {
    storeReports(2);
    const QString good = BackupDatabase(s());
    const struct {
        const char* what;
        QStringList statements;
    } cases[] = {
        {"a trigger",
         {"CREATE TRIGGER [Empty] AFTER INSERT ON Reports BEGIN DELETE FROM Reports; "
          "DELETE FROM Boilers; END"}},
        {"a view for Reports", {"DROP TABLE Reports", "CREATE VIEW Reports AS SELECT 1 AS [#]"}},
        {"a table of its own", {"CREATE TABLE Extra (x)"}},
        {"a column of its own", {"ALTER TABLE Boilers ADD COLUMN [Extra] TEXT"}},
        {"an index of its own", {"CREATE INDEX [Extra] ON Reports ([Comment])"}},
        {"a computed column",
         {"ALTER TABLE Reports DROP COLUMN [Comment]",
          "ALTER TABLE Reports ADD COLUMN [Comment] TEXT AS ('x')"}},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString planted = t.dir.path() + QString("/planted-%1.db").arg(i++);
        ASSERT_TRUE(QFile::copy(good, planted));
        ASSERT_EQ(RunSqlOnFile(planted, c.statements), "");
        EXPECT_EQ(restoreFails(planted),
                  planted +
                      ": the file holds tables, views or triggers that are not the "
                      "program's own");
        EXPECT_EQ(CountReports(s()), 2);
        EXPECT_EQ(backupNames().size(), 1);
    }
    // An older layout of the program's own is still restored, and brought up to date.
    ASSERT_EQ(RunSqlOnFile(good, {"ALTER TABLE Reports RENAME COLUMN [V_NO] TO [NO]",
                                  "ALTER TABLE Reports DROP COLUMN [TD]"}),
              "");
    QString error;
    EXPECT_TRUE(RestoreBackup(s(), good, &error)) << error.toStdString();
    EXPECT_EQ(CountReports(s()), 2);
}

TEST_F(DatabaseBackups, AnUnreadableDatabaseIsReplacedAndKeptBesideIt) {
    storeReports(2);
    const QString backup = BackupDatabase(s());
    const QByteArray damaged(4096, 'x');
    WriteFile(t->ConnectionString, damaged);
    QString error;
    ASSERT_TRUE(RestoreBackup(s(), backup, &error)) << error.toStdString();
    EXPECT_EQ(CountReports(s()), 2);
    const QStringList aside = QDir(t->DataFolder).entryList({"qb70.db.unreadable-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(ReadFile(t->DataFolder + "/" + aside[0]), damaged);
}
