/*
 * Checks the service access code: a typed code sets or refuses service mode, and a salted code
 * stored in the settings file takes the place of the built-in one.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "TestSupport.h"
#include "app/IniFile.h"
#include "app/ServiceCode.h"

TEST(ServiceCode, DefaultCodeOpensServiceModeAndAWrongOneIsRefused) {
    TestSession t;
    QDir().mkpath(t->DataFolder);
    t->Texts.set("TxtMsg_057", "Wrong access code!");

    ApplyTypedAccessCode(*t, "123456");
    // The mode follows only after UpdateServiceMode; a wrong code leaves it off and shows one
    // message.
    UpdateServiceMode(*t);
    EXPECT_FALSE(t->ServiceMode);
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "Wrong access code!");
    EXPECT_EQ(t.ui.messages[0].title, "****");
    EXPECT_EQ(t.ui.messages[0].icon, MessageIcon::Critical);

    ApplyTypedAccessCode(*t, "");  // empty: no message, no service mode
    UpdateServiceMode(*t);
    EXPECT_FALSE(t->ServiceMode);
    EXPECT_EQ(t.ui.messages.size(), 1);

    ApplyTypedAccessCode(*t, "482716");
    UpdateServiceMode(*t);
    EXPECT_TRUE(t->ServiceMode);
    EXPECT_EQ(t.ui.messages.size(), 1);
    // The code itself is never written anywhere.
    EXPECT_FALSE(ReadFile(t->SettingsFilePath()).contains("482716"));
}

TEST(ServiceCode, CodeFromTheSettingsFileReplacesTheDefault) {
    TestSession t;
    QDir().mkpath(t->DataFolder);
    // The stored value is the text passed as salt, a $, and the hash of the code made with that
    // salt.
    IniFile(t->SettingsFilePath())
        .write("Settings", "ServiceCode", "abc$" + HashServiceCode("abc", "999111"));
    EXPECT_TRUE(IsServiceCode(*t, "999111"));
    // Once a stored code is valid, the built-in one is refused.
    EXPECT_FALSE(IsServiceCode(*t, "482716"));
    IniFile(t->SettingsFilePath()).write("Settings", "ServiceCode", "garbage");
    // A value without that form no longer accepts the code it used to hold.
    EXPECT_FALSE(IsServiceCode(*t, "999111"));
}
