/*
 * Table model over a list of CustomerRow, with one background colour per row worked out from the
 * instrument slots. rows_ and colours_ run in parallel: paint rebuilds colours_ whenever the rows
 * or the slots change, before views read them. setRows resets the whole model, setSlots signals
 * only a background change, and setHeaders signals only a header change.
 */
#include "records/CustomerGridModel.h"

#include <QColor>

#include "session/Session.h"

void CustomerGridModel::setRows(QList<CustomerRow> rows) {
    // paint runs inside the reset, so colours_ already matches the new rows when views query
    // again.
    beginResetModel();
    rows_ = std::move(rows);
    paint();
    endResetModel();
}

void CustomerGridModel::setSlots(const ClientSlotsType& slots) {
    slots_ = slots;
    paint();
    // Skipped for an empty model, where index(rowCount() - 1, ...) would be invalid.
    if (!rows_.isEmpty()) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::BackgroundRole});
    }
}

void CustomerGridModel::setHeaders(const QStringList& captions, const QStringList& units) {
    captions_ = captions;
    units_ = units;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void CustomerGridModel::paint() {
    colours_.clear();
    colours_.reserve(rows_.size());
    for (const CustomerRow& row : rows_) {
        colours_.append(CustomerRowColour(row.customerNo(), row.lines(), slots_));
    }
}

int CustomerGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CustomerGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kBoilersColumnCount;
}

QVariant CustomerGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const CustomerRow& row = rows_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            // Column 0 comes from customerNo(); every other column reads values at the same index,
            // so values[0] is never shown.
            return index.column() == 0 ? QVariant(row.customerNo())
                                       : QVariant(row.values[index.column()]);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::BackgroundRole:
            // value() yields an empty optional for a row outside colours_, and a row without a
            // slot colour keeps the view's default background.
            if (const auto c = colours_.value(index.row())) {
                return QColor(c->red, c->green, c->blue);
            }
            return {};
        default:
            return {};
    }
}

QVariant CustomerGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        // Vertical headers give an empty string for display, so rows show no numbers.
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    if (role == Qt::DisplayRole) {
        // Two header rows: the caption, then the unit.
        return captions_.value(section) + "\n" + units_.value(section);
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignCenter);
    }
    return {};
}

// Builds captions and units in parallel: 15 keyed captions, each with an empty unit. Units 10, 11
// and 13 are then set by position, so the key order decides which caption gets which unit. Four
// more captions follow, each the text of one key plus a number 1 to 4, giving 19 entries in each
// list.
void NaglowkiNarodoweBazyKlientow(Session& s, QStringList& captions, QStringList& units) {
    static const char* const keys[] = {
        "TxtKlient_005", "TxtKlient_011", "TxtKlient_013", "TxtKlient_012", "TxtKlient_009",
        "TxtKlient_007", "TxtKlient_008", "TxtKlient_010", "TxtKlient_004", "TxtKlient_017",
        "TxtKlient_015", "TxtKlient_014", "TxtRys_074",    "TxtKlient_016", "TxtKlient_006"};
    captions.clear();
    units.clear();
    for (const char* key : keys) {
        captions.append(s.Texts[key]);
        units.append(QString());
    }
    units[10] = "kW";
    units[11] = "deg C";
    units[13] = "m3/h kg/h";
    for (int i = 1; i <= 4; ++i) {
        captions.append(s.Texts["TxtPrin_004"] + " " + QString::number(i));
        units.append(QString());
    }
}
