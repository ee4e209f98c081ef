#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <optional>

#include "records/Boilers.h"
#include "records/CustomerSlots.h"

struct Session;

// The rows of Boilers for the customers window's grid; a row that an
// instrument slot holds is painted in that slot's colour.
class CustomerGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit CustomerGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setRows(QList<CustomerRow> rows);
    void setSlots(const ClientSlotsType& slots);
    // Caption and unit of each column: the grid's two header rows.
    void setHeaders(const QStringList& captions, const QStringList& units);

    const QList<CustomerRow>& rows() const { return rows_; }
    std::optional<SlotColour> rowColour(int row) const { return colours_.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void paint();

    QList<CustomerRow> rows_;
    ClientSlotsType slots_;
    QList<std::optional<SlotColour>> colours_;
    QStringList captions_;
    QStringList units_;
};

// The captions and units of the grid's columns, in the current language.
void NaglowkiNarodoweBazyKlientow(Session& session, QStringList& captions, QStringList& units);
