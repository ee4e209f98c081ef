#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "reports/ReportColumns.h"

struct Session;

// What the browser lists besides singles and averages.
struct ReportListMode {
    bool partial = false;     // each average followed by the members of its series
    bool incomplete = false;  // members whose series has no stored average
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
    enum Roles { CaptionRole = Qt::UserRole + 1, UnitRole, KindRole, KeyRole };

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

    // The names of the grid's columns, "#" first.
    const QStringList& columnNames() const { return names_; }
    qint64 keyAt(int row) const;
    ReportRowKind kindAt(int row) const { return rows_.at(row).kind; }
    // Reads every remaining batch.
    void fetchAll();

  private:
    struct Row {
        ReportRowKind kind;
        QVariantList values;
    };
    QList<Row> readBatch();
    void appendGroup(const QList<QVariantList>& group, QList<Row>& out) const;
    QString cellText(const Row& row, int column) const;

    Session& session_;
    QList<ReportColumnDef> catalogue_;
    ReportListMode mode_;
    QStringList names_;    // grid columns
    QStringList queried_;  // query columns: the grid's plus what grouping needs
    QList<Row> rows_;
    qint64 lastNumber_ = 0;
    bool atEnd_ = true;
};

// The number of rows the browser lists in that mode; -1 when the database failed.
qint64 CountListedReports(Session& session, ReportListMode mode);
// The grid's column names: "#" and the next eleven visible or mandatory
// catalogue entries, fewer when fewer qualify.
QStringList BrowserGridColumns(const QList<ReportColumnDef>& catalogue);
