/*
 * Feeds the report browser's grid from the Reports table in batches of whole report numbers. Each
 * number's rows become single, average, member and incomplete rows, each tagged with the worst
 * verdict of its checks. reload resets the state and reads the first batch, and later batches come
 * through fetchMore. readBatch groups rows by number for appendGroup, which builds each row
 * through makeRow. names_ is kept a prefix of queried_, so a grid column's index is also its index
 * in a row's values; sort reads every batch first and then moves whole average-and-members blocks.
 */
#include "reports/ReportBrowserModel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <limits>

#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "session/Session.h"

namespace {

const QString kNumber = QStringLiteral("Number");
const QString kSeries = QStringLiteral("1-2-3");
const QString kAnalyzer = QStringLiteral("Analyzer");

// Columns a series member leaves blank under its average: they repeat the average's.
bool blankUnderAverage(const QString& name) {
    static const QStringList names = {"Number",   "Device",  "Analyzer", "Operator",
                                      "Customer", "Fuel No", "Avr Time", "O2ref"};
    return names.contains(name);
}

QString columnList(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names) {
        quoted.append(SqlName(name));
    }
    return quoted.join(QStringLiteral(", "));
}

// Opens its own connection for each call and binds the values to the ? marks in list order. A
// closed connection or a failed prepare or exec leaves *ok false and no rows; each row holds the
// first columns values.
QList<QVariantList> runSelect(Session& session, const QString& sql, const QVariantList& binds,
                              int columns, bool* ok) {
    QList<QVariantList> out;
    ReportsDb connection(session);
    SqlQuery q(connection.db());
    q.setForwardOnly(true);
    *ok = connection.isOpen() && q.prepare(sql);
    for (int i = 0; *ok && i < binds.size(); ++i) {
        q.bindValue(i, binds[i]);
    }
    *ok = *ok && q.exec();
    while (*ok && q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            row.append(q.value(c));
        }
        out.append(row);
    }
    return out;
}

}  // namespace

// Visible or mandatory entries are taken in catalogue order until twelve are held. When "#" is not
// among them it goes in front and the list is cut back to twelve, so with twelve qualifying
// entries the twelfth drops out.
QStringList BrowserGridColumns(const QList<ReportColumnDef>& catalogue) {
    QStringList names;
    for (const ReportColumnDef& column : catalogue) {
        if ((column.Visible || column.Mandatory) &&
            names.size() < ReportBrowserModel::kGridColumns) {
            names.append(column.Name);
        }
    }
    if (!names.contains(QStringLiteral("#"))) {
        names.prepend(QStringLiteral("#"));
        names = names.mid(0, ReportBrowserModel::kGridColumns);
    }
    return names;
}

// Singles and averages, then members, then members whose series has a stored
// average: each a plain count the database answers from its indexes in one go,
// where one condition over every row would ask for the average row by row.
qint64 CountListedReports(Session& session, ReportListMode mode) {
    const bool members = mode.partial || mode.incomplete;
    const QString sql =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM Reports WHERE [1-2-3] IN (0, 4))%1");
    const QString memberCounts = QStringLiteral(
        ", (SELECT COUNT(*) FROM Reports WHERE [1-2-3] IN (1, 2, 3)), "
        "(SELECT COUNT(*) FROM Reports r WHERE r.[1-2-3] IN (1, 2, 3) AND EXISTS (SELECT 1 FROM "
        "Reports a WHERE a.[Number] = r.[Number] AND a.[Analyzer] = r.[Analyzer] AND "
        "a.[1-2-3] = 4))");
    bool ok = false;
    const auto rows =
        runSelect(session, sql.arg(members ? memberCounts : QString()), {}, members ? 3 : 1, &ok);
    if (!ok || rows.isEmpty()) {
        return -1;
    }
    const qint64 alone = rows[0][0].toLongLong();
    const qint64 all = members ? rows[0][1].toLongLong() : 0;
    const qint64 averaged = members ? rows[0][2].toLongLong() : 0;
    // Example: 10 singles and averages and 9 members, 6 of them in a series with an average, give
    // 16 in partial mode, 13 in incomplete mode and 19 with both.
    return alone + (mode.partial ? averaged : 0) + (mode.incomplete ? all - averaged : 0);
}

ReportBrowserModel::ReportBrowserModel(Session& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {}

// The whole state is replaced inside one model reset. After the grid's own columns, and without
// duplicates, queried_ gets the number, series and analyzer that grouping needs and the columns
// the checks read.
bool ReportBrowserModel::reload(const QList<ReportColumnDef>& catalogue, ReportListMode mode) {
    beginResetModel();
    catalogue_ = catalogue;
    mode_ = mode;
    names_ = BrowserGridColumns(catalogue);
    queried_ = names_;
    for (const QString& needed : QStringList{kNumber, kSeries, kAnalyzer} + CheckedColumns()) {
        if (!queried_.contains(needed)) {
            queried_.append(needed);
        }
    }
    limits_ = LoadLimits(session_);
    power_.clear();
    rows_.clear();
    // The smallest value, so the first batch's "[Number] > ?" takes every report.
    lastNumber_ = std::numeric_limits<qint64>::min();
    atEnd_ = false;
    endResetModel();
    ReportsDb probe(session_);
    if (!probe.isOpen()) {
        atEnd_ = true;
        return false;
    }
    fetchMore();
    return true;
}

QList<ReportBrowserModel::Row> ReportBrowserModel::readBatch() {
    const QString select = "SELECT " + columnList(queried_) + " FROM Reports WHERE [Number] ";
    bool ok = false;
    QList<QVariantList> read =
        runSelect(session_, select + "> ? ORDER BY [Number], [#] LIMIT ?",
                  {lastNumber_, kBatchRows}, static_cast<int>(queried_.size()), &ok);
    atEnd_ = !ok || read.size() < kBatchRows;
    const int numberAt = static_cast<int>(queried_.indexOf(kNumber));
    if (!atEnd_) {
        // Keep whole numbers only: the rest of the last one comes with the next batch.
        const qint64 last = read.last()[numberAt].toLongLong();
        // For 512 rows whose last three have number 77, those three are dropped and lastNumber_
        // stops at the number before, so the next batch begins with all of 77.
        while (!read.isEmpty() && read.last()[numberAt].toLongLong() == last) {
            read.removeLast();
        }
        // Every row shared one number that the limit cut. That number is read whole without a
        // limit, since an empty result would never move lastNumber_ on.
        if (read.isEmpty()) {
            read = runSelect(session_, select + "= ? ORDER BY [#]", {last},
                             static_cast<int>(queried_.size()), &ok);
        }
    }
    QList<Row> out;
    QList<QVariantList> group;
    for (const QVariantList& row : read) {
        if (!group.isEmpty() && group.last()[numberAt] != row[numberAt]) {
            appendGroup(group, out);
            group.clear();
        }
        group.append(row);
    }
    appendGroup(group, out);
    if (!read.isEmpty()) {
        lastNumber_ = read.last()[numberAt].toLongLong();
    }
    return out;
}

// Checked columns are found through their position in queried_. Boiler power is looked up only for
// a positive customer number and cached in power_ even when none is found, so each customer costs
// one query per reload.
ReportBrowserModel::Row ReportBrowserModel::makeRow(ReportRowKind kind,
                                                    const QVariantList& values) const {
    CheckInputs inputs;
    for (const QString& name : CheckedColumns()) {
        inputs.stored.insert(name, values[queried_.indexOf(name)].toString());
    }
    const int customer = inputs.stored.value(QStringLiteral("Customer")).toInt();
    if (customer > 0) {
        if (!power_.contains(customer)) {
            power_.insert(customer, BoilerPower(session_, customer));
        }
        inputs.boilerPowerKw = power_.value(customer);
    }
    return {kind, values, WorstVerdict(RunChecks(limits_, inputs))};
}

// One report number: its rows in key order, each average followed by its
// members in partial mode, members without an average in incomplete mode.
void ReportBrowserModel::appendGroup(const QList<QVariantList>& group, QList<Row>& out) const {
    const int seriesAt = static_cast<int>(queried_.indexOf(kSeries));
    const int analyzerAt = static_cast<int>(queried_.indexOf(kAnalyzer));
    // Members are tied to an average (series 4) of the same analyzer within one report number.
    auto hasAverage = [&](const QVariant& analyzer) {
        return std::any_of(group.begin(), group.end(), [&](const QVariantList& r) {
            return r[seriesAt].toInt() == 4 && r[analyzerAt] == analyzer;
        });
    };
    // The filter looks at listed reports; members come and go with their average.
    auto listed = [&](ReportRowKind kind, const QVariantList& values) {
        Row row = makeRow(kind, values);
        // Verdicts are ordered by severity, so with atLeast at Advise a row whose worst check is
        // Pass or NotApplicable is dropped.
        const bool keep = row.verdict >= mode_.atLeast;
        if (keep) {
            out.append(row);
        }
        return keep;
    };
    for (const QVariantList& row : group) {
        const int series = row[seriesAt].toInt();
        bool averageListed = false;
        if (series == 0 || series == 4) {
            averageListed =
                listed(series == 0 ? ReportRowKind::Single : ReportRowKind::Average, row);
        }
        // Members follow only an average that passed the filter, in member order 1, 2, 3, each the
        // first row of that member with the same analyzer, and they skip the filter themselves.
        if (series == 4 && mode_.partial && averageListed) {
            for (int member = 1; member <= 3; ++member) {
                for (const QVariantList& m : group) {
                    if (m[seriesAt].toInt() == member && m[analyzerAt] == row[analyzerAt]) {
                        out.append(makeRow(ReportRowKind::Member, m));
                        break;
                    }
                }
            }
        }
        if (series >= 1 && series <= 3 && mode_.incomplete && !hasAverage(row[analyzerAt])) {
            listed(ReportRowKind::Incomplete, row);
        }
    }
}

// Other columns leave the read order. Every batch is read first, since rows from later batches
// would otherwise be appended unsorted.
void ReportBrowserModel::sort(int column, Qt::SortOrder order) {
    if (column != verdictColumn()) {
        return;
    }
    fetchAll();
    QList<QList<Row>> blocks;
    for (const Row& row : rows_) {
        // Each non-member row opens a block, and members join the block before them.
        if (row.kind != ReportRowKind::Member || blocks.isEmpty()) {
            blocks.append(QList<Row>());
        }
        blocks.last().append(row);
    }
    // Stable, so blocks of equal verdict keep read order; only a block's leading row decides.
    std::stable_sort(blocks.begin(), blocks.end(), [order](const auto& a, const auto& b) {
        return order == Qt::AscendingOrder ? a.first().verdict < b.first().verdict
                                           : a.first().verdict > b.first().verdict;
    });
    Q_EMIT layoutAboutToBeChanged();
    rows_.clear();
    for (const QList<Row>& block : blocks) {
        rows_.append(block);
    }
    Q_EMIT layoutChanged();
}

// A batch the filter empties inserts nothing, and atEnd_ as readBatch left it decides whether the
// view asks again.
void ReportBrowserModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || atEnd_) {
        return;
    }
    const QList<Row> more = readBatch();
    if (more.isEmpty()) {
        return;
    }
    beginInsertRows({}, static_cast<int>(rows_.size()),
                    static_cast<int>(rows_.size() + more.size() - 1));
    rows_.append(more);
    endInsertRows();
}

bool ReportBrowserModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !atEnd_;
}

void ReportBrowserModel::fetchAll() {
    while (canFetchMore()) {
        fetchMore();
    }
}

int ReportBrowserModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportBrowserModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(names_.size()) + 1;
}

qint64 ReportBrowserModel::keyAt(int row) const {
    return row >= 0 && row < rows_.size() ? rows_[row].values.value(0).toLongLong() : 0;
}

// column is a grid index, and since names_ is a prefix of queried_ it indexes row.values too; data
// returns for the verdict column before calling this.
QString ReportBrowserModel::cellText(const Row& row, int column) const {
    const QString& name = names_[column];
    const QString value = row.values[column].toString();
    // The series column names the kind. An incomplete member adds its stored member number after
    // the text, and a member shows that number alone.
    if (name == kSeries) {
        switch (row.kind) {
            case ReportRowKind::Single:
                return session_.Texts["TxtRap_018"].toLower();
            case ReportRowKind::Average:
                return session_.Texts["TxtRap_019"].toLower();
            case ReportRowKind::Incomplete:
                return session_.Texts["TxtRap_025"] + ": " + value;
            case ReportRowKind::Member:
                break;
        }
    }
    if (row.kind == ReportRowKind::Member && blankUnderAverage(name)) {
        return {};
    }
    return value.isEmpty() ? QStringLiteral("---") : value;
}

QVariant ReportBrowserModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    const Row& row = rows_[index.row()];
    if (index.column() == verdictColumn()) {
        if (role == Qt::DisplayRole) {
            return session_.Texts[VerdictTextKey(row.verdict)];
        }
        if (role == VerdictRole) {
            return static_cast<int>(row.verdict);
        }
    }
    switch (role) {
        case Qt::DisplayRole:
            return cellText(row, index.column());
        case Qt::TextAlignmentRole:
            return index.column() == 0 ? int(Qt::AlignRight | Qt::AlignVCenter)
                                       : int(Qt::AlignCenter);
        case KindRole:
            return static_cast<int>(row.kind);
        case KeyRole:
            return row.values.value(0);
        default:
            return {};
    }
}

// Section 0 always reads "#". Other stored columns take the catalogue caption when
// ReportColumnIndex knows the name, else the bare name; that position indexes catalogue_, and
// value() gives a default entry past its end.
QVariant ReportBrowserModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == verdictColumn() &&
        (role == Qt::DisplayRole || role == CaptionRole)) {
        return session_.Texts[QStringLiteral("TxtCheck_034")];
    }
    if (orientation != Qt::Horizontal || section < 0 || section >= names_.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const int at = ReportColumnIndex(names_[section]);
    const QString caption =
        section == 0
            ? QStringLiteral("#")
            : (at >= 0 ? ReportColumnCaption(session_, catalogue_.value(at)) : names_[section]);
    const QString unit = at >= 0 ? catalogue_.value(at).Unit : QString();
    switch (role) {
        case Qt::DisplayRole:
            return caption + '\n' + unit;
        case CaptionRole:
            return caption;
        case UnitRole:
            return unit;
        default:
            return {};
    }
}

// Every header and cell is reported changed, since captions and the kind and verdict texts come
// from the session's texts.
void ReportBrowserModel::retranslate() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}
