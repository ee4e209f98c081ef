#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "AttachSimulator.h"
#include "Simulator.h"
#include "TestSupport.h"
#include "app/MDIGlowne.h"
#include "gui/DialogDriver.h"
#include "gui/LayoutEditorFixture.h"
#include "layouts/ChartCodecs.h"
#include "layouts/Charts.h"
#include "layouts/frmChart.h"

namespace {

// The chart options over an identified simulated instrument, with the shipped English texts.
struct ChartWindow : LayoutEditorFixture {
    std::unique_ptr<frmChart> open() {
        EXPECT_TRUE(ReadCharts(*t));
        return std::make_unique<frmChart>(*t);
    }
    QByteArray eeprom(int address, int size) { return sim->memory(18).read(address, size); }
    static void click(frmChart& w, const char* name) { w.button(name)->click(); }
    static std::vector<int> checked(frmChart& w) {
        std::vector<int> boxes;
        for (int n = 0; n < frmChart::kBoxes; ++n) {
            if (w.checkBox(n)->isChecked()) {
                boxes.push_back(n);
            }
        }
        return boxes;
    }
};

}  // namespace

TEST_F(ChartWindow, OpensFromMenuAndToolbarWithTheChartsRead) {
    for (quint8 type : {40, 21}) {
        connectTo(type);
        MDIGlowne window(*t);
        for (QAction* command : {window.menuAction("mnuCharts"), window.toolAction("Charts")}) {
            ASSERT_TRUE(command->isEnabled());
            QString firstBox;
            WhenDialogOpens<frmChart>([&firstBox](frmChart* dialog) {
                firstBox = dialog->checkBox(0)->text();
                dialog->reject();
            });
            command->trigger();
            EXPECT_EQ(firstBox, type == 21 ? "T1" : "O2");
        }
    }
}

TEST_F(ChartWindow, ShowsTextsPagesAndTheSwitchesRead) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Chart options");
    EXPECT_EQ(w->tabs()->count(), 5);
    EXPECT_EQ(w->tabs()->tabText(4), "Vars 32-39");
    EXPECT_EQ(w->button("Command5")->text(), "Default &min/max values");
    EXPECT_EQ(w->checkBox(18)->text(), "Stack loss");
    EXPECT_EQ(w->checkBox(38)->text(), "T dew");
    EXPECT_TRUE(w->checkBox(39)->isHidden());
    EXPECT_EQ(checked(*w), (std::vector<int>{0, 1, 2, 3, 12, 13, 17, 20, 22, 32, 33, 34}));
    EXPECT_FALSE(w->frame(0)->isHidden());
    EXPECT_TRUE(w->frame(4)->isHidden());
    EXPECT_TRUE(w->checkBox(0)->isEnabled());
    EXPECT_FALSE(w->checkBox(8)->isEnabled());
    w->checkBox(4)->setChecked(true);
    EXPECT_FALSE(w->frame(4)->isHidden());
}

TEST_F(ChartWindow, AllOffSendsOnlyO2AndAllOnDefaultSetTheBoxes) {
    auto w = open();
    click(*w, "cmdAllOn");
    EXPECT_EQ(checked(*w).size(), 39u);
    click(*w, "cmdDefault");
    EXPECT_EQ(t->ActiveCharts, (ActiveChartsType{15, 48, 82, 0, 7}));
    EXPECT_EQ(checked(*w).size(), 12u);
    click(*w, "cmdAllOff");
    EXPECT_TRUE(checked(*w).empty());
    click(*w, "OKButton");
    EXPECT_EQ(eeprom(752, 4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(eeprom(1176, 1), QByteArray(1, '\0'));
    EXPECT_EQ(checked(*w), std::vector<int>{0});
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_EQ(t.ui.messages[0].text, "The chart settings have been sent to the analyzer.");
}

TEST_F(ChartWindow, TypedLimitsAreStoredPerPageAndSent) {
    auto w = open();
    w->maxBox(3)->setText("4000.0");  // NOx, scale 10
    w->tabs()->setCurrentIndex(1);
    EXPECT_EQ(t->ChartLimits[3].max, 40000);
    w->minBox(4)->setText("-5");  // Tgas
    click(*w, "OKButton");
    EXPECT_EQ(eeprom(584 + 4 * 12, 2), QByteArray("\xCE\x7F", 2));
    EXPECT_EQ(t->ChartLimits[3].max, 30000);
    w->tabs()->setCurrentIndex(0);
    EXPECT_EQ(w->maxBox(3)->text(), "3000.0");

    const QByteArray before = eeprom(584, 128);
    w->minBox(0)->setText("abc");
    t.ui.clear();
    click(*w, "OKButton");
    EXPECT_EQ(eeprom(584, 128), before);
    ASSERT_EQ(t.ui.messages.size(), 1);
    EXPECT_TRUE(t.ui.messages[0].text.contains("O2")) << t.ui.messages[0].text.toStdString();

    click(*w, "Command5");  // default ranges
    EXPECT_EQ(w->minBox(0)->text(), "0.00");
    EXPECT_EQ(w->maxBox(0)->text(), "10.00");
}

TEST_F(ChartWindow, PressureMeterBoxesStandForItsQuantities) {
    connectTo(21);
    auto w = open();
    EXPECT_EQ(w->tabs()->count(), 2);
    EXPECT_TRUE(w->checkBox(10)->isHidden());
    EXPECT_EQ(w->frame(5)->title().left(7), "PressHi");
    w->checkBox(7)->setChecked(true);  // PressCor
    click(*w, "OKButton");
    EXPECT_EQ(quint8(eeprom(1176, 1).at(0)) & 0x80, 0x80);
    EXPECT_TRUE(w->checkBox(7)->isChecked());
}
