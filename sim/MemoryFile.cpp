/*
 * Reads a text file into simulator memory one line at a time. LoadMemoryFile skips blank and "#"
 * lines, hands the rest to loadLine, and stops at the first line that fails, returning "path:line:
 * message". Writes from earlier lines stay in memory. loadLine parses the area and address, then
 * writes either hex bytes or the bytes of a referenced file.
 */
#include "MemoryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "Simulator.h"

namespace {

// For example, "0x12" gives 18 and "18" gives 18. Negative values, values above maximum and
// non-numbers fail.
bool parseNumber(const QString& text, int maximum, int& value) {
    bool ok = false;
    value = text.startsWith("0x", Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                       : text.toInt(&ok, 10);
    return ok && value >= 0 && value <= maximum;
}

QString loadLine(Simulator& simulator, const QString& line, const QFileInfo& file) {
    const QStringList words = line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    int area = 0;
    int address = 0;
    if (words.size() < 3 || !parseNumber(words[0], 255, area) ||
        !parseNumber(words[1], 65535, address)) {
        return QStringLiteral("expected AREA ADDRESS DATA");
    }
    QByteArray data;
    if (words[2].startsWith('@')) {
        // The words after the address are rejoined with single spaces and the "@" is dropped. The
        // name is resolved relative to the memory file's folder.
        QFile raw(file.dir().filePath(words.mid(2).join(' ').mid(1)));
        if (!raw.open(QIODevice::ReadOnly)) {
            return raw.fileName() + ": " + raw.errorString();
        }
        data = raw.readAll();
    } else {
        // Words are joined without separators, so "34 30" and "3430" give the same bytes. The
        // pattern then requires an even, non-zero count of hex digits.
        const QString hex = words.mid(2).join(QString());
        static const QRegularExpression hexDigits("^([0-9A-Fa-f]{2})+$");
        if (!hexDigits.match(hex).hasMatch()) {
            return QStringLiteral("bad hex bytes");
        }
        data = QByteArray::fromHex(hex.toLatin1());
    }
    // The area was bounded to 255, so the cast keeps its value.
    simulator.memory(static_cast<quint8>(area)).write(address, data);
    return {};
}

}  // namespace

QString LoadMemoryFile(Simulator& simulator, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return path + ": " + file.errorString();
    }
    const QFileInfo info(path);
    int number = 0;
    while (!file.atEnd()) {
        // Skipped lines are counted too, so the reported number matches the line in the file.
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        const QString error = loadLine(simulator, line, info);
        if (!error.isEmpty()) {
            return QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(error);
        }
    }
    return {};
}
