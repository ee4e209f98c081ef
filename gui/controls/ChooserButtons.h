#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include <functional>

#include "session/Session.h"

// The button row of the column dialogs: all on, all off, default, then OK and
// Cancel. Each of the first three changes the choice and refreshes the boxes.
template <typename Choice>
QWidget* BuildChooserButtons(QDialog* dialog, Session& session, Choice& choice,
                             std::function<void()> refresh, const char* cancelKey) {
    auto* row = new QWidget(dialog);
    auto* layout = new QHBoxLayout(row);
    auto add = [&](const char* name, const char* key, std::function<void()> action) {
        auto* button = new QPushButton(session.Texts[key], row);
        button->setObjectName(name);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, dialog, action);
        return button;
    };
    auto change = [&choice, refresh](void (Choice::*what)()) {
        return [&choice, refresh, what] {
            (choice.*what)();
            refresh();
        };
    };
    add("cmdAllOn", "TxtChart_005", change(&Choice::allOn));
    add("cmdAllOff", "TxtChart_004", change(&Choice::allOff));
    add("cmdDefault", "TxtCal_011", change(&Choice::defaults));
    layout->addStretch(1);
    add("OKButton", "TxtCol_004", [dialog] { dialog->accept(); })->setDefault(true);
    add("CancelButton", cancelKey, [dialog] { dialog->reject(); });
    return row;
}
