/*
 * Checks how the reports database handles files it cannot use as they are. An older table layout
 * is upgraded before a download is stored. A view standing in for the table, a damaged or locked
 * file and a read-only folder each stop the store with one message that names the file and the
 * cause. DatabaseFaultText is tested on its own by SQLite result code and for the shipped
 * translations. The schema's columns are compared with the column catalogue, and the browser's row
 * counts are checked in each listing mode. The helpers open their own named connections beside the
 * program's and remove them once done, so the next case can add the same name again.
 */
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>

#include <functional>
#include <optional>

#include "ReportsDbFixture.h"
#include "database/DatabaseFault.h"
#include "database/ReportsSchema.h"
#include "reports/ReportBrowserModel.h"
#include "reports/ReportColumns.h"
#include "reports/ReportStore.h"
#include "support/ShortBusyWait.h"

namespace {

// Loads the "gb" texts so that messages can be compared word for word.
struct ReportsDbOpen : ReportsDbFixture {
    void SetUp() override {
        ReportsDbFixture::SetUp();
        LoadShippedLanguage(s(), "gb");
        // The separator is set again after loading the language, so stored values read back with a
        // point, as in "43.0".
        t->Lang.strSepDecimental = ".";
    }
    // A download whose values land in the columns older files lack.
    void downloadOne() {
        // The values are scaled integers: the upgrade test reads V_NO 430 back as "43.0", V_RH 455
        // as "45.5" and TD 475 as "47.5", and TestReport's O2 of 425 as "4.25".
        ReportRecord r = report(1, 0);
        r.V_NO = 430;
        r.V_RH = 455;
        r.TD = 475;
        r.SensorNameIII = "SO2";
        r.SensorNameXXX = "H2S";
        download({r});
    }
    // Gives an empty string when no message was shown, so a failing expectation can still print it
    // without reading past an empty list.
    QString lastMessage() const {
        return t.ui.messages.isEmpty() ? QString() : t.ui.messages.last().text;
    }
};

// Another program's connection holding the whole file in a write transaction.
class ExclusiveHolder {
  public:
    // BEGIN EXCLUSIVE takes SQLite's exclusive lock at once, so the program's own connection finds
    // the file busy for as long as this object lives. The connection name is fixed, so the
    // previous holder must be reset before another one is made.
    explicit ExclusiveHolder(const QString& path) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "holder");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        EXPECT_TRUE(QSqlQuery(db).exec("BEGIN EXCLUSIVE"));
    }
    ~ExclusiveHolder() {
        {
            QSqlDatabase db = QSqlDatabase::database("holder");
            QSqlQuery(db).exec("ROLLBACK");
            db.close();
        }
        QSqlDatabase::removeDatabase("holder");
    }
};

const QString kNoDatabase = "No connection to the database: ";

// The first value of a query run straight on the file.
QString rawValue(const QString& path, const QString& sql) {
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
        db.setDatabaseName(path);
        // When the file does not open, the query is bound to an invalid connection, so exec fails
        // and an empty string is returned rather than the test stopping.
        QSqlQuery q(db.open() ? db : QSqlDatabase());
        if (q.exec(sql) && q.next()) {
            value = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase("peek");
    return value;
}

}  // namespace

TEST_F(ReportsDbOpen, AnOlderLayoutIsUpgradedBeforeTheDownloadIsStored) {
    const QString identity =
        "[#] INTEGER PRIMARY KEY AUTOINCREMENT, [Number] LONG, [1-2-3] INTEGER, "
        "[Date] DATETIME, [Time] DATETIME, [Analyzer] TEXT(10)";
    // With an empty statements list, the file is built from the current schema and the listed
    // columns are then dropped; otherwise the statements alone create the old table.
    const struct {
        const char* layout;
        QStringList statements;  // on a file made from the current schema when empty
        QStringList dropped;
    } cases[] = {
        {"old names",
         {"CREATE TABLE Reports (" + identity + ", [NO] TEXT(10), [%RH] TEXT(10))"},
         {}},
        {"no sensor names", {}, {"SensorNameIII", "SensorNameXXX"}},
        {"no dew point", {}, {"TD"}},
        {"few columns", {"CREATE TABLE Reports (" + identity + ")"}, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // Each case gets its own file (old0.db, old1.db, …), so an upgrade done in one case cannot
        // hide a failure in the next.
        t->ConnectionString = t->DataFolder + QString("/old%1.db").arg(n++);
        QStringList statements = c.statements;
        if (statements.isEmpty()) {
            ASSERT_EQ(CreateReportsDatabase(t->ConnectionString), "");
            for (const QString& column : c.dropped) {
                statements.append("ALTER TABLE Reports DROP COLUMN [" + column + "]");
            }
        }
        ASSERT_EQ(RunSqlOnFile(t->ConnectionString, statements), "");
        // Clears the message list so that the count of upgrade notices below covers this case
        // only.
        t.ui.clear();
        downloadOne();
        const StoreResult stored = StoreDownloadedReports(s());
        EXPECT_TRUE(stored.ok) << lastMessage().toStdString();
        EXPECT_EQ(stored.stored, 1);
        const ReportRows rows = SelectAllReports(s());
        ASSERT_EQ(rows.rows.size(), 1);
        QStringList values;
        for (const char* name : {"V_NO", "V_RH", "TD", "SensorNameIII", "SensorNameXXX", "O2"}) {
            values.append(rows.value(0, name).toString());
        }
        EXPECT_EQ(values.join('|'), "43.0|45.5|47.5|SO2|H2S|4.25");
        // Whatever the starting layout, the upgraded table ends with exactly the catalogue's
        // column count.
        EXPECT_EQ(rows.columns.size(), kReportColumnCount);
        // Exactly one message with the upgrade text is expected per store, not one at open and
        // another at insert.
        int upgrades = 0;
        for (const auto& message : t.ui.messages) {
            upgrades += message.text == t->Texts["TxtMsg_069"] ? 1 : 0;
        }
        EXPECT_EQ(upgrades, 1);
    }
}

// Reports is a view over Kept, so its layout cannot be altered and the upgrade fails.
TEST_F(ReportsDbOpen, ATableThatCannotBeUpgradedStoresNothingAndNamesTheFile) {
    ASSERT_EQ(RunSqlOnFile(t->ConnectionString,
                           {"CREATE TABLE Kept ([#] INTEGER PRIMARY KEY, [Number] LONG, [NO] TEXT)",
                            "INSERT INTO Kept ([Number]) VALUES (7)",
                            "CREATE VIEW Reports AS SELECT * FROM Kept"}),
              "");
    downloadOne();
    EXPECT_FALSE(StoreDownloadedReports(s()).ok);
    ASSERT_FALSE(t.ui.messages.isEmpty());
    EXPECT_EQ(t.ui.messages.last().icon, MessageIcon::Critical);
    // The raw query after this must read "1 3", meaning Kept still has its one row and three
    // columns, so the failed attempt left no added column or row.
    EXPECT_TRUE(lastMessage().startsWith(
        kNoDatabase + t->ConnectionString +
        ": the reports table has an older layout that could not be updated ("))
        << lastMessage().toStdString();
    // Nothing of the attempt stays behind.
    EXPECT_EQ(rawValue(t->ConnectionString,
                       "SELECT (SELECT COUNT(*) FROM Kept) || ' ' || "
                       "(SELECT COUNT(*) FROM pragma_table_info('Kept'))"),
              "1 3");
    // Reading also refuses the table that could not be upgraded.
    EXPECT_FALSE(SelectAllReports(s()).ok);
}

TEST_F(ReportsDbOpen, AFileThatCannotBeReadNamesItselfAndWhy) {
    const ShortBusyWait shortWait;
    // Declared outside the loop so the locking lambda can fill it and the lock stays held while
    // the store runs.
    std::optional<ExclusiveHolder> holder;
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* reason;
    } cases[] = {
        {"corrupt",
         [](const QString& path) {
             QByteArray noise(4096, '\0');
             // The fixed seed gives the same 4096 bytes on every run, so a failure can be
             // repeated.
             QRandomGenerator rng(7);
             for (char& byte : noise) {
                 byte = static_cast<char>(rng.bounded(256));
             }
             WriteFile(path, noise);
         },
         "the file is damaged or is not a database"},
        {"locked",
         [&holder](const QString& path) {
             ASSERT_EQ(CreateReportsDatabase(path), "");
             holder.emplace(path);
         },
         "the database is locked by another program"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t->ConnectionString = t->DataFolder + QString("/bad%1.db").arg(n++);
        c.make(t->ConnectionString);
        // A refused store must leave the file byte for byte as it was.
        const QByteArray before = ReadFile(t->ConnectionString);
        t.ui.clear();
        downloadOne();
        EXPECT_FALSE(StoreDownloadedReports(s()).ok);
        ASSERT_EQ(t.ui.messages.size(), 1);
        EXPECT_EQ(lastMessage(), kNoDatabase + t->ConnectionString + ": " + c.reason);
        EXPECT_EQ(ReadFile(t->ConnectionString), before);
        // Releases the lock before the next case; on the corrupt case the optional is empty and
        // the reset does nothing.
        holder.reset();
    }
}

TEST_F(ReportsDbOpen, AReadOnlyFileTellsWhyTheDownloadWasNotStored) {
    ASSERT_EQ(CreateReportsDatabase(t->ConnectionString), "");
    ReadOnlyFolder readOnly(QFileInfo(t->ConnectionString).absolutePath());
    // The test is skipped where the folder cannot be made read-only, rather than failing.
    if (!readOnly.ok()) {
        GTEST_SKIP() << "a read-only folder cannot be made here";
    }
    downloadOne();
    EXPECT_FALSE(StoreDownloadedReports(s()).ok);
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(lastMessage(),
              t->Texts["TxtRap_045"] + "\n" + t->ConnectionString + ": the file is read-only");
    // The file is still readable afterwards and holds no report.
    EXPECT_EQ(CountReports(s()), 0);
}

// Each SQLite result code maps to a short reason after the file name. Code 1 has no reason of its
// own, so the driver's text is used with its surrounding spaces trimmed. With the upgrade flag
// set, the reason is wrapped in the older-layout sentence.
TEST(DatabaseFaultText, SQLiteCodesGiveAShortReasonAfterTheFile) {
    TestSession t;
    LoadShippedLanguage(*t, "gb");
    const struct {
        int code;
        bool upgrade;
        const char* text;
    } cases[] = {
        {26, false, "f.db: the file is damaged or is not a database"},
        {11, false, "f.db: the file is damaged or is not a database"},
        {5, false, "f.db: the database is locked by another program"},
        {8, false, "f.db: the file is read-only"},
        {1032, false, "f.db: the file is read-only"},  // an extended read-only code
        {13, false, "f.db: the disk is full"},
        {14, false, "f.db: the file cannot be opened or created"},
        {1, false, "f.db: no such table: Reports"},
        {8, true,
         "f.db: the reports table has an older layout that could not be updated (the file is "
         "read-only)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DatabaseFaultText(*t, {"f.db", c.code, " no such table: Reports ", c.upgrade}),
                  c.text)
            << c.code;
    }
    // Every text key the fault messages use must be present and non-empty in the Polish and German
    // files.
    for (const char* language : {"pl", "de"}) {
        LoadShippedLanguage(*t, language);
        for (const char* key : {"TxtBaza_001", "TxtBaza_002", "TxtBaza_003", "TxtBaza_004",
                                "TxtBaza_005", "TxtBaza_006", "TxtRapTyp_001"}) {
            EXPECT_FALSE(t->Texts.value(key).isEmpty()) << language << " " << key;
        }
    }
}

// The upgrade brings a file up to the schema, the rest of the program reads
// the catalogue: both must name the same columns in the same order.
TEST(ReportsSchemaColumns, AreTheCatalogueColumnsWithTheirTypes) {
    const QList<ReportColumnDef> catalogue = BuildReportColumns();
    const QList<SchemaColumn>& schema = ReportsSchemaColumns();
    // The sizes are asserted first, so the index is valid in both lists inside the loop.
    ASSERT_EQ(schema.size(), catalogue.size());
    for (int i = 0; i < schema.size(); ++i) {
        EXPECT_EQ(schema[i].name, catalogue[i].Name) << i;
        // The key is declared by the schema as SQLite's own row key.
        const QString type = i == 0 ? QStringLiteral("INTEGER") : catalogue[i].SqlType;
        EXPECT_EQ(schema[i].sqlType, type) << catalogue[i].Name.toStdString();
    }
}

// The counts come from kListedCounts: 2, 5, 4 and 7 rows for the four combinations of partial and
// incomplete.
TEST_F(ReportsDbFixture, TheBrowserCountsTheRowsItListsInEveryMode) {
    ASSERT_TRUE(StoreSeriesForListing(s()));
    for (const ListedCount& c : kListedCounts) {
        EXPECT_EQ(CountListedReports(s(), {c.partial, c.incomplete, Verdict::NotApplicable}),
                  c.listed)
            << c.partial << c.incomplete;
    }
}
