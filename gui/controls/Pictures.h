#pragma once

#include <QIcon>
#include <QPixmap>

// Pictures of the installation folder's "icons" folder, by name ("online", "report", ...).
QIcon ProgramPicture(const QString& name);
// The brand picture of the splash window and the about box.
QPixmap BrandPicture(const QString& brandKey);
