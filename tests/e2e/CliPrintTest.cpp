/*
 * Checks the CLI's printing. "print-report" renders a stored report series to PDF, checked as text
 * through poppler's pdftotext and pdfinfo. "print-customer" sends a customer card to a simulated
 * instrument's printer, whose received bytes land in a file. Each test starts from a fresh
 * database made from the template plus the statements of kPrintedRows. PDF tests pass an empty
 * port because they need no instrument.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "TestSupport.h"
#include "database/ReportsDatabase.h"
#include "e2e/CliHarness.h"

namespace {

// A triple series (partial results 1-3 and the average) of customer 5 with
// fuel 3, a single report of another number, the customer and the fuel.
const char* const kPrintedRows[] = {
    "INSERT INTO Reports ([#], [Number], [1-2-3], [Date], [Time], [Device], [Analyzer], "
    "[Operator], [Customer], [Comment], [Fuel No], [Avr Time], [O2ref], [O2], [SensorNameXXX], "
    "[XXXm]) VALUES "
    "(11, 17, 1, '2024-03-14', '10:00', 'QB70 plus', 'E2E00001', 'SERVICE', 5, '', 3, 10, '3', "
    "'4.11', 'SO2', '101'),"
    "(12, 17, 2, '2024-03-14', '10:02', 'QB70 plus', 'E2E00001', 'SERVICE', 5, 'Burner cleaned', "
    "3, 10, '3', '4.22', 'SO2', '255'),"
    "(13, 17, 3, '2024-03-14', '10:04', 'QB70 plus', 'E2E00001', 'SERVICE', 5, '', 3, 10, '3', "
    "'4.33', 'SO2', '103'),"
    "(14, 17, 4, '2024-03-14', '10:04', 'QB70 plus', 'E2E00001', 'SERVICE', 5, "
    "'', 3, 10, '3', '4.26', 'SO2', '102')",
    "INSERT INTO Boilers ([Customer No], [Organization], [First name], [Last name], [City], "
    "[Boiler type]) VALUES (5, 'Heat Works', 'Anna', 'Novak', 'Brno', 'Condensing 24')",
    // The template ships a fuel 3: the test's own stands in its place.
    "DELETE FROM Fuels WHERE [Fuel No]=3",
    "INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV]) VALUES (3, 'Natural gas', 11.7, 35.9)",
};

struct CliPrint : ::testing::Test {
    QTemporaryDir dataDir;

    void SetUp() override {
        const QString path = dataDir.path() + "/qb70.db";
        // Both database helpers return an empty string on success.
        ASSERT_EQ(CreateReportsDatabase(path), "");
        QStringList statements;
        for (const char* statement : kPrintedRows) {
            statements.append(QString::fromUtf8(statement));
        }
        ASSERT_EQ(RunSqlOnFile(path, statements), "");
    }
    // The page's text, laid out as on the page.
    static QString pdfText(const QString& path) {
        QProcess process;
        // "-layout" keeps table columns on one line so rows can be matched by regular expression;
        // "-" sends the text to standard output.
        process.start("pdftotext", {"-layout", path, "-"});
        // A timeout or a nonzero exit yields an empty string, which the caller reports as
        // pdftotext missing.
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // What the instrument's printer received for customer 5's card.
    QByteArray printCustomerCard() {
        const QString printed = dataDir.path() + "/printed.bin";
        // A separate simulator started with --printer writes what its printer receives to
        // printed.bin. It is stopped before that file is read.
        SimulatorProcess sim;
        EXPECT_TRUE(sim.start({"--printer", printed}));
        const CliRun run = RunCli(sim.pty(), dataDir.path(), {"print-customer", "5"});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        sim.stop();
        return ReadFile(printed);
    }
};

}  // namespace

TEST_F(CliPrint, ReportPdfShowsHeaderSectionsAndTheSeriesTable) {
    const QString pdf = dataDir.path() + "/out/page.pdf";
    QDir().mkpath(dataDir.path() + "/out");
    // Opened from the second partial result: the whole series is printed.
    const CliRun run = RunCli("", dataDir.path(), {"print-report", "12", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    ASSERT_TRUE(ReadFile(pdf).startsWith("%PDF"));
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
    // "Report #17" is the series Number, not the row's # of 12. "Triple" follows from the 1-2-3
    // series. "11.7 [%]" is CO2max of the test's own fuel 3.
    const QStringList expected = {"Report #17",     "CUSTOMER",    "Heat Works", "Anna",
                                  "Condensing 24",  "ANALYZER",    "E2E00001",   "Triple",
                                  "FUEL",           "Natural gas", "11.7 [%]",   "SERVICE COMPANY",
                                  "Burner cleaned", "Average"};
    for (const QString& part : expected) {
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    }
    // The results table: partial results, then the average, on one line each.
    EXPECT_TRUE(text.contains(QRegularExpression("O2 +4\\.11 +4\\.22 +4\\.33 +4\\.26")))
        << text.toStdString();
    // Row 12 stores 255 in XXXm and prints X in that column; the other three values print as
    // stored. The row label comes from SensorNameXXX 'SO2' with an m added.
    EXPECT_TRUE(text.contains(QRegularExpression("SO2m +101 +X +103 +102"))) << text.toStdString();
}

TEST_F(CliPrint, ReportPdfIsTitledByReportAndCustomer) {
    const QString pdf = dataDir.path() + "/page.pdf";
    // Row 14, the series average, titles the PDF with the series number and customer 5's
    // organization.
    const CliRun run = RunCli("", dataDir.path(), {"print-report", "14", "--pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000)) << "pdfinfo (poppler-utils) is needed";
    const QString fields = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(
        fields.contains(QRegularExpression("Title: +Report #17 - Customer 5: Heat Works\n")))
        << fields.toStdString();
}

TEST_F(CliPrint, MissingReportEndsWithExit4AndNoFile) {
    const QString pdf = dataDir.path() + "/none.pdf";
    // No row has # 99, so the run exits 4, names the number in its message and leaves no PDF
    // behind.
    const CliRun run = RunCli("", dataDir.path(), {"print-report", "99", "--pdf", pdf});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.contains("99")) << run.err.constData();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(CliPrint, CustomerCardReachesTheInstrumentsPrinter) {
    const QByteArray out = printCustomerCard();
    // Reset first, then the header line, the card's lines, and the start.
    EXPECT_TRUE(out.startsWith(QByteArray("\x1b\xff", 2))) << out.toHex().constData();
    // The card must hold a line of 32 dashes. The organization must appear both on its own and as
    // an "Organization:" field.
    EXPECT_TRUE(out.contains(QByteArray(32, '-')));
    EXPECT_TRUE(out.contains("Heat Works"));
    EXPECT_TRUE(out.contains("Organization: Heat Works"));
}

TEST_F(CliPrint, AStoredCommentLineLongerThanThePrinterGoesOnInTheNext) {
    // The stored comment is 40 characters long. Its first 32 characters and its 8-character rest
    // must both reach the printer.
    WriteFile(dataDir.path() + "/PortableSettings.ini",
              "[PrintDozoro]\r\ntxtKoment0=ABCDEFGHIJKLMNOPQRSTUVWXYZ012345tailpart\r\n");
    const QByteArray out = printCustomerCard();
    EXPECT_TRUE(out.contains("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345")) << out.constData();
    EXPECT_TRUE(out.contains("tailpart")) << out.constData();
}
