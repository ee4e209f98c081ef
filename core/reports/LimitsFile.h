#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <limits>
#include <optional>

struct Session;

// A band of nominal boiler power and the stack-loss limit for it.
struct PowerBand {
    double from = 0;                                      // kW, held by the band
    double to = std::numeric_limits<double>::infinity();  // kW, held by the band
    double limit = 0;                                     // %
};

// The numbers the report checks compare with. The defaults are the usual
// action levels; data/limits.ini may change any of them.
struct CheckLimits {
    double coCo2Advise = 0.004;
    double coCo2Fail = 0.008;
    // The first band holding the power wins, so a shared edge (25, 50 kW)
    // belongs to the lower band.
    QList<PowerBand> stackLossBands = {{4, 25, 11}, {25, 50, 10}, {50, PowerBand().to, 9}};
    std::optional<double> coUndiluted;  // none until the user sets one

    std::optional<double> stackLossFor(double powerKw) const;
};

inline const QString kLimitsFileName = QStringLiteral("limits.ini");

// Reads the contents of a limits file. When a value is not valid (a finite
// number not below 0), *problem names it ("[section] key = value") and the
// defaults come back whole, so a half-read file never mixes with them.
CheckLimits ParseLimits(const QByteArray& contents, QString* problem);
// The limits of the data folder; a missing file gives the defaults. A file
// that cannot be used (not a regular file, too large, unreadable, a bad
// value) is reported and gives the defaults.
CheckLimits LoadLimits(Session& session);

// The contents of the data folder's limits file; nothing when it is missing
// or cannot be used (*problem then says why).
std::optional<QByteArray> ReadLimitsFile(Session& session, QString* problem);
// Tells the user the limits file cannot be used and why; the built-in values apply.
void ShowLimitsProblem(Session& session, const QString& problem);
