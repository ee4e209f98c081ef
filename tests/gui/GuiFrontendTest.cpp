#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include "app/GuiFrontend.h"
#include "app/MDIGlowne.h"  // GuiFrontend keeps a pointer to it
#include "gui/DialogDriver.h"

// Enter in a question box gives the answer the caller named as default, so a
// question that erases something can make Enter the harmless answer.
TEST(GuiFrontendQuestions, EnterGivesTheDefaultAnswer) {
    struct Case {
        MessageButtons buttons;
        MessageAnswer defaultAnswer;
    };
    const Case cases[] = {{MessageButtons::YesNo, MessageAnswer::No},
                          {MessageButtons::YesNo, MessageAnswer::Yes},
                          {MessageButtons::YesNoCancel, MessageAnswer::No},
                          {MessageButtons::OkCancel, MessageAnswer::Cancel}};
    GuiFrontend ui;
    for (const Case& c : cases) {
        WhenDialogOpens<QMessageBox>([](QDialog* box) { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(ui.ask("Erase?", "Test", c.buttons, MessageIcon::Question, c.defaultAnswer),
                  c.defaultAnswer);
    }
}
