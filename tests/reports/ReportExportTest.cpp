/*
 * Tests ExportReports, which writes the stored reports to a quoted, semicolon-separated file with
 * CRLF line ends, and DefaultExportFileName. The fixture supplies a reports database, caption
 * texts and a UI that records messages and progress. Each test stores reports, exports them, then
 * checks the lines of the file, the failure kind returned through the optional pointer and the one
 * message shown. Any failure on the file leaves what was at the path in place.
 */
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "database/ReportsDbFixture.h"
#include "reports/ReportExport.h"
#include "reports/ReportStore.h"

namespace {

// These are the caption and message texts the export looks up by key. The data folder must exist
// before any export file can be written into it.
struct ReportExport : ReportsDbFixture {
    void SetUp() override {
        ReportsDbFixture::SetUp();
        t->Texts.set("TxtRap_032", "Report No");
        t->Texts.set("TxtRap_039", "Exported to:");
        t->Texts.set("TxtRap_041", "Export");
        t->Texts.set("TxtFile_001", "Not a regular file:");
        t->Texts.set("TxtFile_002", "Hard-linked:");
        QDir().mkpath(t->DataFolder);
    }
    // Every line must end in CRLF with no bare LF. Splitting leaves an empty element after the
    // final CRLF, and that element is dropped here.
    QStringList exportedLines(const QString& path) {
        const QString text = QString::fromLocal8Bit(ReadFile(path));
        EXPECT_TRUE(text.endsWith("\r\n"));
        EXPECT_EQ(text.count("\r\n"), text.count('\n'));
        QStringList lines = text.split("\r\n");
        lines.removeLast();
        return lines;
    }
};

}  // namespace

TEST_F(ReportExport, HeaderLinesValuesAndQuotesInsideValues) {
    download({report(1, 0), report(2, 1)});
    // Two downloaded reports store as three rows, because the series member also gets an average
    // row.
    ASSERT_EQ(StoreDownloadedReports(s()).stored, 3);
    const QString comment = "He said \"stop\"; then left";
    // The comment is stored without its outer spaces.
    ASSERT_TRUE(UpdateReportComment(s(), 1, "  " + comment + "  "));
    const QString path = t->DataFolder + "/out.csv";
    ASSERT_EQ(ExportReports(s(), path), path);

    const QStringList lines = exportedLines(path);
    ASSERT_EQ(lines.size(), 2 + 3);
    EXPECT_TRUE(lines[0].startsWith("\"RecordNo\";\"Report No\";")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("\" \";\"[---]\";")) << lines[1].toStdString();
    EXPECT_TRUE(lines[0].contains("\"LastPressLo\";\"LastPressHi\";\"LastPressCor\";"));
    // Captions and units come from the catalogue only up to LastPressLo.
    EXPECT_TRUE(lines[1].contains("\"[°C]\";\"[Pa]\";\"[m/s]\";"));
    EXPECT_TRUE(
        lines[1].endsWith("\"[Pa]\";\" \";\" \";\" \";\" \";\" \";\" \";\" \";\" \";\" \";"
                          "\" \";\" \";\" \";"))
        << lines[1].toStdString();
    // There are 73 quote-semicolon pairs, one per column, because every value, the last included,
    // is closed by a semicolon.
    EXPECT_EQ(lines[0].count("\";"), 73);
    EXPECT_TRUE(lines[2].startsWith("\"1\";\"1\";\"0\";"));
    // A quote inside a value is doubled, and a semicolon inside the quotes stays part of the
    // value.
    EXPECT_TRUE(lines[2].contains("\"He said \"\"stop\"\"; then left\";"));
    EXPECT_TRUE(lines[3].contains("\"---\";\"0\";\"0\";"));  // no comment, fuel and time
    // The third row is the average: record 3, report 2, with series code 4.
    EXPECT_TRUE(lines[4].startsWith("\"3\";\"2\";\"4\";"));

    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "Exported to:\r\n" + path);
    EXPECT_EQ(t.ui.messages[0].title, "Export");
    EXPECT_EQ(t.ui.lastProgressMaximum, 0);  // the progress bar is hidden again
}

TEST_F(ReportExport, DefaultNameAndFailures) {
    EXPECT_EQ(DefaultExportFileName(s(), QDate(2023, 6, 12)),
              t->DataFolder + "/database_export_2023.06.12.csv");
    // With no path given, the export uses today's default name. An empty database still yields the
    // caption and unit lines.
    const QString today = DefaultExportFileName(s(), QDate::currentDate());
    EXPECT_EQ(ExportReports(s()), today);
    EXPECT_EQ(exportedLines(today).size(), 2);

    ExportFailure failure = ExportFailure::None;
    EXPECT_EQ(ExportReports(s(), t->DataFolder + "/missing/out.csv", &failure), QString());
    EXPECT_EQ(failure, ExportFailure::File);
    EXPECT_EQ(t.ui.messages.last().text, "The export file could not be written: " + t->DataFolder +
                                             "/missing/out.csv: No such file or directory");

    // The connection path runs through a regular file, so the database cannot be opened. That is
    // reported as a database failure, not a file failure.
    t->ConnectionString = t->DataFolder + "/missing/qb70.db/x";
    WriteFile(t->DataFolder + "/missing/qb70.db", "not a folder");
    EXPECT_EQ(ExportReports(s(), {}, &failure), QString());
    EXPECT_EQ(failure, ExportFailure::Database);
    EXPECT_TRUE(t.ui.messages.last().text.startsWith(
        "No connection to the database: " + t->ConnectionString + ": "));
}

// Every failure on the file keeps the earlier file, tells the user which file
// and why, and is a failure of the file for the caller.
TEST_F(ReportExport, AFullDiskKeepsTheEarlierFileAndSaysWhy) {
    FullFileSystem disk;
    if (!disk.mounted()) {
        GTEST_SKIP() << "mounting a file system needs root";
    }
    download({report(1, 0)});
    ASSERT_EQ(StoreDownloadedReports(s()).stored, 1);
    const QString path = disk.path() + "/out.csv";
    WriteFile(path, "earlier");
    // The disk is filled only after the earlier file exists, so only the new write runs out of
    // space.
    disk.fill();

    ExportFailure failure = ExportFailure::None;
    EXPECT_EQ(ExportReports(s(), path, &failure), QString());
    EXPECT_EQ(failure, ExportFailure::File);
    EXPECT_EQ(ReadFile(path), "earlier");
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text,
              "The export file could not be written: " + path + ": No space left on device");
    EXPECT_EQ(t.ui.lastProgressMaximum, 0);
}

TEST_F(ReportExport, RefusesToReplaceAPipeOrAHardLinkedFile) {
    const QString path = t->DataFolder + "/out.csv";
    const QString other = t->DataFolder + "/other.csv";
    const struct {
        const char* what;
        std::function<bool()> make;
        const char* text;
    } cases[] = {
        {"a named pipe", [&] { return ::mkfifo(QFile::encodeName(path), 0644) == 0; },
         "Not a regular file:"},
        {"a hard-linked file",
         [&] {
             WriteFile(other, "earlier");
             return ::link(QFile::encodeName(other), QFile::encodeName(path)) == 0;
         },
         "Hard-linked:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        ASSERT_TRUE(c.make());
        // Comparing the inode and mode before and after the export shows that the pipe or link at
        // the path was left in place, not replaced.
        struct stat before {};
        ::lstat(QFile::encodeName(path), &before);
        t.ui.messages.clear();

        ExportFailure failure = ExportFailure::None;
        EXPECT_EQ(ExportReports(s(), path, &failure), QString());
        EXPECT_EQ(failure, ExportFailure::File);
        struct stat after {};
        ::lstat(QFile::encodeName(path), &after);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        ASSERT_EQ(t.ui.messages.size(), 1);
        EXPECT_EQ(t.ui.messages[0].text, QString(c.text) + ' ' + path);
        EXPECT_EQ(t.ui.messages[0].title, "Export");
    }
}
