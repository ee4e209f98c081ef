#pragma once

#include <QList>
#include <QString>

#include "reports/ReportBrowserModel.h"
#include "reports/ReportColumns.h"

struct Session;

inline const char* const kBrowserSection = "RaportBaza";

// One "rowVis_Width" value: visible when it starts with "1"; the width from the
// third character on, 1500 when below 50.
void ApplyColumnSetting(ReportColumnDef& column, const QString& value);
QString ColumnSettingText(const ReportColumnDef& column);

// Reads the visibility and width of every entry and the two check boxes.
ReportListMode ReadBrowserSettings(Session& session, QList<ReportColumnDef>& catalogue);
void SaveBrowserSettings(Session& session, const QList<ReportColumnDef>& catalogue,
                         ReportListMode mode);
