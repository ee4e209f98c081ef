/*
 * Checks that SplitCommandLine breaks a line into four words and that ParseCommandLine sets the
 * service and factory modes from those words. Each case runs on a fresh session with both modes
 * set to true beforehand, so a mode the parse fails to reset would show up.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/CommandLine.h"

struct CommandLineCase {
    const char* line;
    QStringList words;
    bool service;
    bool factory;
};

TEST(CommandLine, SplitsIntoFourWordsAndSetsModes) {
    // As the cases show, case is ignored and only the first four words count, so "service" in
    // fifth place sets nothing and "servicex" matches neither mode.
    const CommandLineCase cases[] = {
        {"", {"", "", "", ""}, false, false},
        {"service", {"service", "", "", ""}, true, false},
        {"FACTORY", {"FACTORY", "", "", ""}, false, true},
        {"factory Service", {"factory", "Service", "", ""}, true, true},
        // Two blanks make an empty word; a blank in the fourth word ends the walk.
        {"  Service   x factory", {"Service", "", "", "x"}, true, false},
        {"a b c d factory", {"a", "b", "c", "d"}, false, false},
        {"a b c factory service", {"a", "b", "c", "factory"}, false, true},
        {"servicex", {"servicex", "", "", ""}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommandLine(c.line), c.words);
        TestSession t;
        t->ServiceMode = t->FactoryMode = true;  // every run sets both again
        ParseCommandLine(*t, c.line);
        EXPECT_EQ(t->ServiceMode, c.service);
        EXPECT_EQ(t->FactoryMode, c.factory);
    }
}
