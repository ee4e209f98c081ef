#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

struct Session;
struct PreviewData;

// What the printed page shows and how; kept in section "Preview" of the
// settings file (colour is read there but never written).
struct PreviewSections {
    bool customer = true;
    bool analyzer = true;
    bool results = true;
    bool company = true;  // "Operator": the service company
    bool comment = true;
    bool fuel = true;
    bool checks = true;  // the verdicts of the report's checks
    bool grid = false;
    bool frame = false;
    bool colour = true;
};

// The zoom list: entry numbers, tenths of the true size; 100 and 110 fit the
// page's width and height to the window.
inline constexpr int kZoomNumbers[] = {2, 4, 6, 8, 10, 100, 110};
inline constexpr int kZoomEntries = 7;

struct PreviewSettings {
    PreviewSections sections;
    int zoom = 4;  // index in the zoom list
};
PreviewSettings ReadPreviewSettings(Session& session);
void SavePreviewSettings(Session& session, const PreviewSettings& settings);

// intAvailableLine: result rows that fit on the page, minus one.
int AvailableLines(const PreviewSections& sections);
// The same for a page of these data: the checks section, when there is one,
// takes its lines from the results table.
int AvailableLines(const PreviewSections& sections, const PreviewData& data);

// One drawing step in millimetres from the page's top-left corner. Text is
// placed by the top of its line.
struct PageOp {
    enum Kind { Text, Line, Box, FilledBox } kind = Text;
    double x = 0, y = 0;
    double x2 = 0, y2 = 0;  // line end, or width and height of a box
    QString text;
    double fontSize = 7;  // points
    bool bold = false;
    quint32 colour = 0;  // 0xRRGGBB: text, or a filled box's fill
    int lineWidth = 1;
};

struct PageDrawing {
    double width = 210;
    double height = 297;
    QString title;  // the document's: report number and customer
    QList<PageOp> ops;
    int rowsLeftOut = 0;  // result rows that did not fit
};

// The A4 page of the gathered report. One layout for the screen, the printer
// and a PDF file.
PageDrawing LayPreviewPage(Session& session, const PreviewData& data,
                           const PreviewSections& sections, const QDate& today);
