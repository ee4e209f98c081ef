/*
 * Reads and rewrites INI files as lists of text lines: readLines loads and decodes the file,
 * IniLines splits it into lines, and IniValue and IniKeys scan those lines while tracking whether
 * the current line lies inside the requested section. Section and key names compare without regard
 * to case, and the first matching line in file order wins. A write loads all lines, then either
 * replaces the key's line or inserts a new one, and saves the whole file through
 * WriteFileAtomically. A failed read of an existing file and a failed save both throw IniError
 * with the file-access number.
 */
#include "app/IniFile.h"

#include <QFile>

#include "app/Cp1250.h"
#include "app/FileUtil.h"

namespace {

// Error numbers in the style the messages show them.
constexpr int kErrFileAccess = 75;

// Returns the text between '[' and the first ']', trimmed, so " [ Main ] " gives "Main". It is
// empty when ']' is missing, and for "[]". Such a line still counts as a header in isSection.
QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith('[')) {
        return {};
    }
    const qsizetype end = t.indexOf(']');
    return end > 0 ? t.mid(1, end - 1).trimmed() : QString();
}

bool isSection(const QString& line) {
    return line.trimmed().startsWith('[');
}

bool isComment(const QString& line) {
    const QString t = line.trimmed();
    return t.startsWith(';') || t.startsWith('#');
}

// The key of a "key=value" line, or empty for any other line.
QString keyName(const QString& line) {
    if (isComment(line) || isSection(line)) {
        return {};
    }
    // eq > 0 rejects both a line without '=' and a line that starts with '=', so neither has a
    // key.
    const qsizetype eq = line.indexOf('=');
    return eq > 0 ? line.left(eq).trimmed() : QString();
}

QString valueOf(const QString& line) {
    // Callers only pass lines whose key matched, and those always contain '='.
    QString v = line.mid(line.indexOf('=') + 1).trimmed();
    // A value in quotes keeps its inner blanks.
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) {
        v = v.mid(1, v.size() - 2);
    }
    return v;
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList IniFile::readLines() const {
    QFile file(path_);
    // A missing file reads as no lines, so every key gets its default. An existing file that
    // cannot be opened is an error instead.
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw IniError{kErrFileAccess, path_ + ": " + file.errorString()};
    }
    return IniLines(file.readAll());
}

QStringList IniLines(const QByteArray& contents) {
    // Splitting on '\n' and then chopping a trailing '\r' accepts both LF and CRLF files. The
    // empty element left by a final newline is dropped so that a rewrite does not add a blank line
    // each time.
    auto lines = DecodeTextFile(contents).split('\n');
    for (QString& l : lines) {
        if (l.endsWith('\r')) {
            l.chop(1);
        }
    }
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString IniValue(const QStringList& lines, const QString& section, const QString& key,
                 const QString& defaultValue) {
    bool inSection = false;
    for (const QString& line : lines) {
        if (isSection(line)) {
            inSection = same(sectionName(line), section);
        } else if (inSection && same(keyName(line), key)) {
            // Both a found value and the default are cut to kMaxValueLength characters.
            return valueOf(line).left(IniFile::kMaxValueLength);
        }
    }
    return defaultValue.left(IniFile::kMaxValueLength);
}

QStringList IniKeys(const QStringList& lines, const QString& section) {
    QStringList keys;
    bool inSection = false;
    for (const QString& line : lines) {
        if (isSection(line)) {
            inSection = same(sectionName(line), section);
        } else if (inSection && !keyName(line).isEmpty()) {
            // Only non-comment lines with a key count, so blank lines and comments inside the
            // section are skipped.
            keys.append(keyName(line));
        }
    }
    return keys;
}

QString IniFile::read(const QString& section, const QString& key,
                      const QString& defaultValue) const {
    return IniValue(readLines(), section, key, defaultValue);
}

void IniFile::write(const QString& section, const QString& key, const QString& value) const {
    QString clean = value;
    // NUL characters are removed before the value is joined into its line.
    clean.remove(QChar(0));
    QStringList lines = readLines();
    const QString newLine = key + "=" + clean;

    qsizetype sectionStart = -1;   // index of the section's header line
    qsizetype lastInSection = -1;  // last non-blank line of the section
    bool inSection = false;
    bool done = false;
    // The loop stops at the first matching key. It also stops at the first header after the target
    // section, so a later repeat of that section is never searched or changed.
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        if (isSection(lines[i])) {
            if (inSection) {
                break;
            }
            inSection = same(sectionName(lines[i]), section);
            if (inSection) {
                // lastInSection starts at the header, so a key added to an empty section goes
                // right after the header.
                sectionStart = lastInSection = i;
            }
        } else if (inSection) {
            if (same(keyName(lines[i]), key)) {
                lines[i] = newLine;
                done = true;
            } else if (!lines[i].trimmed().isEmpty()) {
                lastInSection = i;
            }
        }
    }
    if (!done && sectionStart >= 0) {
        // Inserting after the last non-blank line keeps the blank lines before the next section.
        // E.g. with "[A]", "x=1", "", "[B]": lastInSection is 1, so the new key goes to index 2,
        // ahead of the blank line.
        lines.insert(lastInSection + 1, newLine);
    } else if (!done) {
        // A section not in the file is appended at the end, together with its key.
        lines << "[" + section + "]" << newLine;
    }

    // A full disk or a failed flush keeps the earlier file whole.
    const QString error = WriteFileAtomically(path_, (lines.join("\r\n") + "\r\n").toUtf8());
    if (!error.isEmpty()) {
        throw IniError{kErrFileAccess, path_ + ": " + error};
    }
}
