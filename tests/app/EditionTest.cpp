/*
 * Checks how the session's edition, brand and window title are chosen from an instrument type code
 * or the executable name, the splash picture per brand, the version text of the main caption and
 * the help file picked by language marker. Each case runs on its own TestSession, so no choice
 * carries over to the next.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Edition.h"
#include "app/HelpFile.h"
#include "lang/Lang.h"

TEST(Edition, ChosenFromTypeCodeOrElseFromTheExecutableName) {
    struct Case {
        int probe;
        const char* executable;
        const char* edition;
        const char* brand;
        const char* title;
    };
    // A nonzero code decides alone: the last row has code 2 with a Zamira executable name and
    // still gets no edition, while code 0 falls back to the name. A name with no edition in it
    // leaves the edition empty and the brand Velkar.
    const Case cases[] = {
        {21, "BrightelPortable", "Velkar", "Velkar", "Portable Analyser Software"},
        {42, "", "Brightel", "Brightel", "Brightel Portable Analyser Software"},
        {6, "", "Pyrana", "Pyrana", "PyranaPortable Analyser Software"},
        {43, "", "Zamira", "Zamira", "ZamiraPortable Analyser Software"},
        {44, "", "Solvan", "Solvan", "Solvan Portable Analyser Software"},
        {0, "brightelportable.exe", "Brightel", "Brightel", "Brightel Portable Analyser Software"},
        {0, "VelkarPortable-SolvanPortable", "Solvan", "Solvan",
         "Solvan Portable Analyser Software"},
        {0, "portable-analyser", "", "Velkar", "Portable Analyser Software"},
        {2, "ZamiraPortable", "", "Velkar", "Portable Analyser Software"},  // code of no edition
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.probe) + " " + c.executable);
        TestSession t;
        t->ExecutableName = c.executable;
        ChooseEdition(*t, static_cast<quint8>(c.probe));
        EXPECT_EQ(t->EditionKey, c.edition);
        EXPECT_EQ(t->BrandKey, c.brand);
        EXPECT_EQ(t->TitleText, c.title);
    }
}

TEST(Edition, HaldenKeepsItsTitleAndPicturesFollowTheBrand) {
    TestSession t;
    t->BrandKey = "Halden";
    ApplyBrandTitle(*t);
    EXPECT_EQ(t->TitleText, "Halden Portable Analyser Software");
    EXPECT_EQ(SplashPictureIndex("Zamira"), 3);
    EXPECT_EQ(SplashPictureIndex("Solvan"), 4);
    EXPECT_EQ(SplashPictureIndex("Velkar"), 0);
}

// The minor number is followed by a fixed 0, so 5, 8, 3 gives 5.8.0.3.
TEST(Edition, CaptionShowsTheVersionWithAZeroBeforeTheRevision) {
    EXPECT_EQ(MainCaption("Portable Analyser Software", 5, 8, 3),
              "Portable Analyser Software, v. 5.8.0.3");
    EXPECT_EQ(MainCaption("X", 10, 0, 12), "X, v. 10.0.0.12");
}

// The file on disk is named with a lowercase de, but the chosen name carries the marker in
// capitals. A marker with no file, such as pl, falls back to the GB file.
TEST(HelpFile, LanguageCodeBetweenUnderscoreAndDotChoosesTheFile) {
    TestSession t;
    WriteFile(t->InstallFolder + "/help/QB70help_de.html", "<html/>");
    WriteFile(t->InstallFolder + "/help/QB70help_GB.html", "<html/>");
    t->Lang.strMarker = "de";
    ChooseHelpFile(*t);
    EXPECT_EQ(t->HelpFileName, "QB70help_DE.html");
    t->Lang.strMarker = "pl";
    ChooseHelpFile(*t);
    EXPECT_EQ(t->HelpFileName, "QB70help_GB.html");
}
