/*
 * Sets each recorded widget's text from the dictionary, followed by the entry's suffix, and
 * chooses the setter by the widget's type.
 */
#include "controls/Captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "lang/TextDictionary.h"

void Captions::apply() const {
    for (const Entry& e : entries_) {
        QString text = texts_[e.key] + e.suffix;
        // The key itself is shown only when both the dictionary text and the suffix are empty.
        if (e.kind == Kind::KeyOrText && text.isEmpty()) {
            text = e.key;
        }
        if (e.kind == Kind::Tooltip) {
            e.widget->setToolTip(text);
        } else if (auto* label = qobject_cast<QLabel*>(e.widget)) {
            label->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(e.widget)) {
            button->setText(text);
        } else if (auto* group = qobject_cast<QGroupBox*>(e.widget)) {
            group->setTitle(text);
        } else {
            // Any other widget gets the text as its window title.
            e.widget->setWindowTitle(text);
        }
    }
}
