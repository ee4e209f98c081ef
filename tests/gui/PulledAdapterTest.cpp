#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTest>

#include "AttachSimulator.h"
#include "TestSupport.h"
#include "app/MDIGlowne.h"
#include "app/StartProgram.h"
#include "e2e/CliHarness.h"
#include "link/Commands.h"
#include "session/Connection.h"

// The adapter pulled out while the program sits connected: the main window
// learns it from the line itself, not at the next command.
TEST(PulledAdapterGui, TheMainWindowGoesOffLineAtOnceAndStaysUsable) {
    TestSession t;
    LoadShippedLanguage(*t, "gb");
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({}));
    MDIGlowne window(*t);
    window.ApplyMainTexts();
    t->link.listPorts = [&] { return QStringList{simulator.pty()}; };
    StartupOptions options;
    options.installFolder = BIN_DIR;
    options.dataDir = t->DataFolder;
    options.port = simulator.pty();
    t.ui.answers.enqueue(MessageAnswer::Cancel);  // the clock question, if asked
    ASSERT_TRUE(StartProgram(*t, window, options));
    ASSERT_TRUE(t->IsOnline);

    simulator.stop();
    for (QDeadlineTimer wait(10000); t->IsOnline && !wait.hasExpired();) {
        QTest::qWait(20);
    }
    EXPECT_FALSE(t->IsOnline);
    EXPECT_EQ(t.ui.connectionPicture, "offline");
    EXPECT_EQ(t.ui.status[PanelStatus], t->Texts["TxtMDIG_048"]);
    EXPECT_TRUE(window.isEnabled());

    // The next command tries the line again and gives up with a message.
    t.ui.clear();
    EXPECT_TRUE(ReadMemory(t->link, 18, 1, 0).isEmpty());
    EXPECT_FALSE(t->link.busy);
    EXPECT_FALSE(t->IsOnline);
    EXPECT_FALSE(t.ui.messages.isEmpty());
    window.close();
}
