#include "app/UnitText.h"

// The last '[' is used, so "Flow [x] [l/min]" gives the name "Flow [x]" and the unit "l/min".
NameAndUnit SplitUnit(const QString& caption) {
    const QString text = caption.trimmed();
    const qsizetype open = text.lastIndexOf('[');
    if (!text.endsWith(']') || open < 0) {
        return {text.simplified(), QString()};
    }
    return {text.left(open).simplified(), text.mid(open + 1, text.size() - open - 2).trimmed()};
}
