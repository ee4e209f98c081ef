#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

struct Session;

// How long a gas sensor lasts and how far its sensitivity may move, from the
// [SensorLife] section of the limits file: one key per gas label in months,
// and MaxDriftPercent.
struct SensorLifeLimits {
    // Upper-case gas labels; the built-in lives are the makers' usual ones.
    QMap<QString, int> lifeMonths = {{"O2", 24},  {"CO", 48},  {"NO", 36},  {"NO2", 24},
                                     {"SO2", 36}, {"H2S", 36}, {"CL2", 24}, {"H2", 36}};
    double maxDriftPercent = 25;

    // Nothing for a label without a life (an empty slot, an unknown gas).
    std::optional<int> lifeFor(const QString& gas) const;
};

// Reads the section from a limits file's contents. A value that is not valid
// (a life that is not a whole number of months from 1 to 600, a drift that
// is not a number above 0) is named in *problem, and the built-in values come
// back whole.
SensorLifeLimits ParseSensorLife(const QByteArray& contents, QString* problem);
// The limits of the data folder; a missing file gives the built-in ones, a
// file that cannot be used or a bad value is reported and gives them too.
SensorLifeLimits LoadSensorLife(Session& session);
