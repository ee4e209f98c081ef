/*
 * Declares the gas analyzer's report view; it exposes the soot labels and the checks panel that
 * its showExtras fills for each report shown.
 */
#pragma once

#include "reports/ReportViewBase.h"

class ChecksPanel;

// The gas analyzer's report in full.
class frmRaport : public ReportViewBase {
    Q_OBJECT

  public:
    frmRaport(Session& session, qint64 key, QWidget* parent = nullptr);

    QList<QLabel*> sootLines() const { return soot_; }
    ChecksPanel* checksPanel() const { return checks_; }

  protected:
    void showExtras(const ShownReport& report) override;

  private:
    void buildFrames();
    QList<QLabel*> soot_;
    ChecksPanel* checks_ = nullptr;
};
