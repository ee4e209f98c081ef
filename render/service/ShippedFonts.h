#pragma once

#include <QString>

// The family of the Unicode font shipped in the installation's Fonts folder,
// registered with the application on first use; empty when it is missing.
QString ShippedFontFamily(const QString& installFolder);
