#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "calibration/frmCalibBaroxa.h"
#include "calibration/frmCalibration.h"
#include "session/Connection.h"
#include "support/SimInstrument.h"

namespace {

// A connected simulated instrument in service mode, its calibration read.
struct Connected {
    SimInstrument in;
    Connected(quint8 type, const char* firmware) : in(type, firmware) {
        Connect(in.s(), ClockCheck::Skip);
        EXPECT_TRUE(in.s().IsOnline);
        in.s().ServiceMode = true;
        in.s().FactoryMode = true;
        EXPECT_TRUE(ReadCalibration(in.s()));
        in.ui().messages.clear();
    }
    QByteArray image() {
        return in.sim->memory(18).read(0, 64) + in.sim->memory(18).read(1056, 32);
    }
};

std::unique_ptr<CalibrationWindow> open(Session& s) {
    if (s.instrument.type == 21) {
        return std::make_unique<frmCalibBaroxa>(s);
    }
    return std::make_unique<frmCalibration>(s);
}

TEST(CalibrationWindows, SendingWithoutChangesKeepsTheInstrumentsBytes) {
    for (const auto& [type, firmware] :
         {std::pair{1, "5.9.7"}, std::pair{40, "6.0.1"}, std::pair{21, "5.5.3"}}) {
        SCOPED_TRACE(type);
        Connected c(quint8(type), firmware);
        const QByteArray before = c.image();
        auto w = open(c.in.s());
        EXPECT_TRUE(w->liveOn());
        EXPECT_FALSE(w->sendButton()->isEnabled());
        w->Tick();
        EXPECT_NE(w->liveBox(1)->text(), "---");
        w->liveButton()->click();
        ASSERT_FALSE(w->liveOn());
        ASSERT_TRUE(w->sendButton()->isEnabled());
        c.in.sim->clearCounters();
        w->sendButton()->click();
        EXPECT_GT(c.in.sim->framesReceived(5), 0);
        EXPECT_EQ(c.image().toHex().toStdString(), before.toHex().toStdString());
        ASSERT_FALSE(c.in.ui().messages.isEmpty());
        EXPECT_EQ(c.in.ui().messages.last().icon, MessageIcon::Information);
    }
}

TEST(CalibrationWindows, CatchAndZeroUseTheLiveValues) {
    Connected c(21, "5.5.3");
    frmCalibBaroxa w(c.in.s());
    w.Tick();
    const QString live3 = w.liveBox(3)->text();
    w.catchButton(3)->click();
    w.catchButton(4)->click();
    EXPECT_EQ(w.box("AbsPressRefSig1")->text(), live3);
    EXPECT_EQ(w.box("AbsPressRefSig2")->text(), live3);
    c.in.sim->clearCounters();
    w.zeroButton(7)->click();
    EXPECT_EQ(w.box("AdcZero7")->text(), "0");
    EXPECT_EQ(c.in.sim->memory(18).read(14, 2).toHex(), "0080");
    const int writes = c.in.sim->framesReceived(5);
    w.zeroButton(7)->click();  // same live value: nothing more is written
    EXPECT_EQ(c.in.sim->framesReceived(5), writes);
    EXPECT_TRUE(w.liveOn());
}

TEST(CalibrationWindows, PlusWithNewFirmwareHidesTheGasGroup) {
    Connected c(40, "6.0.1");
    frmCalibration w(c.in.s());
    EXPECT_FALSE(w.gasGroup()->isVisibleTo(&w));
    Connected old(40, "5.9.7");
    frmCalibration w2(old.in.s());
    EXPECT_TRUE(w2.gasGroup()->isVisibleTo(&w2));
    EXPECT_FALSE(w2.gasGroup()->isEnabled());
    Connected qb70(1, "5.9.7");
    frmCalibration w3(qb70.in.s());
    EXPECT_FALSE(w3.box("ResHiRef")->isVisibleTo(&w3));
    w3.liveButton()->click();
    EXPECT_FALSE(w3.resHiButton()->isEnabled());
}

}  // namespace
