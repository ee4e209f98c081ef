/*
 * Keeps the text dictionary's fallback to English: the built-in resource is read once, line by
 * line with the same parser and end marker as language files, and operator[] copies a missing
 * key's text from it into the dictionary.
 */
#include "lang/TextDictionary.h"

#include <QFile>

namespace {

QHash<QString, QString> loadBuiltInTexts() {
    QHash<QString, QString> texts;
    QFile file(QStringLiteral(":/language/slang_gb.lng"));
    if (!file.open(QIODevice::ReadOnly)) {
        return texts;
    }
    // The resource is read as UTF-8, not through the decoder used for files in the language
    // folder.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& raw : lines) {
        const QString line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (IsLanguageEnd(line)) {
            break;
        }
        QString key;
        QString text;
        if (ParseLanguageLine(line, key, text)) {
            texts.insert(key, text);
        }
    }
    return texts;
}

}  // namespace

QString TextDictionary::operator[](const QString& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // The looked-up text, even an empty one, is stored. Later lookups and value() then find
        // the key without the fallback.
        it = entries_.insert(key, BuiltInEnglishTexts().value(key));
    }
    return it.value();
}

bool ParseLanguageLine(const QString& line, QString& key, QString& text) {
    // "TxtMsg_043 || Saved" gives key "TxtMsg_043" and text "Saved". Fields past the second are
    // ignored, and a line without "||" gives nothing.
    const QStringList fields = line.split("||");
    if (fields.size() < 2) {
        return false;
    }
    key = fields[0].trimmed();
    text = fields[1].trimmed();
    return !key.isEmpty();
}

const QHash<QString, QString>& BuiltInEnglishTexts() {
    // Read once and never changed: shared by every session without being state.
    static const QHash<QString, QString> texts = loadBuiltInTexts();
    return texts;
}
