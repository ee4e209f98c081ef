#include "lang/TextDictionary.h"

QString TextDictionary::operator[](const QString& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.insert(key, QString());
    }
    return it.value();
}
