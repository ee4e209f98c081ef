#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "reports/ReportColumns.h"

struct Session;

// --- Report columns -------------------------------------------------------

inline constexpr int kReportChooserBoxes = 75;
// The box of O2, the first measured value; the one before it stays empty.
inline constexpr int kFirstMeasurementBox = 13;

// The catalogue entry behind each of the report column boxes; -1 for an unused box.
QList<int> ReportChooserBoxes(const QList<ReportColumnDef>& catalogue);
// The label of an entry's box: its description, else (or when the dictionary
// has no text for it) its caption.
QString ReportColumnLabel(Session& session, const ReportColumnDef& column);

// The sets the group buttons switch.
enum class ReportColumnSet {
    Baroxa2,
    CO,
    NO,
    XXX,
    Efficiency,
    Evidence,
    Percent,
    Ppm,
    MgPerM3,
    Celsius
};

// The ticks of the report column chooser, by catalogue entry. Mandatory
// entries are always ticked; entries not offered are never touched.
class ReportColumnChoice {
  public:
    explicit ReportColumnChoice(const QList<ReportColumnDef>& catalogue);

    bool ticked(int entry) const { return ticked_.value(entry); }
    // A click on a box: every entry of the same non-zero group follows it.
    void setTicked(int entry, bool on);
    void allOn() { setAll(true); }
    void allOff() { setAll(false); }
    void defaults();
    // Clears the whole set when any of it is ticked, else ticks all of it.
    void toggle(ReportColumnSet set);
    // Offered, ticked entries from the gases on that do not fit the preview's
    // lines; empty when no preview is open (availableLines < 0).
    QList<int> beyondPreview(int availableLines) const;
    // Visible := ticked, for every entry.
    void apply(QList<ReportColumnDef>& catalogue) const;

  private:
    void setAll(bool on);
    void setEntries(const QList<int>& entries, bool on);
    QList<int> entriesOf(ReportColumnSet set) const;
    bool offered(int entry) const;
    void keepMandatory();

    QList<ReportColumnDef> catalogue_;
    QList<bool> ticked_;
};

// --- Grid columns of the customers and fuels windows -----------------------

inline constexpr int kGridChooserBoxes = 40;

// Widths (twips) of grid columns 1..count as a grid opens them: a stored width
// of 50 or less is a hidden column, width 0.
QList<int> StoredGridWidths(Session& session, const QString& section, int count);

// The widths of another window's grid while the column chooser is open; box i
// stands for grid column i + 1.
class GridColumnChoice {
  public:
    GridColumnChoice(Session& session, QString section, QList<int> widths);

    int boxes() const { return qMin(int(widths_.size()), kGridChooserBoxes); }
    bool ticked(int box) const { return widths_.value(box) >= 50; }
    void setTicked(int box, bool on);
    void allOn() { setAll(true); }
    void allOff() { setAll(false); }
    void defaults();
    // Back to the widths the chooser opened with.
    void restore() { widths_ = remembered_; }
    // Stores every column's width; a hidden one keeps its last width, negated.
    void save() const;

    const QList<int>& widths() const { return widths_; }
    QList<bool> visibility() const;

  private:
    void setAll(bool on);
    int shownWidth(int box) const;

    Session& session_;
    QString section_;
    QList<int> remembered_;
    QList<int> widths_;
};
