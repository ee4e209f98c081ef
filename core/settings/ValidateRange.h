#pragma once

#include <QString>

#include <optional>

struct Session;

// A number typed by the user: blanks around it are ignored and either the
// point or the given separator marks the decimals.
std::optional<double> ParseNumber(const QString& text, const QString& decimalSeparator = ".");

enum class RangeVerdict { Ok, NotNumeric, OutOfRange };

// Outcome of checking one field against inclusive bounds.
struct RangeCheck {
    RangeVerdict verdict = RangeVerdict::Ok;
    double min = 0;
    double max = 0;

    bool ok() const { return verdict == RangeVerdict::Ok; }
    // Only a number out of range sends the focus back to its box.
    bool wantsFocus() const { return verdict == RangeVerdict::OutOfRange; }
    // Plain description for the command-line tool, e.g. "12 is outside 0 to 10".
    QString describe(const QString& text) const;
};

// A hidden field always passes.
RangeCheck CheckRange(const QString& text, double min, double max, bool visible = true,
                      const QString& decimalSeparator = ".");
// The check with the session's decimal separator; a failure shows the
// program's validation message. True when the field passes.
bool ValidateRange(Session& session, const QString& text, double min, double max,
                   bool visible = true);
