/*
 * Lays out the printed report page as a list of drawing steps in millimetres, the same for screen,
 * printer and PDF, and reads and saves the page's options. LayPreviewPage drives one Page object,
 * whose y is the top of the current line. Each section helper draws at y and moves it down, so
 * sections stack in the order they are called. Rows are 4 mm apart. The results table takes only
 * as many rows as AvailableLines leaves after the other shown sections, and counts the rest in
 * rowsLeftOut.
 */
#include "printing/PreviewPage.h"

#include "app/AppSettings.h"
#include "printing/PreviewData.h"
#include "reports/GasChannels.h"
#include "session/Session.h"

namespace {

// Packs the channels as 0xRRGGBB, the form PageOp::colour takes; rgb(0, 0, 128) gives 0x000080.
constexpr quint32 rgb(int r, int g, int b) {
    return static_cast<quint32>((r << 16) | (g << 8) | b);
}

// Settings file section holding every flag and the zoom read and saved below.
const char* const kSection = "Preview";

// Draws into a PageDrawing with the pen position of the old printer model.
class Page {
  public:
    // Keeps references only, so the session, the section flags and the drawing must outlive the
    // Page.
    Page(Session& session, const PreviewSections& sections, PageDrawing& out)
        : session_(session), s_(sections), out_(out) {}

    Session& session() const { return session_; }

    // Top of the current line in mm; sections add 4 before each row they draw.
    double y = 20;

    // Keys starting with "Txt" are looked up in the session's texts; anything else, an empty key
    // included, is printed as given.
    QString label(const QString& key) const {
        return key.startsWith(QLatin1String("Txt")) ? session_.Texts[key] : key;
    }
    // Font and colour stay in force for every later text() until changed, so a section that sets
    // bold or a colour must reset it itself.
    void font(double size, bool bold) {
        size_ = size;
        bold_ = bold;
    }
    void colour(quint32 c) { colour_ = c; }
    void text(double x, double atY, const QString& t) {
        PageOp op;
        op.kind = PageOp::Text;
        op.x = x;
        op.y = atY;
        op.text = t;
        op.fontSize = size_;
        op.bold = bold_;
        op.colour = colour_;
        out_.ops.append(op);
    }
    void line(double x1, double y1, double x2, double y2) {
        out_.ops.append(shape(PageOp::Line, x1, y1, x2, y2));
    }
    void box(double x, double top, double w, double h, int width = 1) {
        PageOp op = shape(PageOp::Box, x, top, w, h);
        op.lineWidth = width;
        out_.ops.append(op);
    }
    void filled(double x, double top, double w, double h, quint32 c) {
        PageOp op = shape(PageOp::FilledBox, x, top, w, h);
        op.colour = c;
        out_.ops.append(op);
    }
    // Draws a 4 mm band at y, filled when colour printing is on and outlined otherwise, with its
    // upper-case title in bold 8 pt; a negative titleX puts the title 1 mm in from the band. It
    // then returns to 7 pt plain and moves y down only 1 mm, so a first row that adds 4 sits 5 mm
    // below the band's top.
    void bar(double x, double width, quint32 c, const QString& titleKey, double titleX = -1) {
        font(8, true);
        if (s_.colour) {
            filled(x, y, width, 4, c);
        } else {
            box(x, y, width, 4);
        }
        text(titleX < 0 ? x + 1 : titleX, y + 0.1, label(titleKey).toUpper());
        font(7, false);
        y += 1;
    }
    // One label/value line at the current y, with its grid line.
    void row(const LabelledValue& v, double labelX, double valueX, double from, double to) {
        text(labelX, y, label(v.label));
        text(valueX, y, v.value);
        gridLine(from, to);
    }
    // Drawn 3.5 mm below the text's top, under the row, and only when the grid option is on.
    void gridLine(double from, double to) {
        if (s_.grid) {
            line(from, y + 3.5, to, y + 3.5);
        }
    }

  private:
    static PageOp shape(PageOp::Kind kind, double x, double y, double x2, double y2) {
        PageOp op;
        op.kind = kind;
        op.x = x;
        op.y = y;
        op.x2 = x2;
        op.y2 = y2;
        return op;
    }
    Session& session_;
    const PreviewSections& s_;
    PageDrawing& out_;
    double size_ = 7;
    bool bold_ = false;
    quint32 colour_ = 0;
};

// Rows 0-2 on the left, rows 3 and 4 beside rows 0 and 1.
void twoColumnRows(Page& p, const QList<LabelledValue>& rows) {
    // Missing rows come from QList::value as a default LabelledValue and print an empty label and
    // "---". Row i + 3 shares its y with row i, and the final 4 mm step leaves room under the
    // third left row.
    for (int i = 0; i < 3; ++i) {
        p.y += 4;
        p.row(rows.value(i), 21, 56, 20, 85);
        if (i < 2) {
            p.row(rows.value(i + 3), 91, 126, 90, 190);
        }
    }
    p.y += 4;
}

void customerSection(Page& p, const PreviewData& d) {
    p.bar(20, 170, rgb(200, 200, 232), "TxtKlient_003");
    for (const LabelledValue& v : d.customer) {
        p.y += 4;
        p.row(v, 21, 56, 20, 190);
    }
    p.y += 4;
    p.bar(20, 170, rgb(200, 232, 200), "TxtKlient_018");
    twoColumnRows(p, d.boiler);
}

void analyzerSection(Page& p, const PreviewData& d) {
    p.bar(20, 170, rgb(232, 232, 200), "TxtPrev_009");
    p.y += 4;
    // Rows 0 and 2 stack on the left, then y is put back so row 1 sits beside row 0; first + 8
    // leaves y on the second left row.
    const double first = p.y;
    p.row(d.analyzer.value(0), 21, 56, 20, 85);
    p.y += 4;
    p.row(d.analyzer.value(2), 21, 56, 20, 85);
    p.y = first;
    p.row(d.analyzer.value(1), 91, 126, 90, 190);
    p.y = first + 8;
}

void reportAndFuel(Page& p, const PreviewData& d, const PreviewSections& s) {
    // The report column and the fuel block both start at top. The fuel path ends at top + 1 + 5×4
    // + 4 = top + 25, and the other branch moves to the same place, so the results table starts 25
    // mm below top in both cases, however long the report column is.
    const double top = p.y;
    p.bar(20, 65, rgb(200, 200, 200), "TxtPar_052");
    for (const LabelledValue& v : d.report) {
        p.y += 4;
        p.row(v, 21, 56, 20, 85);
    }
    p.y = top;
    if (s.fuel) {
        p.bar(90, 100, rgb(232, 200, 200), "TxtFuel_021", 91);
        // Five lines, each with fuel entry i on the left half and entry i + 5 on the right.
        for (int i = 0; i < 5; ++i) {
            p.y += 4;
            p.row(d.fuel.value(i), 91, 121, 90, 190);
            p.row(d.fuel.value(i + 5), 146, 176, 90, 190);
        }
        p.y += 4;
    } else {
        p.y += 25;
    }
}

// The gas name for the row's column wins; only when GasColumnName returns empty is the stored
// short name used, with III and XXX replaced.
QString shortName(const ResultRow& r, const PreviewData& d) {
    const QString gas = GasColumnName(r.column, d.sensorIII, d.sensorXXX);
    return gas.isEmpty() ? PrintedShortName(r.shortName, d.sensorIII, d.sensorXXX) : gas;
}

void resultsTable(Page& p, const PreviewData& d, const PreviewSections& s, PageDrawing& out) {
    p.bar(20, 170, rgb(200, 200, 200), QString());
    // Undoes the bar's 1 mm step so the column heads print on the untitled band itself.
    p.y -= 1;
    p.font(7, false);
    const double head = p.y + 0.3;
    p.text(21, head, p.label("TxtFuel_018"));
    p.text(70, head, p.label("TxtRys_047"));
    if (d.triple) {
        p.text(90, head, "1");
        p.text(110, head, "2");
        p.text(130, head, "3");
        p.text(155, head, p.label("TxtRys_072"));
    } else {
        p.text(120, head, p.label("TxtRys_100"));
    }
    p.text(176, head, p.label("TxtRys_073"));
    p.y += 1;
    // AvailableLines is one short of the rows that fit, hence + 1. With every section shown and
    // three checks, 32 - (3 + 1) = 28, so 29 rows are printed.
    const int fit = AvailableLines(s, d) + 1;
    int printed = 0;
    for (const ResultRow& r : d.results) {
        // Rows without a long name are unused places: skipped without taking a line and not
        // counted as left out.
        if (r.longName == QLatin1String("---")) {
            continue;
        }
        // Once the page is full, the remaining rows are only counted, so the caller can tell how
        // many were cut.
        if (printed == fit) {
            ++out.rowsLeftOut;
            continue;
        }
        ++printed;
        p.y += 4;
        p.text(21, p.y, r.longName);
        p.text(70, p.y, shortName(r, d));
        // A series prints its three partial results and the average from places 1-4; a single
        // report prints place 0 only.
        if (d.triple) {
            const double xs[] = {90, 110, 130, 155};
            for (int k = 0; k < 4; ++k) {
                p.text(xs[k], p.y, r.values[k + 1]);
            }
        } else {
            p.text(120, p.y, r.values[0]);
        }
        p.text(176, p.y, r.unit);
        p.gridLine(20, 190);
    }
    p.y += 4;
}

bool hasChecks(const PreviewSections& s, const PreviewData& d) {
    return s.checks && !d.checks.isEmpty();
}

void checksSection(Page& p, const PreviewData& d, bool colour) {
    // Taken before bar() moves y, so the column heads sit on the band.
    const double head = p.y + 0.3;
    p.bar(20, 170, rgb(232, 216, 200), "TxtCheck_030");
    p.text(70, head, p.label("TxtCheck_032"));
    p.text(100, head, p.label("TxtCheck_033"));
    p.text(155, head, p.label("TxtCheck_034"));
    for (const CheckResult& c : d.checks) {
        p.y += 4;
        p.text(21, p.y, p.label(CheckTextKey(c.check)));
        p.text(70, p.y, CheckNumberText(p.session(), c.value));
        p.text(100, p.y, CheckLimitText(p.session(), c));
        p.font(7, true);
        // Only the verdict is bold and coloured, and only with colour printing on; both are reset
        // so the next row's text is plain black.
        p.colour(colour ? VerdictRgb(c.verdict) : 0);
        p.text(155, p.y, p.label(VerdictTextKey(c.verdict)));
        p.font(7, false);
        p.colour(0);
        p.gridLine(20, 190);
    }
    p.y += 4;
}

// "Report #7 - Customer 5: Heat Works", for the PDF's and the print job's title.
QString documentTitle(Page& p, const PreviewData& d) {
    QString title = p.label("TxtRys_099") + " #" + QString::number(d.number) + " - " +
                    p.label("TxtKlient_003") + " " + QString::number(d.customerNo);
    // The customer section's first entry is used as the organization and is left off when it holds
    // "---".
    const QString organization = d.customer.value(0).value;
    if (organization != QLatin1String("---")) {
        title += ": " + organization;
    }
    return title;
}

void commentSection(Page& p, const PreviewData& d) {
    p.bar(20, 170, rgb(200, 232, 232), "TxtKlient_006");
    // The comment is cut at CR LF or 100 characters; four of its lines are drawn, each over a grid
    // line.
    const QList<QString> lines = CutLines(d.comment, 100, 5);
    for (int i = 0; i < 4; ++i) {
        p.y += 4;
        p.text(21, p.y, lines[i]);
        p.gridLine(20, 190);
    }
    p.y += 4;
}

}  // namespace

int AvailableLines(const PreviewSections& s) {
    // Each hidden section gives its lines to the results table: 32 with all shown, 42 without the
    // customer section, 52 without customer, comment and company.
    return 32 + (s.analyzer ? 0 : 3) + (s.customer ? 0 : 10) + (s.comment ? 0 : 5) +
           (s.company ? 0 : 5);
}

int AvailableLines(const PreviewSections& s, const PreviewData& d) {
    // A line for the section's bar and one per check; the gap below it fits in
    // the room the page has to spare.
    const int checks = hasChecks(s, d) ? static_cast<int>(d.checks.size()) + 1 : 0;
    return AvailableLines(s) - checks;
}

PageDrawing LayPreviewPage(Session& session, const PreviewData& d, const PreviewSections& s,
                           const QDate& today) {
    PageDrawing out;
    Page p(session, s, out);
    out.title = documentTitle(p, d);
    if (s.frame) {
        // Outline 18 mm in from the left, top and right edges (18 + 174 = 192 of 210), at twice
        // the normal line width.
        p.box(18, 18, 174, 266, 2);
    }
    p.font(12, true);
    // Heading in navy when colour printing is on; colour goes back to black right after, so the
    // sections start plain.
    p.colour(s.colour ? rgb(0, 0, 128) : 0);
    p.text(20, 20, p.label("TxtRys_099") + " #" + QString::number(d.number));
    p.text(157, 20, p.label("TxtRap_035") + ": " + today.toString("dd/MM/yyyy"));
    p.colour(0);
    // Sections start 6 mm below the heading; a hidden one leaves no space.
    p.y = 26;
    if (s.customer) {
        customerSection(p, d);
    }
    if (s.analyzer) {
        analyzerSection(p, d);
    }
    // The report and fuel block and the results table are shown or hidden together by the results
    // flag.
    if (s.results) {
        reportAndFuel(p, d, s);
        resultsTable(p, d, s, out);
    }
    // Needs both the flag and at least one check, the same test AvailableLines uses to shorten the
    // table.
    if (hasChecks(s, d)) {
        checksSection(p, d, s.colour);
    }
    if (s.comment) {
        commentSection(p, d);
    }
    if (s.company) {
        p.bar(20, 170, rgb(232, 200, 232), "TxtRys_076");
        twoColumnRows(p, d.company);
    }
    return out;
}

PreviewSettings ReadPreviewSettings(Session& session) {
    PreviewSettings st;
    auto flag = [&](const char* key, bool def) {
        // A key counts as on only when its trimmed text is exactly "1"; a missing key reads as the
        // default.
        return ReadIni(session, kSection, key, def ? "1" : "0").trimmed() == QLatin1String("1");
    };
    PreviewSections& s = st.sections;
    s.grid = flag("Siatka", false);
    s.frame = flag("Ramka", false);
    s.colour = flag("Kolor", true);
    s.customer = flag("Customer", true);
    s.analyzer = flag("Analizator", true);
    s.results = flag("Raport", true);
    s.company = flag("Firma", true);
    s.comment = flag("Komentarz", true);
    s.fuel = flag("Paliwo", true);
    s.checks = flag("Kontrola", true);
    bool ok = false;
    const int zoom = ReadIni(session, kSection, "Zoom", "4").toInt(&ok);
    // A zoom that is not a number or is outside the list's seven entries falls back to index 4,
    // the true size.
    st.zoom = ok && zoom >= 0 && zoom < kZoomEntries ? zoom : 4;
    return st;
}

void SavePreviewSettings(Session& session, const PreviewSettings& st) {
    const PreviewSections& s = st.sections;
    const std::pair<const char*, bool> flags[] = {
        {"Siatka", s.grid},         {"Ramka", s.frame},    {"Customer", s.customer},
        {"Analizator", s.analyzer}, {"Raport", s.results}, {"Firma", s.company},
        {"Komentarz", s.comment},   {"Paliwo", s.fuel},    {"Kontrola", s.checks}};
    // The first failed write stops the save, leaving the zoom and ratio as they were.
    for (const auto& [key, on] : flags) {
        if (!SaveIniAlpha(session, kSection, key, on ? "1" : "0")) {
            return;
        }
    }
    SaveIniAlpha(session, kSection, "Zoom", QString::number(st.zoom));
    // Stored as a size factor: zoom index 4 gives 10 / 10.0 = 1, and index 1 gives 0.4.
    SaveIniAlpha(session, kSection, "Ratio", QString::number(kZoomNumbers[st.zoom] / 10.0));
}
