/*
 * Reads a fuel update file into FuelRecords for ImportFuels. sectionKeys collects the keys of the
 * FuelsUpdate section with their line numbers. ParseFuelUpdate walks the keys 1, 2, ... in order.
 * parseEntry splits each value into its eleven comma-separated fields and reads the nine numbers
 * with LeadingNumber. A bad entry discards every entry read so far and reports the line of its
 * key.
 */
#include "records/FuelUpdateFile.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include "app/Cp1250.h"
#include "app/FileUtil.h"

namespace {

const QString kSection = QStringLiteral("fuelsupdate");
constexpr int kFields = 11;

struct KeyLine {
    QString value;
    int line = 0;
};

// Keys of the update section (lower case) with their values and lines, by the
// rules of the settings file: ";" and "#" start comments, quotes around a
// value are dropped.
QHash<QString, KeyLine> sectionKeys(const QString& text) {
    QHash<QString, KeyLine> keys;
    bool inSection = false;
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.startsWith('[')) {
            const qsizetype end = t.indexOf(']');
            // The header match ignores case and spaces inside the brackets. A header without ']'
            // or with another name ends the section, and a later [FuelsUpdate] opens it again.
            inSection = end > 0 && t.mid(1, end - 1).trimmed().toLower() == kSection;
            continue;
        }
        const qsizetype eq = t.indexOf('=');
        if (!inSection || eq <= 0 || t.startsWith(';') || t.startsWith('#')) {
            continue;
        }
        QString value = t.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            value = value.mid(1, value.size() - 2);
        }
        const QString key = t.left(eq).trimmed().toLower();
        // The first occurrence of a key wins; repeats are ignored.
        if (!keys.contains(key)) {
            keys.insert(key, {value, i + 1});
        }
    }
    return keys;
}

// One entry, or the reason it cannot be read.
QString parseEntry(const QString& value, FuelRecord& f) {
    const QStringList fields = value.split(',');
    // A name that contains a comma gives too many fields, so such a name cannot be given.
    if (fields.size() != kFields) {
        return QStringLiteral("%1 fields instead of %2").arg(fields.size()).arg(kFields);
    }
    f.name = fields[0].trimmed();
    if (f.name.size() > kFuelNameLength) {
        return QStringLiteral("the name is longer than %1 characters").arg(kFuelNameLength);
    }
    double* numbers[] = {&f.CO2max, &f.HV,  &f.A1,   &f.B,       &f.Alpha,
                         &f.O2ref,  &f.Vss, &f.Vair, &f.DewPoint};
    for (int i = 0; i < 9; ++i) {
        const auto n = LeadingNumber(fields[i + 1].trimmed());
        if (!n) {
            // Fields are numbered from 1 in the message, the name being field 1.
            return QStringLiteral("field %1 is not a number: \"%2\"")
                .arg(i + 2)
                .arg(fields[i + 1].trimmed());
        }
        *numbers[i] = *n;
    }
    // Only the exact text 1 marks a gaseous fuel; 0, yes or an empty field all mean not gaseous.
    f.Kind = fields[10].trimmed() == QLatin1String("1") ? 0 : 1;
    return {};
}

}  // namespace

std::optional<double> LeadingNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    return m.captured(0).toDouble();
}

FuelUpdate ParseFuelUpdate(const QByteArray& contents) {
    FuelUpdate out;
    // Carriage returns are removed so that CRLF files split into lines on '\n' alone.
    const QHash<QString, KeyLine> keys = sectionKeys(DecodeTextFile(contents).remove('\r'));
    for (int k = 1;; ++k) {
        const KeyLine entry = keys.value(QString::number(k));
        // A missing key and an empty value both end the list: with keys 1, 2 and 4, only two
        // entries are read.
        if (entry.value.isEmpty()) {
            break;
        }
        FuelRecord f;
        const QString problem = parseEntry(entry.value, f);
        if (!problem.isEmpty()) {
            out.error = QStringLiteral("entry %1: %2").arg(k).arg(problem);
            out.errorLine = entry.line;
            // Clearing the entries keeps a failed file from importing part of them.
            out.entries.clear();
            return out;
        }
        out.entries.append(f);
    }
    // Any file reads as an update without entries; only one with a fuel is one.
    if (out.entries.isEmpty()) {
        out.error =
            QStringLiteral("no entry \"1\" in a section [FuelsUpdate]: no fuel update file");
    }
    return out;
}

FuelUpdate ReadFuelUpdateFile(Session& session, const QString& path) {
    // ReadUserFile refuses larger files before any parsing.
    const UserFile file = ReadUserFile(path, kMaxFuelUpdateFileSize);
    if (!file.ok()) {
        FuelUpdate out;
        out.error = UserFileFaultText(session, file);
        return out;
    }
    return ParseFuelUpdate(file.bytes);
}
