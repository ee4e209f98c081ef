/*
 * Builds the session by allocating one Records block that owns the subsystems' records and binding
 * each reference member to its field there. The destructor is defined here, where Records is
 * complete, so the unique_ptr can delete it.
 */
#include "session/Session.h"

#include "app/UserInfo.h"
#include "calibration/CalibrationData.h"
#include "database/DatabaseFault.h"
#include "layouts/ChartCodecs.h"
#include "layouts/PrintoutCodecs.h"
#include "layouts/ScreenCodecs.h"
#include "records/FuelCodecs.h"
#include "reports/ReportRecord.h"
#include "session/Connection.h"
#include "settings/AnalyzerSettings.h"

struct Session::Records {
    DatabaseFault ReportsDbFault;
    AnalyzerSettings Settings;
    CalibrationRecord CalibrationData;
    // The table is sized up front, so code that indexes it finds all kReportTableSize entries
    // before any download.
    ReportTableType ReportTable = ReportTableType(kReportTableSize);
    ScreenTableType ScreenTable;
    PrintoutTableType PrintoutTable = EmptyPrintoutTable();
    UserTextsType UserTexts;
    ChartLimitsType ChartLimits;
    ActiveChartsType ActiveCharts{};
    UserFuelsType UserFuels;
    UserInfoRecord UserInfo;
};

Session::Session(Frontend& ui)
    : records_(std::make_unique<Records>()),
      frontend(ui),
      ReportsDbFault(records_->ReportsDbFault),
      Settings(records_->Settings),
      CalibrationData(records_->CalibrationData),
      ReportTable(records_->ReportTable),
      ScreenTable(records_->ScreenTable),
      PrintoutTable(records_->PrintoutTable),
      UserTexts(records_->UserTexts),
      ChartLimits(records_->ChartLimits),
      ActiveCharts(records_->ActiveCharts),
      UserFuels(records_->UserFuels),
      UserInfo(records_->UserInfo) {
    // The callback captures this. Because a session cannot be copied, the captured pointer always
    // names the object that owns this link.
    link.onLost = [this](LinkLoss how) { InstrumentLost(*this, how); };
}

Session::~Session() = default;
