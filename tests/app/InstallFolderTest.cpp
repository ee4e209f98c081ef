/*
 * Builds three layouts under a temporary root and checks which folder FindInstallFolder names. A
 * program folder that holds language is used as it is. A bin or libexec/portable-analyser folder
 * below a prefix whose share/portable-analyser holds language gives that share folder. A folder
 * with neither is named itself.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/InstallFolder.h"

TEST(FindInstallFolder, ABuildUsesItsOwnFolderAnInstalledProgramItsSharedData) {
    QTemporaryDir root;
    const QString build = root.path() + "/build/bin";
    const QString prefix = root.path() + "/usr";
    QDir().mkpath(build + "/language");
    QDir().mkpath(prefix + "/bin");
    QDir().mkpath(prefix + "/share/portable-analyser/language");
    QDir().mkpath(root.path() + "/bare/bin");

    EXPECT_EQ(FindInstallFolder(build), build);
    EXPECT_EQ(FindInstallFolder(prefix + "/bin"), prefix + "/share/portable-analyser");
    EXPECT_EQ(FindInstallFolder(prefix + "/libexec/portable-analyser"),
              prefix + "/share/portable-analyser")
        << "the painting helper of the command-line tool";
    EXPECT_EQ(FindInstallFolder(root.path() + "/bare/bin"), root.path() + "/bare/bin")
        << "without data anywhere the folder of the program is still the one to name";
}
