#pragma once

#include <QRadioButton>

// Sets one button of an exclusive group, clearing it too when on is false
// (an exclusive group will not let its checked button be cleared directly).
inline void SetRadioChecked(QRadioButton* button, bool on) {
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(true);
}

// The index of the checked button of a group, -1 when none is checked.
int CheckedIndex(const auto& buttons) {
    for (int i = 0; i < int(buttons.size()); ++i) {
        if (buttons[i]->isChecked()) {
            return i;
        }
    }
    return -1;
}
