/*
 * Turns raw bytes and box text into what the service memory windows show, and back again. Page
 * names come from LoadPageNames, which picks the family's file through PageNamesFileName and
 * parses it with ParsePageNames and pageRange into exactly one name per EEPROM page. The rest are
 * stateless conversions: multi-byte values, cell-to-grid positions, byte and inspector boxes in
 * decimal or hexadecimal, and tab-separated copy text.
 */
#include "service/MemoryViews.h"

#include <QFile>
#include <QRegularExpression>

#include "instrument/Capabilities.h"

namespace {

// Half of the unsigned range for 16, 24 and 32 bits. Subtracting it gives the signed view
// described in the header.
constexpr qint64 kHalf16 = 32768;
constexpr qint64 kHalf24 = 8388608;
constexpr qint64 kHalf32 = 2147483648LL;

// "first?last" or one number; nullopt when the text is neither.
std::optional<std::pair<int, int>> pageRange(const QString& text) {
    // "3?7" gives (3, 7) and "5" gives (5, 5). ok2 starts true, so a single number needs only the
    // first parse to succeed.
    const int mark = text.indexOf('?');
    bool ok1 = false;
    bool ok2 = true;
    const int first = (mark < 0 ? text : text.left(mark)).trimmed().toInt(&ok1);
    const int last = mark < 0 ? first : text.mid(mark + 1).trimmed().toInt(&ok2);
    if (!ok1 || !ok2) {
        return std::nullopt;
    }
    return std::make_pair(first, last);
}

}  // namespace

// Lines with no ';', with an unreadable range or with a range whose last page comes before its
// first are skipped. A later line overrides an earlier one for the same page.
QStringList ParsePageNames(const QStringList& lines) {
    QStringList names(kEepromPages);
    QString fallback;
    for (const QString& line : lines) {
        const int semicolon = line.indexOf(';');
        if (semicolon < 0) {
            continue;
        }
        const auto range = pageRange(line.left(semicolon));
        const QString name = line.mid(semicolon + 1).trimmed();
        if (!range || range->second < range->first) {
            continue;
        }
        // The last "-1" line wins, and its name fills every page still empty once all lines are
        // read, including pages given a blank name.
        if (range->first == -1 && range->second == -1) {
            fallback = name;
            continue;
        }
        // Ranges are clipped to 0 to 511: "500?600;X" names pages 500 to 511 only.
        for (int page = qMax(0, range->first); page <= qMin(kEepromPages - 1, range->second);
             ++page) {
            names[page] = name;
        }
    }
    for (QString& name : names) {
        if (name.isEmpty()) {
            name = fallback;
        }
    }
    return names;
}

QString PageNamesFileName(const Instrument& instrument) {
    if (Has(instrument, Capability::KnownFamily)) {
        return "EENames" + instrument.family + ".txt";
    }
    return {};
}

QStringList LoadPageNames(const QString& folder, const Instrument& instrument) {
    const QString name = PageNamesFileName(instrument);
    QFile file(folder + "/" + name);
    // With no file name for the family, or a file that will not open, the result is 512 empty
    // names.
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QStringList(kEepromPages);
    }
    return ParsePageNames(QString::fromUtf8(file.readAll()).split('\n'));
}

// The sign is removed before grouping, so no blank follows "-". For 2080177663, blanks go in at 7,
// 4 and 1.
QString GroupedNumber(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    for (int at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, ' ');
    }
    return value < 0 ? "-" + digits : digits;
}

// b1 is the lowest byte. b1 = 1 and b2 = 128 give u21 = 32769 and signed21 = 1. All zeros give a
// signed4321 of "-2 147 483 648".
MultiByteViews ComputeMultiByteViews(quint8 b1, quint8 b2, quint8 b3, quint8 b4) {
    const qint64 u21 = b2 * 256 + b1;
    const qint64 u43 = b4 * 256 + b3;
    const qint64 u321 = b3 * 65536 + u21;
    const qint64 u4321 = b4 * 16777216LL + u321;
    return {QString::number(u21), QString::number(u21 - kHalf16),
            QString::number(u43), QString::number(u43 - kHalf16),
            GroupedNumber(u321),  GroupedNumber(u321 - kHalf24),
            GroupedNumber(u4321), GroupedNumber(u4321 - kHalf32)};
}

// Four bytes per grid row: cell 10 is row 10 / 4 + 1 = 3 and column 10 % 4 + 3 = 5. Bad input
// falls back to cell 0 at row 1, column 3.
CellMark GoToCell(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    CellMark mark;
    if (!ok || n < 0 || n >= kEepromImageSize) {
        mark.boxReset = true;
    } else {
        mark.cell = static_cast<int>(n);
    }
    mark.row = mark.cell / 4 + 1;
    mark.column = mark.cell % 4 + 3;
    return mark;
}

int PageFromText(const QString& text) {
    bool ok = false;
    const qint64 page = text.trimmed().toLongLong(&ok);
    return ok && page >= 0 && page < kEepromPages ? static_cast<int>(page) : 0;
}

QString ByteBoxText(quint8 value, bool hex) {
    return hex ? QString::asprintf("%02X", value) : QString::number(value);
}

std::optional<quint8> ParseByteBox(const QString& text, bool hex) {
    bool ok = false;
    // In hexadecimal "FF" gives 255, but "100" gives 256 and is refused.
    const int value = text.trimmed().toInt(&ok, hex ? 16 : 10);
    if (!ok || value < 0 || value > 255) {
        return std::nullopt;
    }
    return static_cast<quint8>(value);
}

QString ConvertByteBox(const QString& text, bool toHex) {
    bool ok = false;
    // The text is read in the old base, so it is decimal when converting to hexadecimal. "7"
    // becomes "07", and "300" becomes "12C", since no upper limit is checked.
    const qint64 value = text.trimmed().toLongLong(&ok, toHex ? 10 : 16);
    if (!ok || value < 0) {
        return text;
    }
    return toHex ? QString::number(value, 16).toUpper().rightJustified(2, '0')
                 : QString::number(value);
}

std::optional<qint64> ParseBasicNumber(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // Only an "&H" prefix, in any case, selects hexadecimal: "&h1F" gives 31.
    const qint64 value = t.startsWith("&H", Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16)
                                                                 : t.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString InspectorBoxText(qint64 value, bool hex) {
    return hex ? "&H" + QString::number(value, 16).toUpper() : QString::number(value);
}

QString InspectorCellText(quint8 value, bool hex) {
    return hex ? QString::asprintf("%02X", value) : QString::number(value);
}

QString ConvertInspectorCell(const QString& text, bool toHex) {
    bool ok = false;
    // Not trimmed. "---" and anything outside 0 to 255 fail the parse and come back unchanged.
    const int value = text.toInt(&ok, toHex ? 10 : 16);
    if (!ok || value < 0 || value > 255) {
        return text;
    }
    return InspectorCellText(static_cast<quint8>(value), toHex);
}

QString SelectionText(int row1, int column1, int row2, int column2,
                      const std::function<QString(int, int)>& cell) {
    QString text;
    // Corners may come in any order. A 2 x 2 selection gives "a\tb\t\r\nc\td\t\r\n", with a tab
    // after the last cell of each row as well.
    for (int r = qMin(row1, row2); r <= qMax(row1, row2); ++r) {
        for (int c = qMin(column1, column2); c <= qMax(column1, column2); ++c) {
            text += cell(r, c) + '\t';
        }
        text += "\r\n";
    }
    return text;
}
