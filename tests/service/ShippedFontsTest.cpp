/*
 * Checks that ShippedFontFamily reports DejaVu Sans both for the copy in the data folder and,
 * given an empty install folder, for the system font.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTemporaryDir>

#include "service/ShippedFonts.h"

TEST(ShippedFonts, CopyInTheFontsFolderIsRegistered) {
    EXPECT_EQ(ShippedFontFamily(QStringLiteral(SOURCE_DIR "/data")), "DejaVu Sans");
}

// An installed package has no Fonts folder; fonts-dejavu-core provides the font.
TEST(ShippedFonts, WithoutACopyTheSystemFontIsUsed) {
    // The test is skipped rather than failed on a system that lacks the font.
    if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans"))) {
        GTEST_SKIP() << "DejaVu Sans is not installed on this system";
    }
    QTemporaryDir installFolder;
    ASSERT_TRUE(installFolder.isValid());
    EXPECT_EQ(ShippedFontFamily(installFolder.path()), "DejaVu Sans");
}
