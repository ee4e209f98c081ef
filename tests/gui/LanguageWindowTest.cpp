#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include "TestSupport.h"
#include "lang/Lang.h"
#include "service/frmLanguage.h"
#include "session/Connection.h"
#include "support/SimInstrument.h"

namespace {

// A "QB70p" on line with two language sources installed.
struct LanguageWindow {
    SimInstrument in{40, "6.0.1"};
    LanguageWindow() {
        QDir().mkpath(in.s().DataFolder);
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_TRUE(in.s().IsOnline);
        const QString folder = in.s().DataFolder + "/language/qb70plus/";
        WriteFile(folder + "EKRX_GB.INC", "db 0,'English'\n");
        WriteFile(folder + "EKRX_PL.INC", "db 5,'Polski'\n");
        in.s().Texts.set("gb", "English");
        in.s().Texts.set("pl", "Polish");
        in.s().Lang.FillLanguageTable();
        for (const char* key : {"TxtLangApp_002", "TxtLangApp_003", "TxtLangApp_004",
                                "TxtLangApp_008", "TxtMsg_050"}) {
            in.s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        in.sim->memory(6).writeByte(8192, 5);  // Polish in the replaceable slot
    }
};

}  // namespace

TEST(frmLanguageWindow, ListsTheSourcesWithTheirMarkers) {
    LanguageWindow w;
    frmLanguage window(w.in.s());
    QStringList entries;
    for (int i = 0; i < window.list()->count(); ++i) {
        entries << window.list()->item(i)->text();
    }
    EXPECT_EQ(entries, QStringList({"!   Polish", "*   English"}));
    EXPECT_EQ(window.list()->currentRow(), 0);
    EXPECT_EQ(window.tabs()->count(), 2);
    EXPECT_EQ(window.label("lblAsianName")->text(), "<TxtLangApp_003>");
    EXPECT_TRUE(window.button("cmdLoadAsian")->isEnabled());
    EXPECT_TRUE(window.button("cmdDelete")->isHidden());
}

TEST(frmLanguageWindow, ASmallUnitCannotLoadAsianSets) {
    LanguageWindow w;
    w.in.sim->memory(6).write(14334, QByteArray::fromHex("2212"));
    w.in.sim->memory(6).write(63486, QByteArray::fromHex("0012"));
    frmLanguage window(w.in.s());
    EXPECT_EQ(window.label("lblAsianName")->text(), "<TxtLangApp_002>");
    EXPECT_FALSE(window.button("cmdLoadAsian")->isEnabled());
    EXPECT_FALSE(window.button("cmdDelete")->isEnabled());
}

TEST(frmLanguageWindow, SendingMarksTheSentLanguage) {
    LanguageWindow w;
    frmLanguage window(w.in.s());
    window.list()->setCurrentRow(1);  // English
    window.button("cmdSend")->click();
    EXPECT_EQ(w.in.sim->memory(6).read(8192, 8), QByteArray("\0English", 8));
    EXPECT_EQ(window.list()->item(0)->text(), "    Polish");
    EXPECT_EQ(window.list()->item(1)->text(), "!*  English");
}

TEST(frmLanguageWindow, AFailedAsianLoadLeavesTheWindowEnabled) {
    LanguageWindow w;
    frmLanguage window(w.in.s());
    const QString bad = w.in.t.dir.path() + "/bad_cn.src";
    WriteFile(bad, "Tx400_cn: DB 01H, 01H, 010H, 02H\n");
    window.chooseGlyphFile = [&](const QString&) { return bad; };
    window.button("cmdLoadAsian")->click();
    EXPECT_TRUE(window.isEnabled());
    ASSERT_FALSE(w.in.ui().messages.isEmpty());
    EXPECT_TRUE(w.in.ui().messages.last().text.startsWith("<TxtLangApp_008>"));
}

TEST(frmLanguageWindow, EditAsksForTheFontToolOnTheSourceFolder) {
    LanguageWindow w;
    frmLanguage window(w.in.s());
    QSignalSpy spy(&window, &frmLanguage::editRequested);
    window.button("cmdEdit")->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), w.in.s().DataFolder + "/language/qb70plus");
}
