#pragma once

#include <QString>

// A quantity's caption taken apart: "Tgas     [°C]" is the name Tgas and the
// unit °C. A caption without a bracketed unit is all name.
struct NameAndUnit {
    QString name;
    QString unit;
};
NameAndUnit SplitUnit(const QString& caption);
