/*
 * Tests gathering a report's preview data from the reports database and laying it out as a page.
 * The fixture inserts report number 17 as a series of three rows (#1 to #3) plus its average row
 * (#4), a later single report (#5) with the same number, customer and analyzer, one boiler for
 * customer 5, and fuels 2 and 3. ZbierzDane takes a report's [#] and fills labelled sections and
 * result rows, which LayPreviewPage turns into drawing ops. AvailableLines gives the room left for
 * the results table. Layout-only tests build their PreviewData in code.
 */
#include <gtest/gtest.h>

#include "database/ReportsDbFixture.h"
#include "printing/PreviewData.h"
#include "printing/PreviewPage.h"

namespace {

struct PreviewGathering : ReportsDbFixture {
    void SetUp() override {
        ReportsDbFixture::SetUp();
        // [1-2-3] numbers the series rows 1 to 3, and 4 marks the average row, which has fuel 3.
        // The single report has 0. Row #2 stores 255 in XXXm.
        sql(
            {"INSERT INTO Reports ([#], [Number], [1-2-3], [Date], [Time], [Device], [Analyzer], "
             "[Operator], [Customer], [Comment], [Fuel No], [Avr Time], [O2ref], [O2], "
             "[SensorNameXXX], [XXXm]) VALUES "
             "(1, 17, 1, '2024-03-14', '10:00', 'QB70', 'A1', 'SERVICE', 5, '', 2, 10, '3', "
             "'4.11', 'SO2', '101'),"
             "(2, 17, 2, '2024-03-14', '10:02', 'QB70', 'A1', 'SERVICE', 5, '', 2, 10, '3', "
             "'4.22', 'SO2', '255'),"
             "(3, 17, 3, '2024-03-14', '10:04', 'QB70', 'A1', 'SERVICE', 5, '', 2, 10, '3', "
             "'4.33', 'SO2', '103'),"
             "(4, 17, 4, '2024-03-14', '10:04', 'QB70', 'A1', 'SERVICE', 5, 'Avg', 3, 10, '3', "
             "'4.26', 'SO2', '102'),"
             // A single report of the same number, customer and analyzer, made later.
             "(5, 17, 0, '2024-05-01', '08:00', 'QB70', 'A1', '  ', 5, 'Alone', 2, 20, '', "
             "'9.99', '', '')",
             "INSERT INTO Boilers ([Customer No], [Organization], [Phone], [Fax], [Zip code], "
             "[City], [Address], [Power]) VALUES "
             "(5, ' Heat Works ', '123', NULL, '60200', 'Brno', 'Main 1', '24')",
             // The template ships fuels of these numbers: the test's own stand in their place.
             "DELETE FROM Fuels WHERE [Fuel No] IN (2, 3)",
             "INSERT INTO Fuels ([Fuel No], [Name], [CO2max]) VALUES (2, 'Oil', 15.4), "
             "(3, 'Natural gas', 11.7)"});
    }
    // QList::value gives an empty LabelledValue, and so an empty string, for an index out of
    // range.
    static QString value(const QList<LabelledValue>& rows, int i) { return rows.value(i).value; }
    // Returns the first result row for the column, or nullptr if no row has it.
    static const ResultRow* row(const PreviewData& d, const QString& column) {
        for (const ResultRow& r : d.results) {
            if (r.column == column) {
                return &r;
            }
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(PreviewGathering, SeriesFillsEveryPlaceAndItsSections) {
    // Asking for one report of the series gathers the whole series.
    const PreviewData d = ZbierzDane(s(), 2);
    ASSERT_TRUE(d.found);
    EXPECT_TRUE(d.triple);
    EXPECT_EQ(d.number, 17);
    // The organization's surrounding spaces are trimmed.
    EXPECT_EQ(value(d.customer, 0), "Heat Works");
    // Phone and fax are joined with " / ", and the NULL fax shows as ---.
    EXPECT_EQ(value(d.customer, 3), "123 / ---");
    EXPECT_EQ(value(d.customer, 4), "60200, Brno, Main 1");
    EXPECT_EQ(value(d.boiler, 1), "24 [kW]");
    // No temperature is stored, so only the unit follows the dashes.
    EXPECT_EQ(value(d.boiler, 2), "--- [°C]");
    EXPECT_EQ(value(d.analyzer, 2), "A1");
    EXPECT_EQ(value(d.report, 0), "Triple");
    // The last row of the series names the fuel.
    EXPECT_EQ(value(d.fuel, 0), "Natural gas");
    EXPECT_EQ(value(d.fuel, 1), "11.7 [%]");
    EXPECT_EQ(d.sensorXXX, "SO2");

    const ResultRow* o2 = row(d, "O2");
    ASSERT_NE(o2, nullptr);
    EXPECT_EQ(QStringList(o2->values.begin(), o2->values.end()),
              QStringList({"---", "4.11", "4.22", "4.33", "4.26"}));
    const ResultRow* xxxm = row(d, "XXXm");
    ASSERT_NE(xxxm, nullptr);
    EXPECT_EQ(xxxm->values[2], "X");  // stored 255: no reading
    EXPECT_EQ(xxxm->shortName, "XXXm");
    // The sensor name column feeds sensorXXX rather than becoming a result row.
    EXPECT_EQ(row(d, "SensorNameXXX"), nullptr);
}

TEST_F(PreviewGathering, SingleReportStandsAloneBesideASeriesOfItsNumber) {
    // Report #5 is not taken into the series of number 17, although it shares the number, customer
    // and analyzer.
    const PreviewData d = ZbierzDane(s(), 5);
    ASSERT_TRUE(d.found);
    EXPECT_FALSE(d.triple);
    EXPECT_EQ(value(d.report, 0), "Single");
    EXPECT_EQ(value(d.analyzer, 1), "---");
    EXPECT_EQ(value(d.fuel, 0), "Oil");
    EXPECT_EQ(d.comment, "Alone");
    const ResultRow* o2 = row(d, "O2");
    ASSERT_NE(o2, nullptr);
    EXPECT_EQ(QStringList(o2->values.begin(), o2->values.end()),
              QStringList({"9.99", "---", "---", "---", "---"}));
    EXPECT_TRUE(d.sensorXXX.isEmpty());
}

TEST_F(PreviewGathering, MissingReportLeavesDashesAndNoResults) {
    // No report has [#] 99. Every section still gets its labels, with --- for each value.
    const PreviewData d = ZbierzDane(s(), 99);
    EXPECT_FALSE(d.found);
    EXPECT_TRUE(d.results.isEmpty());
    for (const auto* section : {&d.customer, &d.boiler, &d.analyzer, &d.report, &d.fuel}) {
        for (const LabelledValue& v : *section) {
            EXPECT_EQ(v.value, "---") << v.label.toStdString();
        }
    }
    EXPECT_TRUE(t.ui.messages.isEmpty());
}

TEST_F(PreviewGathering, RowsWithoutAValueAreLeftOutAndNamedByTheirDescription) {
    // The shipped language supplies the long names checked below.
    LoadShippedLanguage(s(), "gb");
    auto columns = [](const PreviewData& d) {
        QStringList names;
        for (const ResultRow& r : d.results) {
            names.append(r.column);
        }
        return names;
    };
    // Raw bytes, type codes, the instrument's no-value mark and a soot reading
    // not taken are no values.
    sql(
        {"UPDATE Reports SET [Hex]='01000C00', [Hex2]='0000', [O2Type]='1', "
         "[PressAbs]='-32768', [LastSoot3]='255' WHERE [#]=5"});
    const PreviewData single = ZbierzDane(s(), 5);
    // XXXm is empty for #5, so only O2 is left.
    EXPECT_EQ(columns(single), QStringList({"O2"}));
    EXPECT_EQ(single.results[0].longName, "Oxygen");
    EXPECT_EQ(single.results[0].shortName, "O2");
    const PreviewData series = ZbierzDane(s(), 2);
    // Row #2's 255 is no value, but the other series rows give XXXm values, so the row stays.
    EXPECT_EQ(columns(series), QStringList({"O2", "XXXm"}));
    EXPECT_EQ(series.results[1].longName, "Sensor #4 gas by mass");
}

TEST_F(PreviewGathering, ValuesCarryTheUnitTheyWereDecodedIn) {
    sql(
        {"UPDATE Reports SET [Press]='1.250', [Draft]='-0.12', [LastP0]='12', "
         "[PressAbs]='1013', [Tgas]='152.3' WHERE [#]=5"});
    const PreviewData d = ZbierzDane(s(), 5);
    const std::pair<const char*, const char*> units[] = {{"Press", "[hPa]"},
                                                         {"Draft", "[hPa]"},
                                                         {"LastP0", "[Pa]"},
                                                         {"PressAbs", "[hPa]"},
                                                         {"Tgas", "[°C]"}};
    for (const auto& [column, unit] : units) {
        const ResultRow* r = row(d, column);
        ASSERT_NE(r, nullptr) << column;
        EXPECT_EQ(r->unit, QString::fromUtf8(unit)) << column;
    }
}

// Customer 5's boiler has 24 kW: stack loss passes up to 11 %.
TEST_F(PreviewGathering, TheSeriesAverageIsCheckedAndItsVerdictsPrinted) {
    LoadShippedLanguage(s(), "gb");
    // Only the average row #4 carries poor figures. The verdicts follow it: CO/CO2 400/10 draws
    // Advise, and the 12.5 % stack loss is over the 11 % limit and fails.
    sql({"UPDATE Reports SET [CO]='400', [CO2]='10', [SL]='12.5' WHERE [#]=4",
         "UPDATE Reports SET [CO]='10', [CO2]='10', [SL]='5' WHERE [#] IN (1, 2, 3)"});
    const PreviewData d = ZbierzDane(s(), 2);
    ASSERT_EQ(d.checks.size(), 2);  // CO undiluted has no limit: not applicable
    EXPECT_EQ(d.checks[0].verdict, Verdict::Advise);
    EXPECT_EQ(d.checks[1].verdict, Verdict::Fail);

    PreviewSections sections;
    // Lays the page anew on each call, so the change to sections below shows up.
    auto texts = [&] {
        QStringList all;
        for (const PageOp& op : LayPreviewPage(s(), d, sections, QDate(2024, 1, 2)).ops) {
            all.append(op.text);
        }
        return all;
    };
    for (const char* text : {"CHECKS", "CO/CO2 ratio", "Stack loss", "11", "Advise", "Fail"}) {
        EXPECT_TRUE(texts().contains(text)) << text;
    }
    for (const PageOp& op : LayPreviewPage(s(), d, sections, QDate(2024, 1, 2)).ops) {
        if (op.text == "Fail") {
            // A Fail verdict is drawn in the colour VerdictRgb gives for Fail.
            EXPECT_EQ(op.colour, VerdictRgb(Verdict::Fail));
        }
    }
    // The section's bar and two rows come off the results table.
    EXPECT_EQ(AvailableLines(sections, d), AvailableLines(sections) - 3);
    sections.checks = false;
    EXPECT_FALSE(texts().contains("CHECKS"));
    EXPECT_EQ(AvailableLines(sections, d), AvailableLines(sections));
}

TEST_F(PreviewGathering, ThePageIsTitledByReportAndCustomer) {
    LoadShippedLanguage(s(), "gb");
    PreviewSections sections;
    EXPECT_EQ(LayPreviewPage(s(), ZbierzDane(s(), 2), sections, QDate(2024, 1, 2)).title,
              "Report #17 - Customer 5: Heat Works");
    sql({"UPDATE Reports SET [Customer]=8 WHERE [#]=5"});
    // Customer 8 has no boiler entry, so no organization follows the number.
    EXPECT_EQ(LayPreviewPage(s(), ZbierzDane(s(), 5), sections, QDate(2024, 1, 2)).title,
              "Report #17 - Customer 8");
}

TEST(PreviewText, ShortNamesTakeTheSensorNames) {
    struct Case {
        const char* shortName;
        const char* iii;
        const char* xxx;
        const char* printed;
    };
    // XXX in any case takes the XXX sensor's name, unless that name is ---. III takes the III
    // sensor's name. Other names are left as they are.
    const Case cases[] = {
        {"XXXm", "", "SO2", "SO2m"},     {"XXXm", "", "---", "XXXm"},
        {"xxxrel", "", "H2S", "H2Srel"}, {"IIIu", "NO2", "SO2", "NO2u"},
        {"Tint", "NO2", "SO2", "Tint"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintedShortName(c.shortName, c.iii, c.xxx), c.printed) << c.shortName;
    }
}

TEST(PreviewText, CommentLinesAreCutAtLineBreaksOrWidth) {
    struct Case {
        QString text;
        int width;
        QStringList lines;
    };
    const Case cases[] = {
        {QString(250, 'a'), 100, {QString(100, 'a'), QString(100, 'a'), QString(50, 'a'), ""}},
        {"\r\nnext", 100, {"", "next", "", ""}},
        {"one\r\ntwo\r\n\r\nfour", 100, {"one", "two", "", "four"}},
        {QString(40, 'c'), 32, {QString(32, 'c'), QString(8, 'c'), "", ""}},
        {QString(33, 'd') + "\r\ne", 32, {QString(32, 'd'), "d", "e", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QStringList(CutLines(c.text, c.width, 4)), c.lines) << c.text.toStdString();
    }
}

namespace {

// More result rows than any page holds.
PreviewData WithManyRows() {
    PreviewData d;
    // 60 rows with long names row0 to row59, more than the 46 that fit with both sections off.
    for (int i = 0; i < 60; ++i) {
        ResultRow r;
        r.longName = QStringLiteral("row%1").arg(i);
        d.results.append(r);
    }
    return d;
}

}  // namespace

TEST(PreviewPage, ResultRowsStopAtTheRoomLeft) {
    PreviewData d = WithManyRows();
    struct Case {
        bool customer, analyzer;
        int fit;
    };
    // Room depends on the sections: customer and analyzer on give 33 rows, both off give 46,
    // customer only gives 36. The rows that do not fit are counted in rowsLeftOut.
    for (const Case& c : {Case{true, true, 33}, Case{false, false, 46}, Case{true, false, 36}}) {
        PreviewSections sections;
        sections.customer = c.customer;
        sections.analyzer = c.analyzer;
        TestSession t;
        const PageDrawing page = LayPreviewPage(*t, d, sections, QDate(2024, 1, 2));
        int printed = 0;
        for (const PageOp& op : page.ops) {
            // Counts the text ops of the rows' long names.
            printed += op.kind == PageOp::Text && op.text.startsWith("row");
        }
        EXPECT_EQ(printed, c.fit);
        EXPECT_EQ(page.rowsLeftOut, 60 - c.fit);
        EXPECT_EQ(AvailableLines(sections) + 1, c.fit);
    }
}

TEST(PreviewPage, GasRowsGoByTheSensorsNames) {
    PreviewData d;
    d.sensorIII = "NO2";
    d.sensorXXX = "---";
    // The printed short name follows the column, not r.shortName. NO columns take sensor III's
    // name, an XXX column with sensor --- prints SO2, and NOx is unchanged.
    for (const char* column : {"V_NO", "NOm", "XXX", "XXXu", "NOx"}) {
        ResultRow r;
        r.longName = QStringLiteral("row %1").arg(column);
        r.shortName = column;  // the catalogue's caption does not matter
        r.column = column;
        d.results.append(r);
    }
    TestSession t;
    const PageDrawing page = LayPreviewPage(*t, d, PreviewSections(), QDate(2024, 1, 2));
    QList<double> rows;
    for (const PageOp& op : page.ops) {
        if (op.text.startsWith("row ")) {
            rows.append(op.y);
        }
    }
    QStringList shortNames;
    for (const PageOp& op : page.ops) {
        // Short names are drawn at x 70, on the same y as their row's long name.
        if (op.kind == PageOp::Text && op.x == 70 && rows.contains(op.y)) {
            shortNames.append(op.text);
        }
    }
    EXPECT_EQ(shortNames, QStringList({"NO2", "NO2m", "SO2", "SO2u", "NOx"}));
}

// Every section on, the table full and the checks printed: nothing runs
// past the page's frame.
TEST(PreviewPage, AFullPageStaysInsideItsFrame) {
    PreviewData d = WithManyRows();
    // One check of each verdict, so the checks section is at its fullest.
    for (Verdict v : {Verdict::Pass, Verdict::Advise, Verdict::Fail}) {
        CheckResult c;
        c.check = "stack_loss";
        c.verdict = v;
        d.checks.append(c);
    }
    TestSession t;
    PreviewSections sections;
    sections.grid = true;
    const PageDrawing page = LayPreviewPage(*t, d, sections, QDate(2024, 1, 2));
    double bottom = 0;
    for (const PageOp& op : page.ops) {
        // A text op is taken as 3.5 high, a line ends at the lower of its two ends, and any other
        // op ends at y plus y2.
        const double end = op.kind == PageOp::Text   ? op.y + 3.5
                           : op.kind == PageOp::Line ? std::max(op.y, op.y2)
                                                     : op.y + op.y2;
        bottom = std::max(bottom, end);
    }
    EXPECT_LE(bottom, 284.0);
    // The checks section takes its lines out of the room the table has.
    EXPECT_EQ(page.rowsLeftOut, 60 - (AvailableLines(sections, d) + 1));
}

TEST(PreviewPage, ResultsOffDrawsNeitherFuelNorTable) {
    PreviewData d;
    d.fuel = {{"TxtFuel_018", "Natural gas"}};
    ResultRow r;
    r.longName = "Oxygen";
    d.results = {r};
    PreviewSections sections;
    // With results off, neither the fuel name nor any result row is drawn.
    sections.results = false;
    TestSession t;
    const PageDrawing page = LayPreviewPage(*t, d, sections, QDate(2024, 1, 2));
    for (const PageOp& op : page.ops) {
        EXPECT_NE(op.text, "Natural gas");
        EXPECT_NE(op.text, "Oxygen");
    }
}
