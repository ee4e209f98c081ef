/*
 * Loads the report-check limits from limits.ini in the data folder. ReadLimitsFile fetches the
 * bytes through ReadUserFile with a size cap, and ParseLimits reads them into a CheckLimits that
 * starts from the defaults. LoadLimits joins the two and shows any problem. Every bad value makes
 * a helper throw BadValue; ParseLimits catches it and returns plain defaults, with the offending
 * entry in *problem.
 */
#include "reports/LimitsFile.h"

#include <QRegularExpression>

#include <cmath>

#include "app/FileUtil.h"
#include "app/IniFile.h"
#include "session/Session.h"

namespace {

// Reading stops at the first empty band key, so band3 is never read when band2 is empty.
constexpr int kMaxBands = 9;
// A few hundred bytes in practice; far more is no limits file.
constexpr qint64 kMaxLimitsFileSize = 65536;

struct BadValue {
    QString where;
};

// "nan" and "inf" read as numbers, yet no comparison with nan fails and
// nothing exceeds inf: either would pass every report.
std::optional<double> parseNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Reads a number, keeping the fallback for an absent or empty key.
double readNumber(const QStringList& ini, const QString& section, const QString& key,
                  double fallback) {
    const QString text = IniValue(ini, section, key, QString()).trimmed();
    if (text.isEmpty()) {
        return fallback;
    }
    const auto value = parseNumber(text);
    // Negative values are rejected along with non-numbers.
    if (!value || *value < 0) {
        throw BadValue{QStringLiteral("[%1] %2 = %3").arg(section, key, text)};
    }
    return *value;
}

// "FROM-TO: LIMIT", TO empty for no upper end.
PowerBand parseBand(const QString& key, const QString& text) {
    // Numbers may hold only digits and dots, so signs and exponents do not match; "1.2.3" matches
    // the pattern but parseNumber rejects it.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([0-9.]+)\s*-\s*([0-9.]*)\s*:\s*([0-9.]+)\s*$)"));
    const auto match = pattern.match(text);
    const auto from = parseNumber(match.captured(1));
    // An empty TO gives infinity, the open upper end.
    const auto to = match.captured(2).isEmpty() ? std::optional<double>(PowerBand().to)
                                                : parseNumber(match.captured(2));
    const auto limit = parseNumber(match.captured(3));
    // from may equal to. The captures of a failed match are empty and parse to nothing, so every
    // such case throws here.
    if (!match.hasMatch() || !from || !to || !limit || *from > *to) {
        throw BadValue{QStringLiteral("[stack_loss] %1 = %2").arg(key, text)};
    }
    return {*from, *to, *limit};
}

void readBands(const QStringList& ini, CheckLimits& limits) {
    QList<PowerBand> bands;
    for (int i = 1; i <= kMaxBands; ++i) {
        const QString key = QStringLiteral("band%1").arg(i);
        const QString text = IniValue(ini, QStringLiteral("stack_loss"), key, QString()).trimmed();
        if (text.isEmpty()) {
            break;
        }
        bands.append(parseBand(key, text));
    }
    if (!bands.isEmpty()) {
        // Bands from the file replace all the default bands; when there are none, the defaults
        // stay.
        limits.stackLossBands = bands;
    }
}

}  // namespace

// Bands are tried in order with both ends inclusive. With the defaults, 25 kW matches {4, 25, 11}
// first and gives 11, while anything below 4 kW gives nothing.
std::optional<double> CheckLimits::stackLossFor(double powerKw) const {
    for (const PowerBand& band : stackLossBands) {
        if (powerKw >= band.from && powerKw <= band.to) {
            return band.limit;
        }
    }
    return std::nullopt;
}

CheckLimits ParseLimits(const QByteArray& contents, QString* problem) {
    problem->clear();
    CheckLimits limits;
    const QStringList ini = IniLines(contents);
    try {
        const QString ratio = QStringLiteral("co_co2_ratio");
        limits.coCo2Advise = readNumber(ini, ratio, QStringLiteral("advise"), limits.coCo2Advise);
        limits.coCo2Fail = readNumber(ini, ratio, QStringLiteral("fail"), limits.coCo2Fail);
        // The check uses the merged values, so a file that sets only advise above the default fail
        // is rejected.
        if (limits.coCo2Advise > limits.coCo2Fail) {
            throw BadValue{QStringLiteral("[%1] advise > fail").arg(ratio)};
        }
        readBands(ini, limits);
        // readNumber never returns a negative parsed value, so -1 can only mean the key was
        // absent.
        const double unset = -1;
        const double co =
            readNumber(ini, QStringLiteral("co_undiluted"), QStringLiteral("limit"), unset);
        if (co != unset) {
            limits.coUndiluted = co;
        }
    } catch (const BadValue& bad) {
        *problem = bad.where;
        return CheckLimits();
    }
    return limits;
}

CheckLimits LoadLimits(Session& session) {
    QString problem;
    const std::optional<QByteArray> contents = ReadLimitsFile(session, &problem);
    // A missing file gives no contents and an empty problem, so nothing is shown.
    const CheckLimits limits = contents ? ParseLimits(*contents, &problem) : CheckLimits();
    if (!problem.isEmpty()) {
        ShowLimitsProblem(session, problem);
    }
    return limits;
}

std::optional<QByteArray> ReadLimitsFile(Session& session, QString* problem) {
    problem->clear();
    const UserFile file =
        ReadUserFile(session.DataFolder + "/" + kLimitsFileName, kMaxLimitsFileSize);
    // Missing is the only fault that stays silent.
    if (file.fault == UserFile::Fault::Missing) {
        return std::nullopt;
    }
    if (!file.ok()) {
        *problem = UserFileFaultText(session, file);
        return std::nullopt;
    }
    return file.bytes;
}

void ShowLimitsProblem(Session& session, const QString& problem) {
    const QString path = session.DataFolder + "/" + kLimitsFileName;
    session.frontend.showMessage(session.Texts["TxtCheck_001"].arg(path, problem),
                                 session.TitleText, MessageIcon::Exclamation);
}
