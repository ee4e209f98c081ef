#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Text key (such as "TxtMsg_043") to the text in the current language.
// Keys compare case-sensitively; the dictionary only ever grows or replaces.
class TextDictionary {
  public:
    // A key that no loaded language file has gives the program's built-in
    // English text, so no message is ever shown empty; a key unknown even
    // there gives an empty text. Either way the entry stays behind.
    QString operator[](const QString& key);
    // What the language files gave, without the built-in fallback.
    QString value(const QString& key) const { return entries_.value(key); }
    bool contains(const QString& key) const { return entries_.contains(key); }
    void set(const QString& key, const QString& text) { entries_.insert(key, text); }
    void remove(const QString& key) { entries_.remove(key); }
    qsizetype size() const { return entries_.size(); }

  private:
    QHash<QString, QString> entries_;
};

// One line of a language file: "key || text". False for lines that carry no
// text (empty lines, comments, the lone apostrophe).
bool ParseLanguageLine(const QString& line, QString& key, QString& text);
// True for the line that ends a language file.
inline bool IsLanguageEnd(const QString& line) {
    return line.section("||", 0, 0) == QLatin1String("End");
}
// The English texts built into the program, the last resort for every key.
const QHash<QString, QString>& BuiltInEnglishTexts();
