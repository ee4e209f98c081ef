#pragma once

#include <QDate>
#include <QString>

// A free file name for a display capture: folder/YYMMDD.ext, or the first free
// folder/YYMMDD_n.ext for n = 1, 2, ... Creates the folder (one level) first.
QString NextCaptureFileName(const QString& folder, const QString& extension,
                            const QDate& today = QDate::currentDate());
