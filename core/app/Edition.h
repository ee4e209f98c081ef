#pragma once

#include <QString>
#include <QtGlobal>

struct Session;

// Edition key for an instrument type code; empty when the code names none.
QString EditionForTypeCode(quint8 typeCode);
// Edition key from the executable's name; a later match in the table wins.
QString EditionForExecutableName(const QString& executableName);
// Sets EditionKey and BrandKey from the probe's type code (0: no instrument,
// then the executable's name decides), then TitleText from BrandKey.
void ChooseEdition(Session& session, quint8 probeTypeCode);
// Sets TitleText for BrandKey; an unknown brand becomes "Velkar".
void ApplyBrandTitle(Session& session);
// Web site of the brand, shown in the about box.
QString BrandWebSite(const QString& brandKey);
// Index of the brand's splash and about picture.
int SplashPictureIndex(const QString& brandKey);
// The main window caption: title, ", v. " and the version as major.minor.0.revision.
QString MainCaption(const QString& titleText, int major, int minor, int revision);
QString MainCaption(const QString& titleText);
