#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

// Runs fn on the modal dialog of that type once it is up. The link pumps
// events before a dialog opens, so keep looking for a while; when none comes,
// fail and close whatever modal window is open, so the test never hangs.
template <typename Dialog, typename Fn>
void WhenDialogOpens(Fn fn, int triesLeft = 3000) {
    QTimer::singleShot(10, [fn, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            fn(dialog);
        } else if (triesLeft > 0) {
            WhenDialogOpens<Dialog>(fn, triesLeft - 1);
        } else {
            ADD_FAILURE() << "the expected dialog did not open";
            if (auto* other = qobject_cast<QDialog*>(modal)) {
                other->reject();
            }
        }
    });
}
