/*
 * Holds the logic of two column choosers. For reports, ReportChooserBoxes maps catalogue entries
 * onto a fixed grid of boxes, and ReportColumnChoice keeps one tick per catalogue entry. Every
 * change goes through setEntries, which skips entries that are not offered and re-ticks Mandatory
 * ones afterwards. apply copies the ticks back into a catalogue's Visible flags. For the grids of
 * other windows, GridColumnChoice works on column widths, where 50 or more means shown; it reads
 * stored widths through ReadColumnWidth to bring a hidden column back at a usable width, and save
 * writes every width back.
 */
#include "reports/ColumnChooser.h"

#include <utility>

#include "app/AppSettings.h"
#include "session/Session.h"

namespace {

// Linear search by Name. The -1 for a missing name is rejected by offered(), so setEntries and
// toggle ignore such names without complaint.
int entryNamed(const QList<ReportColumnDef>& catalogue, const QString& name) {
    for (int i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].Name == name) {
            return i;
        }
    }
    return -1;
}

// The unit sets (Percent through Celsius) return empty here; entriesOf matches them by unit
// instead.
QStringList namesOf(ReportColumnSet set) {
    switch (set) {
        case ReportColumnSet::Baroxa2:
            return {"T1", "T2", "Press", "V_RH"};
        case ReportColumnSet::CO:
            return {"CO2", "CO", "COmg", "COrel", "COu", "CO in Air"};
        case ReportColumnSet::NO:
            return {"V_NO",  "NOm",    "NOrel", "NOu",          "NOx",
                    "NOxmg", "NOxrel", "NOxu",  "SensorNameIII"};
        case ReportColumnSet::XXX:
            return {"SensorNameXXX", "XXX", "XXXm", "XXXrel", "XXXu"};
        case ReportColumnSet::Efficiency:
            return {"EA", "TI", "SL", "SCO", "ETA", "ETA1", "Lambda"};
        case ReportColumnSet::Evidence:
            return {"Operator", "Device",   "Customer", "Comment",
                    "Fuel No",  "Avr Time", "Date",     "Time"};
        default:
            return {};
    }
}

// Non-empty only for the unit sets; entriesOf takes an empty result to mean lookup by name.
QString unitOf(ReportColumnSet set) {
    switch (set) {
        case ReportColumnSet::Percent:
            return "[%]";
        case ReportColumnSet::Ppm:
            return "[ppm]";
        case ReportColumnSet::MgPerM3:
            return "[mg/m3]";
        case ReportColumnSet::Celsius:
            return QString::fromUtf8("[°C]");
        default:
            return {};
    }
}

}  // namespace

// Boxes fill in catalogue order, skipping NotInChooser entries. On reaching O2, -1 pads up to
// kFirstMeasurementBox, so with 10 entries before it boxes 10–12 are -1 and O2 lands in box 13.
// When 13 or more entries come first, nothing is padded and O2 lands later.
QList<int> ReportChooserBoxes(const QList<ReportColumnDef>& catalogue) {
    QList<int> boxes;
    for (int i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].NotInChooser) {
            continue;
        }
        if (catalogue[i].Name == QLatin1String("O2")) {
            while (boxes.size() < kFirstMeasurementBox) {
                boxes.append(-1);
            }
        }
        boxes.append(i);
    }
    // The list is padded to exactly kReportChooserBoxes, and mid drops any entry past box 74.
    while (boxes.size() < kReportChooserBoxes) {
        boxes.append(-1);
    }
    return boxes.mid(0, kReportChooserBoxes);
}

QString ReportColumnLabel(Session& session, const ReportColumnDef& column) {
    // A description of "full_text", or one with no dictionary text, falls back to the caption.
    if (column.Description != QLatin1String("full_text")) {
        const QString text = session.Texts.value(column.Description);
        if (!text.isEmpty()) {
            return text;
        }
    }
    return ReportColumnCaption(session, column);
}

// The choice keeps its own catalogue_. Ticks start from each entry's Visible flag, and then
// mandatory entries are forced on.
ReportColumnChoice::ReportColumnChoice(const QList<ReportColumnDef>& catalogue)
    : catalogue_(catalogue) {
    for (const ReportColumnDef& column : catalogue_) {
        ticked_.append(column.Visible);
    }
    keepMandatory();
}

bool ReportColumnChoice::offered(int entry) const {
    // Out-of-range indices count as not offered, including the -1 from entryNamed.
    return entry >= 0 && entry < catalogue_.size() && !catalogue_[entry].NotInChooser;
}

void ReportColumnChoice::keepMandatory() {
    for (int i = 0; i < catalogue_.size(); ++i) {
        // Only ever sets ticks and never clears one.
        ticked_[i] = ticked_[i] || catalogue_[i].Mandatory;
    }
}

// Every public change ends here, so the mandatory rule holds after each call; entries that are not
// offered keep their tick.
void ReportColumnChoice::setEntries(const QList<int>& entries, bool on) {
    for (int entry : entries) {
        if (offered(entry)) {
            ticked_[entry] = on;
        }
    }
    keepMandatory();
}

void ReportColumnChoice::setTicked(int entry, bool on) {
    if (!offered(entry)) {
        return;
    }
    QList<int> entries{entry};
    // Group 0 means no group. The loop adds the clicked entry a second time, which gives the same
    // result. Group members that are not offered are skipped by setEntries.
    if (const qint16 group = catalogue_[entry].Group; group != 0) {
        for (int i = 0; i < catalogue_.size(); ++i) {
            if (catalogue_[i].Group == group) {
                entries.append(i);
            }
        }
    }
    setEntries(entries, on);
}

void ReportColumnChoice::setAll(bool on) {
    QList<int> all;
    for (int i = 0; i < catalogue_.size(); ++i) {
        all.append(i);
    }
    setEntries(all, on);
}

// Clears everything, then ticks a fixed list by name. A name missing from the catalogue gives -1
// and is skipped, and mandatory entries stay on.
void ReportColumnChoice::defaults() {
    allOff();
    QList<int> entries;
    for (const char* name :
         {"Customer", "Device", "Fuel No", "Avr Time", "Date", "Time", "O2", "CO2", "V_NO", "Press",
          "SensorNameIII", "SensorNameXXX", "Tamb", "Tint"}) {
        entries.append(entryNamed(catalogue_, QString::fromLatin1(name)));
    }
    setEntries(entries, true);
}

QList<int> ReportColumnChoice::entriesOf(ReportColumnSet set) const {
    QList<int> entries;
    const QString unit = unitOf(set);
    // An empty unit means a named set; otherwise the set is every entry whose Unit is exactly that
    // string.
    if (unit.isEmpty()) {
        for (const QString& name : namesOf(set)) {
            entries.append(entryNamed(catalogue_, name));
        }
        return entries;
    }
    for (int i = 0; i < catalogue_.size(); ++i) {
        if (catalogue_[i].Unit == unit) {
            entries.append(i);
        }
    }
    return entries;
}

void ReportColumnChoice::toggle(ReportColumnSet set) {
    const QList<int> entries = entriesOf(set);
    bool any = false;
    for (int entry : entries) {
        // Only offered, ticked entries decide. With none of them ticked the whole set is ticked;
        // otherwise it is cleared, apart from mandatory entries.
        any = any || (offered(entry) && ticked_[entry]);
    }
    setEntries(entries, !any);
}

// Counts offered, ticked entries from O2 onward, leaving out the two sensor-name entries, and
// returns those past availableLines + 1. For example, availableLines 3 returns the fifth counted
// entry onward. Without O2 in the catalogue, counting starts at entry 0.
QList<int> ReportColumnChoice::beyondPreview(int availableLines) const {
    QList<int> beyond;
    if (availableLines < 0) {
        return beyond;
    }
    const int first = entryNamed(catalogue_, "O2");
    int counted = 0;
    for (int i = qMax(first, 0); i < catalogue_.size(); ++i) {
        const QString& name = catalogue_[i].Name;
        if (!offered(i) || !ticked_[i] || name == QLatin1String("SensorNameIII") ||
            name == QLatin1String("SensorNameXXX")) {
            continue;
        }
        if (++counted > availableLines + 1) {
            beyond.append(i);
        }
    }
    return beyond;
}

void ReportColumnChoice::apply(QList<ReportColumnDef>& catalogue) const {
    for (int i = 0; i < catalogue.size(); ++i) {
        catalogue[i].Visible = ticked_.value(i);
    }
}

// Grid columns are 1-based for ReadColumnWidth. A stored width of 50 or less, including a negative
// one, becomes 0.
QList<int> StoredGridWidths(Session& session, const QString& section, int count) {
    QList<int> widths;
    for (int column = 1; column <= count; ++column) {
        const int stored = ReadColumnWidth(session, section, column);
        widths.append(stored > 50 ? stored : 0);
    }
    return widths;
}

GridColumnChoice::GridColumnChoice(Session& session, QString section, QList<int> widths)
    : session_(session),
      section_(std::move(section)),
      remembered_(widths),
      widths_(std::move(widths)) {}

// Prefers the width the chooser opened with, then the magnitude of the stored width, so a negative
// stored value still counts. The result is 960 when neither exceeds 50.
int GridColumnChoice::shownWidth(int box) const {
    if (remembered_[box] > 50) {
        return remembered_[box];
    }
    const int stored = qAbs(static_cast<int>(ReadColumnWidth(session_, section_, box + 1)));
    return stored > 50 ? stored : 960;
}

void GridColumnChoice::setTicked(int box, bool on) {
    // Boxes at or past boxes() are ignored; that limit is at most kGridChooserBoxes (40) and at
    // most the width count.
    if (box < 0 || box >= boxes()) {
        return;
    }
    // Turning a box off sets width 0, which ticked() and visibility() read as hidden.
    widths_[box] = on ? shownWidth(box) : 0;
}

void GridColumnChoice::setAll(bool on) {
    for (int box = 0; box < boxes(); ++box) {
        setTicked(box, on);
    }
}

void GridColumnChoice::defaults() {
    for (int box = 0; box < boxes(); ++box) {
        // The defaults show boxes 0–4 and 14, that is grid columns 1–5 and 15.
        setTicked(box, box <= 4 || box == 14);
    }
}

void GridColumnChoice::save() const {
    // Walks every width rather than just the first boxes(), so columns beyond 40 are saved too,
    // each as box + 1.
    for (int box = 0; box < widths_.size(); ++box) {
        SaveColumnWidth(session_, section_, box + 1, widths_[box]);
    }
}

QList<bool> GridColumnChoice::visibility() const {
    QList<bool> visible;
    for (int width : widths_) {
        // Uses the same threshold as ticked().
        visible.append(width >= 50);
    }
    return visible;
}
