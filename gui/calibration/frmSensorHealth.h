#pragma once

#include <QDialog>

#include "health/SensorHealthRead.h"

class QLabel;
class QTableWidget;
class UnitChart;
struct Session;

// The age, life and sensitivity drift of every gas sensor of the connected
// analyser: a row per sensor slot with its status in colour, and each toxic
// channel's sensitivity over the stored gas calibrations.
class frmSensorHealth : public QDialog {
    Q_OBJECT

  public:
    explicit frmSensorHealth(Session& session, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    UnitChart* chart() const { return chart_; }
    QLabel* note() const { return note_; }
    const SensorHealthReport& report() const { return report_; }

  private:
    void fillTable();
    void fillChart();
    QString text(const char* key, const char* fallback) const;

    Session& session_;
    SensorHealthReport report_;
    QTableWidget* table_;
    UnitChart* chart_;
    QLabel* note_;
};
