#pragma once

#include "reports/ReportViewBase.h"

// The pressure meter's report in full.
class frmRaportBaroxa : public ReportViewBase {
    Q_OBJECT

  public:
    frmRaportBaroxa(Session& session, qint64 key, QWidget* parent = nullptr);

  protected:
    // The customer is the one of the report the view was opened on.
    bool customerFollowsSeries() const override { return false; }
};
