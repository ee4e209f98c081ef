#pragma once

#include <QColor>
#include <QGroupBox>
#include <QString>

#include <optional>

#include "reports/ReportChecks.h"

class QTableWidget;
struct Session;
struct ShownReport;

// The colour a verdict is shown in, the same in every window.
QColor VerdictColour(Verdict verdict);

// The checks of the report a view shows: value, limit and verdict per check.
class ChecksPanel : public QGroupBox {
  public:
    ChecksPanel(Session& session, QWidget* parent);
    void showReport(const ShownReport& report);
    QTableWidget* table() const { return table_; }

  private:
    Session& session_;
    CheckLimits limits_;
    QTableWidget* table_;
};
