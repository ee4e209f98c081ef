#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

struct Session;

// One column of the reports table as the program knows it.
struct ReportColumnDef {
    QString Name;     // column name in Reports
    QString SqlType;  // declared type when the column is added
    bool NotInChooser = false;
    bool Mandatory = false;
    bool Visible = true;
    QString Caption;      // grid header; a text key when it starts with "Txt"
    QString Description;  // chooser label; "full_text" means the caption
    QString Unit;         // second header row
    qint16 Width = 1500;
    qint16 Group = 0;  // entries of one non-zero group switch together
};

inline constexpr int kReportColumnCount = 73;

// The catalogue of the 73 report columns in table order.
QList<ReportColumnDef> BuildReportColumns();
// Position of the column in the catalogue; -1 when it is not there.
int ReportColumnIndex(const QString& name);
// The unit a stored value of the column is in, bracketed like the catalogue's.
// Draft and pressure are decoded in hPa while the grid and the export keep the
// catalogue's header unit; empty for a column not in the catalogue.
QString DecodedUnit(const QString& column);
// The caption as shown: the dictionary text when it is a text key.
QString ReportColumnCaption(Session& session, const ReportColumnDef& column);
