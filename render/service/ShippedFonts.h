#pragma once

#include <QString>

// The family of the Unicode font shipped in the installation's Fonts folder,
// registered with the application on first use, else the same font installed
// on the system; empty when neither is there.
QString ShippedFontFamily(const QString& installFolder);
