#pragma once

#include <QList>
#include <QWidget>

#include "records/BoilerHistory.h"

class QChart;
class QTableWidget;
class UnitChart;
struct Session;

// A customer's boiler over the years: the charted columns of every stored
// report with the stack-loss limit of the boiler, and the same rows beneath.
class BoilerHistoryView : public QWidget {
  public:
    BoilerHistoryView(Session& session, int customerNo, QWidget* parent = nullptr);

    const QList<HistoryRow>& rows() const { return rows_; }
    QChart* chart() const;
    UnitChart* unitChart() const { return chart_; }
    QTableWidget* table() const { return table_; }

  private:
    void fillChart(int customerNo);
    void fillTable();

    Session& session_;
    QList<HistoryRow> rows_;
    UnitChart* chart_;
    QTableWidget* table_;
};
