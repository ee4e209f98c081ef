/*
 * Turns the [SensorLife] section of the limits file into a life in months per gas label and a
 * maximum drift percent. ParseSensorLife walks the section's keys and checks each value with
 * parseLife or parseDrift. The first bad value throws BadLife out of the loop, and the built-in
 * limits come back whole. LoadSensorLife reads the file through the session, parses it when there
 * is one, and shows any problem from either step.
 */
#include "health/SensorLife.h"

#include <cmath>

#include "app/IniFile.h"
#include "reports/LimitsFile.h"

namespace {

const QString kSection = QStringLiteral("SensorLife");
const QString kDriftKey = QStringLiteral("MaxDriftPercent");
constexpr int kLongestLife = 600;  // fifty years: no cell lasts that long

// Carries the "[section] key = value" text of the first bad value from the parse helpers to the
// catch in ParseSensorLife.
struct BadLife {
    QString where;
};

int parseLife(const QString& key, const QString& text) {
    bool ok = false;
    const int months = text.toInt(&ok);
    // "24" gives 24, while "0", "601" and "12.5" all throw; toInt fails on a fraction.
    if (!ok || months < 1 || months > kLongestLife) {
        throw BadLife{QStringLiteral("[%1] %2 = %3").arg(kSection, key, text)};
    }
    return months;
}

double parseDrift(const QString& text) {
    bool ok = false;
    const double percent = text.toDouble(&ok);
    // isfinite keeps NaN and infinity out even when the text converts.
    if (!ok || !std::isfinite(percent) || percent <= 0) {
        throw BadLife{QStringLiteral("[%1] %2 = %3").arg(kSection, kDriftKey, text)};
    }
    return percent;
}

}  // namespace

std::optional<int> SensorLifeLimits::lifeFor(const QString& gas) const {
    // The stored keys were upper-cased when parsed, so " co " finds the "CO" entry.
    const auto it = lifeMonths.constFind(gas.trimmed().toUpper());
    return it == lifeMonths.cend() ? std::nullopt : std::optional<int>(*it);
}

SensorLifeLimits ParseSensorLife(const QByteArray& contents, QString* problem) {
    problem->clear();
    SensorLifeLimits limits;
    const QStringList ini = IniLines(contents);
    try {
        for (const QString& key : IniKeys(ini, kSection)) {
            const QString text = IniValue(ini, kSection, key, QString()).trimmed();
            if (text.isEmpty()) {
                continue;  // the built-in value stays
            }
            // Only the drift key is special, and it matches in any case. Every other key is taken
            // as a gas label, so an unknown label such as "NH3" adds an entry and a known one
            // replaces its built-in life.
            if (key.compare(kDriftKey, Qt::CaseInsensitive) == 0) {
                limits.maxDriftPercent = parseDrift(text);
            } else {
                limits.lifeMonths[key.toUpper()] = parseLife(key, text);
            }
        }
    } catch (const BadLife& bad) {
        *problem = bad.where;
        // Values already parsed from earlier keys are dropped too, so a file is used whole or not
        // at all.
        return SensorLifeLimits();
    }
    return limits;
}

SensorLifeLimits LoadSensorLife(Session& session) {
    QString problem;
    const std::optional<QByteArray> contents = ReadLimitsFile(session, &problem);
    const SensorLifeLimits limits =
        contents ? ParseSensorLife(*contents, &problem) : SensorLifeLimits();
    if (!problem.isEmpty()) {
        ShowLimitsProblem(session, problem);
    }
    return limits;
}
