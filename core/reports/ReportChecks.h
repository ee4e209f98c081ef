#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

#include "reports/LimitsFile.h"

struct Session;

// Ordered from least to most severe, so the worst of several is the largest.
enum class Verdict { NotApplicable, Pass, Advise, Fail };

// What the checks look at: a report's stored texts by column name, and the
// nominal power of the customer's boiler when it is known.
struct CheckInputs {
    QHash<QString, QString> stored;
    std::optional<double> boilerPowerKw;
};

struct CheckResult {
    QString check;  // "co_co2_ratio", "stack_loss", "co_undiluted"
    std::optional<double> value;
    std::optional<double> limit;   // the first value that no longer passes, or the pass limit
    std::optional<double> advise;  // where advice starts, for checks that have it
    std::optional<double> fail;
    Verdict verdict = Verdict::NotApplicable;
};

// Every check of the table, in table order.
QList<CheckResult> RunChecks(const CheckLimits& limits, const CheckInputs& inputs);
Verdict WorstVerdict(const QList<CheckResult>& results);
// "pass", "advise", "fail", "n/a".
QString VerdictName(Verdict verdict);
// The text key of the verdict and of a check's name.
QString VerdictTextKey(Verdict verdict);
QString CheckTextKey(const QString& check);

// The colour a verdict is shown in (0xRRGGBB), the same on screen and paper.
quint32 VerdictRgb(Verdict verdict);
// A number as the report views and the printout show it, with the user's
// decimal separator; "---" for none.
QString CheckNumberText(Session& session, const std::optional<double>& value);
// The limit of a check as shown: both thresholds where it has two.
QString CheckLimitText(Session& session, const CheckResult& result);

// A stored value as a number: "---", empty or unreadable give none; either
// decimal separator is taken, as the file may come from another locale.
std::optional<double> StoredNumber(const QString& text);

// The columns the checks read, and the customer column that finds the boiler.
const QStringList& CheckedColumns();

// The leading number of a power text ("24 kW", "24,5"); none without one.
std::optional<double> PowerFromText(const QString& text);
// The nominal power of a customer's boiler in kW; none without a boiler row
// or a power that reads as a number.
std::optional<double> BoilerPower(Session& session, int customerNo);
// The checks of a stored report; none when there is no report with that key.
std::optional<QList<CheckResult>> CheckStoredReport(Session& session, qint64 key,
                                                    const CheckLimits& limits);
