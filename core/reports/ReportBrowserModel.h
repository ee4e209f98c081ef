#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "reports/ReportChecks.h"
#include "reports/ReportColumns.h"

struct Session;

// What the browser lists besides singles and averages.
struct ReportListMode {
    bool partial = false;     // each average followed by the members of its series
    bool incomplete = false;  // members whose series has no stored average
    // Only reports whose worst check is at least this; members follow their average.
    Verdict atLeast = Verdict::NotApplicable;
};

// The kind of a listed row; the window picks its shade from it.
enum class ReportRowKind { Single, Average, Member, Incomplete };

// The browser's grid over the Reports table. Rows are read in batches as the
// view scrolls; a batch always holds whole report numbers, so a series is
// grouped under its average in the same pass that reads it.
class ReportBrowserModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kGridColumns = 12;
    static constexpr int kBatchRows = 512;
    enum Roles { CaptionRole = Qt::UserRole + 1, UnitRole, KindRole, KeyRole, VerdictRole };

    ReportBrowserModel(Session& session, QObject* parent = nullptr);

    // Lists the given catalogue with the mode; false when the database failed.
    bool reload(const QList<ReportColumnDef>& catalogue, ReportListMode mode);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // Sorts by the verdict column, worst first for a descending order, each
    // average keeping its members under it; other columns keep the stored order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The last column: the worst verdict of the report's checks.
    int verdictColumn() const { return static_cast<int>(names_.size()); }
    Verdict verdictAt(int row) const { return rows_.at(row).verdict; }

    // The names of the grid's stored columns, "#" first.
    const QStringList& columnNames() const { return names_; }
    qint64 keyAt(int row) const;
    ReportRowKind kindAt(int row) const { return rows_.at(row).kind; }
    // Reads every remaining batch.
    void fetchAll();
    // The language changed: the headers and the kind and verdict cells read anew.
    void retranslate();

  private:
    struct Row {
        ReportRowKind kind;
        QVariantList values;
        Verdict verdict = Verdict::NotApplicable;
    };
    Row makeRow(ReportRowKind kind, const QVariantList& values) const;
    QList<Row> readBatch();
    void appendGroup(const QList<QVariantList>& group, QList<Row>& out) const;
    QString cellText(const Row& row, int column) const;

    Session& session_;
    QList<ReportColumnDef> catalogue_;
    ReportListMode mode_;
    QStringList names_;    // grid columns
    QStringList queried_;  // query columns: the grid's plus what grouping needs
    QList<Row> rows_;
    CheckLimits limits_;
    mutable QHash<int, std::optional<double>> power_;  // by customer, read once per reload
    qint64 lastNumber_ = 0;
    bool atEnd_ = true;
};

// The number of rows the browser lists in that mode; -1 when the database failed.
qint64 CountListedReports(Session& session, ReportListMode mode);
// The grid's column names: "#" and the next eleven visible or mandatory
// catalogue entries, fewer when fewer qualify.
QStringList BrowserGridColumns(const QList<ReportColumnDef>& catalogue);
