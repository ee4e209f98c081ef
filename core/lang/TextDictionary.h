#pragma once

#include <QHash>
#include <QString>

// Text key (such as "TxtMsg_043") to the text in the current language.
// Keys compare case-sensitively; the dictionary only ever grows or replaces.
class TextDictionary {
  public:
    // A missing key gives an empty text and leaves an empty entry behind.
    QString operator[](const QString& key);
    QString value(const QString& key) const { return entries_.value(key); }
    bool contains(const QString& key) const { return entries_.contains(key); }
    void set(const QString& key, const QString& text) { entries_.insert(key, text); }
    void remove(const QString& key) { entries_.remove(key); }
    qsizetype size() const { return entries_.size(); }

  private:
    QHash<QString, QString> entries_;
};
