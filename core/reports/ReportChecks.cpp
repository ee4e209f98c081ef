/*
 * Runs a fixed table of checks over a report's stored values and turns their verdicts into names,
 * text keys, colours and formatted numbers. Each table row pairs a value getter with a thresholds
 * getter built from CheckLimits and the inputs. runCheck compares the one against the other, and
 * RunChecks walks the table in order. Inputs come from the browser's rows or, through
 * CheckStoredReport, from one stored report with its customer's boiler power.
 */
#include "reports/ReportChecks.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "database/ReportQueries.h"
#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "lang/Lang.h"
#include "session/Session.h"

namespace {

struct Thresholds {
    std::optional<double> advise;
    std::optional<double> fail;
};

// One row per check: where its value comes from, what it is held against,
// and whether reaching the threshold already counts (action levels) or only
// going past it (a limit that may be met).
struct CheckRow {
    const char* id;
    std::optional<double> (*value)(const CheckInputs&);
    Thresholds (*thresholds)(const CheckLimits&, const CheckInputs&);
    bool reachingCounts;
};

std::optional<double> column(const CheckInputs& in, const char* name) {
    return StoredNumber(in.stored.value(QString::fromLatin1(name)));
}

std::optional<double> coCo2Ratio(const CheckInputs& in) {
    const auto co = column(in, "CO");
    const auto co2 = column(in, "CO2");
    if (!co || !co2 || *co2 <= 0) {
        return std::nullopt;
    }
    // With CO 100 and CO2 10 the ratio is 100 / 100000 = 0.001; there is none when either is
    // missing or CO2 is not positive.
    return *co / (*co2 * 10000.0);
}

// Table order sets each check's text key in CheckTextKey, TxtCheck_020 for the first, so moving a
// row changes its caption. Only the first row has an advise threshold, and stack loss has no fail
// threshold while the boiler power is unknown.
const CheckRow kChecks[] = {
    {"co_co2_ratio", coCo2Ratio,
     [](const CheckLimits& l, const CheckInputs&) {
         return Thresholds{l.coCo2Advise, l.coCo2Fail};
     },
     true},
    {"stack_loss", [](const CheckInputs& in) { return column(in, "SL"); },
     [](const CheckLimits& l, const CheckInputs& in) {
         return Thresholds{std::nullopt,
                           in.boilerPowerKw ? l.stackLossFor(*in.boilerPowerKw) : std::nullopt};
     },
     false},
    {"co_undiluted", [](const CheckInputs& in) { return column(in, "COu"); },
     [](const CheckLimits& l, const CheckInputs&) {
         return Thresholds{std::nullopt, l.coUndiluted};
     },
     false},
};

CheckResult runCheck(const CheckRow& row, const CheckLimits& limits, const CheckInputs& inputs) {
    CheckResult result;
    result.check = QString::fromLatin1(row.id);
    result.value = row.value(inputs);
    const Thresholds t = row.thresholds(limits, inputs);
    result.advise = t.advise;
    result.fail = t.fail;
    // The advise threshold when there is one, else the fail threshold.
    result.limit = t.advise ? t.advise : t.fail;
    // Without a value or a fail threshold the verdict stays NotApplicable, even when an advise
    // threshold exists.
    if (!result.value || !t.fail) {
        return result;
    }
    const double v = *result.value;
    auto beyond = [&](double threshold) {
        return row.reachingCounts ? v >= threshold : v > threshold;
    };
    // With advise 0.01, fail 0.02 and reaching counted, 0.01 gives Advise and 0.02 gives Fail; a
    // stack loss exactly at its limit passes.
    result.verdict = beyond(*t.fail)                 ? Verdict::Fail
                     : t.advise && beyond(*t.advise) ? Verdict::Advise
                                                     : Verdict::Pass;
    return result;
}

}  // namespace

QList<CheckResult> RunChecks(const CheckLimits& limits, const CheckInputs& inputs) {
    QList<CheckResult> results;
    for (const CheckRow& row : kChecks) {
        results.append(runCheck(row, limits, inputs));
    }
    return results;
}

Verdict WorstVerdict(const QList<CheckResult>& results) {
    Verdict worst = Verdict::NotApplicable;
    for (const CheckResult& r : results) {
        // Relies on the enum's severity order; an empty list gives NotApplicable.
        worst = std::max(worst, r.verdict);
    }
    return worst;
}

QString VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return QStringLiteral("pass");
        case Verdict::Advise:
            return QStringLiteral("advise");
        case Verdict::Fail:
            return QStringLiteral("fail");
        case Verdict::NotApplicable:
            break;
    }
    return QStringLiteral("n/a");
}

QString VerdictTextKey(Verdict verdict) {
    // 10 plus the enum position in three digits: NotApplicable is TxtCheck_010 and Fail is
    // TxtCheck_013.
    return QStringLiteral("TxtCheck_%1").arg(10 + static_cast<int>(verdict), 3, 10, QChar('0'));
}

QString CheckTextKey(const QString& check) {
    for (int i = 0; i < int(std::size(kChecks)); ++i) {
        if (check == QLatin1String(kChecks[i].id)) {
            return QStringLiteral("TxtCheck_%1").arg(20 + i, 3, 10, QChar('0'));
        }
    }
    // A name not in the table gives an empty key.
    return {};
}

quint32 VerdictRgb(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return 0x2e7d32;
        case Verdict::Advise:
            return 0xef8f00;
        case Verdict::Fail:
            return 0xc62828;
        case Verdict::NotApplicable:
            break;
    }
    return 0x757575;
}

QString CheckNumberText(Session& session, const std::optional<double>& value) {
    if (!value) {
        return QStringLiteral("---");
    }
    // Four significant digits, so 123.456 shows as 123.5. The dot then becomes the first character
    // of the user's decimal separator, or stays when that separator is empty.
    QString text = QString::number(*value, 'g', 4);
    return text.replace(QChar('.'), session.Lang.strSepDecimental.left(1).isEmpty()
                                        ? QChar('.')
                                        : session.Lang.strSepDecimental.at(0));
}

QString CheckLimitText(Session& session, const CheckResult& result) {
    if (result.advise && result.fail) {
        return session.Texts["TxtCheck_050"].arg(CheckNumberText(session, result.advise),
                                                 CheckNumberText(session, result.fail));
    }
    // With a single threshold, limit is that threshold.
    return CheckNumberText(session, result.limit);
}

std::optional<double> StoredNumber(const QString& text) {
    QString t = text.trimmed();
    // Comma becomes dot first, so "1,5" reads as 1.5, while "---" or an empty text fails to read.
    t.replace(QChar(','), QChar('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

const QStringList& CheckedColumns() {
    static const QStringList names = {"CO", "CO2", "SL", "COu", "Customer"};
    return names;
}

std::optional<double> PowerFromText(const QString& text) {
    // Power is free text: take the leading number of "24 kW" or "24,5".
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([0-9]+(?:[.,][0-9]+)?))"));
    const auto match = leading.match(text);
    return match.hasMatch() ? StoredNumber(match.captured(1)) : std::nullopt;
}

std::optional<double> BoilerPower(Session& session, int customerNo) {
    ReportsDb connection(session);
    SqlQuery q(connection.db());
    // The first Boilers row by rowid decides when a customer has several; a closed database or a
    // failed prepare gives none.
    if (!connection.isOpen() ||
        !q.prepare(QStringLiteral(
            "SELECT [Power] FROM Boilers WHERE [Customer No]=? ORDER BY rowid LIMIT 1"))) {
        return std::nullopt;
    }
    q.addBindValue(customerNo);
    return q.exec() && q.next() ? PowerFromText(q.value(0).toString()) : std::nullopt;
}

std::optional<QList<CheckResult>> CheckStoredReport(Session& session, qint64 key,
                                                    const CheckLimits& limits) {
    const ReportRows rows = SelectReportByKey(session, key);
    if (!rows.ok || rows.isEmpty()) {
        return std::nullopt;
    }
    CheckInputs inputs;
    // Only the first row found for the key is checked, and the boiler power is read anew on each
    // call, without the browser's cache.
    for (const QString& name : CheckedColumns()) {
        inputs.stored.insert(name, rows.value(0, name).toString());
    }
    const int customer = inputs.stored.value(QStringLiteral("Customer")).toInt();
    inputs.boilerPowerKw = customer > 0 ? BoilerPower(session, customer) : std::nullopt;
    return RunChecks(limits, inputs);
}
