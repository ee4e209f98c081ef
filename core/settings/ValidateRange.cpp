/*
 * Parses numbers typed with the user's decimal separator and checks them against an inclusive
 * range. CheckRange returns a verdict together with the bounds, and describe turns a failing
 * verdict into text. ValidateRange uses the session's separator and shows the error message box
 * when a check fails.
 */
#include "settings/ValidateRange.h"

#include <QLocale>

#include <cmath>

#include "lang/Lang.h"
#include "session/Session.h"

std::optional<double> ParseNumber(const QString& text, const QString& decimalSeparator) {
    QString t = text.trimmed();
    // The separator is swapped for '.' and the text is parsed in the C locale, so "1,5" with ","
    // gives 1.5. An empty separator leaves the text unchanged, and infinite or NaN results are
    // rejected.
    if (!decimalSeparator.isEmpty() && decimalSeparator != ".") {
        t.replace(decimalSeparator, ".");
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString RangeCheck::describe(const QString& text) const {
    switch (verdict) {
        case RangeVerdict::NotNumeric:
            return QStringLiteral("\"%1\" is not a number").arg(text);
        case RangeVerdict::OutOfRange:
            return QStringLiteral("%1 is outside %2 to %3").arg(text.trimmed()).arg(min).arg(max);
        case RangeVerdict::Ok:
            break;
    }
    return {};
}

RangeCheck CheckRange(const QString& text, double min, double max, bool visible,
                      const QString& decimalSeparator) {
    RangeCheck check{RangeVerdict::Ok, min, max};
    // A hidden control always passes, and its text is not parsed.
    if (!visible) {
        return check;
    }
    const auto value = ParseNumber(text, decimalSeparator);
    if (!value) {
        check.verdict = RangeVerdict::NotNumeric;
    } else if (*value < min || *value > max) {
        check.verdict = RangeVerdict::OutOfRange;
    }
    return check;
}

bool ValidateRange(Session& session, const QString& text, double min, double max, bool visible) {
    if (CheckRange(text, min, max, visible, session.Lang.strSepDecimental).ok()) {
        return true;
    }
    session.frontend.showMessage(session.Texts["TxtMsg_013"], session.Texts["TxtMsg_042"],
                                 MessageIcon::Critical);
    return false;
}
