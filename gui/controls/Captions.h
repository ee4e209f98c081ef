#pragma once

#include <QList>
#include <QString>

class QWidget;
class TextDictionary;

// The texts of a window's controls by dictionary key, kept so that they can
// be set again when the language changes. A label or button gets its text, a
// group box its title, a window its title; a tooltip entry its tooltip.
class Captions {
  public:
    explicit Captions(TextDictionary& texts) : texts_(texts) {}

    // Text of the key followed by the suffix.
    template <typename Widget>
    Widget* add(Widget* widget, const QString& key, const QString& suffix = {}) {
        entries_.append({widget, key, suffix, Kind::Text});
        return widget;
    }
    // A caption that is a key where the dictionary has it, else the text itself.
    template <typename Widget>
    Widget* addKeyOrText(Widget* widget, const QString& keyOrText) {
        entries_.append({widget, keyOrText, {}, Kind::KeyOrText});
        return widget;
    }
    template <typename Widget>
    Widget* addTip(Widget* widget, const QString& key) {
        entries_.append({widget, key, {}, Kind::Tooltip});
        return widget;
    }
    void apply() const;

  private:
    enum class Kind { Text, KeyOrText, Tooltip };
    struct Entry {
        QWidget* widget;
        QString key;
        QString suffix;
        Kind kind;
    };
    TextDictionary& texts_;
    QList<Entry> entries_;
};
