#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "calibration/Calibration.h"
#include "calibration/CalibrationData.h"
#include "calibration/CalibrationForm.h"
#include "layouts/Charts.h"
#include "layouts/Printouts.h"
#include "layouts/Screens.h"
#include "records/ClientSlots.h"
#include "records/SlotButtons.h"
#include "reports/ReadReports.h"
#include "reports/ReportRecord.h"
#include "reports/ReportStore.h"
#include "session/Connection.h"
#include "settings/AnalyzerSettings.h"
#include "settings/MainSettings.h"
#include "settings/SettingsWrite.h"
#include "support/SimInstrument.h"

// A broken cable or a noisy line in the middle of any exchange must never
// pass for success nor touch what the program already holds.

namespace {

// A connected instrument of the type, its counters cleared.
struct Connected : SimInstrument {
    explicit Connected(quint8 type, const char* firmware = "6.0.1")
        : SimInstrument(type, firmware) {
        s().ServiceMode = true;
        s().FactoryMode = true;
        Connect(s(), ClockCheck::Skip);
        EXPECT_TRUE(s().IsOnline);
        sim->clearCounters();
        ui().clear();
    }
};

// One way the line fails from frame n (counted from 1) on.
struct LineFault {
    const char* name;
    std::function<void(SimFaults&, int n)> apply;
};

const LineFault kCableCut{"cable pulled",
                          [](SimFaults& f, int n) { f.cableCutAfterFrames = n - 1; }};
const LineFault kGarbage{"garbage", [](SimFaults& f, int n) {
                             f.faultFromFrame = n;
                             f.garble = true;
                         }};
const LineFault kSilence{"silence", [](SimFaults& f, int n) { f.silentAfterFrames = n - 1; }};
const LineFault kPartial{"partial reply", [](SimFaults& f, int n) {
                             f.faultFromFrame = n;
                             f.replyLimit = 7;
                         }};
const LineFault kLate{"late reply", [](SimFaults& f, int n) {
                          f.faultFromFrame = n;
                          f.delayMs = 2600;  // beyond the two-second wait
                      }};

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the download command does: read, then store only what was read whole.
bool Download(Session& s) {
    return ReadReports(s) && StoreDownloadedReports(s).ok;
}

struct DownloadCase {
    quint8 type;
    std::vector<LineFault> faults;
};

void SweepDownload(const DownloadCase& c) {
    int frames = 0;
    {
        Connected clean(c.type);
        clean.s().ConnectionString = clean.s().DataFolder + "/qb70.db";
        ASSERT_TRUE(Download(clean.s()));
        ASSERT_GT(CountPresentReports(clean.s().ReportTable), 0);
        frames = clean.sim->framesReceived();
    }
    for (const LineFault& fault : c.faults) {
        for (int n = 1; n <= frames; ++n) {
            SCOPED_TRACE(QStringLiteral("type %1, %2 from frame %3 of %4")
                             .arg(c.type)
                             .arg(fault.name)
                             .arg(n)
                             .arg(frames)
                             .toStdString());
            Connected in(c.type);
            in.s().ConnectionString = in.s().DataFolder + "/qb70.db";
            // A database that already holds a download, so a partial store shows.
            ASSERT_TRUE(StoreDownloadedReports(in.s()).ok);
            const QByteArray before = FileBytes(in.s().ConnectionString);
            ASSERT_FALSE(before.isEmpty());
            fault.apply(in.sim->faults(), n);
            EXPECT_FALSE(Download(in.s()));
            EXPECT_EQ(FileBytes(in.s().ConnectionString), before);
        }
    }
}

}  // namespace

// Noise inside a memory read cannot be told from data (the replies carry no
// check sum), so the download is swept with the faults that can be seen.
TEST(LineFaults, DownloadCutOrSilencedAtEveryFrameStoresNothing) {
    SweepDownload({0, {kCableCut, kSilence}});
}

TEST(LineFaults, DownloadWithAPartialReplyAtEveryFrameStoresNothing) {
    SweepDownload({0, {kPartial}});
}

TEST(LineFaults, DownloadWithALateReplyAtEveryFrameStoresNothing) {
    SweepDownload({0, {kLate}});
}

TEST(LineFaults, LongDownloadCutAtEveryFrameStoresNothing) {
    SweepDownload({40, {kCableCut}});
}

namespace {

// A write sequence of one window, ready to send on a connected instrument.
struct WriteSequence {
    const char* name;
    quint8 type;
    std::function<void(Connected&)> prepare;  // reads what the window shows
    std::function<bool(Connected&)> send;     // false on failure, told to the user
    int steps;                                // distinct failures it names
};

bool SendSettings(Connected& in) {
    Session& s = in.s();
    const SettingsInstrument instrument{s.instrument, true, false};
    const MainSettingsLayout layout =
        BuildMainSettingsLayout(instrument, {"O2", "CO", "NO", "SO2"});
    const MainSettingsForm form = FillMainSettingsForm(s.Settings, instrument, 5);
    const WriteOutcome outcome =
        RunWriteSteps(s, MainSettingsWriteSteps(form, s.Settings, layout, instrument));
    if (!outcome.ok) {
        ReportWriteFailure(s, outcome);
    }
    return outcome.ok;
}

bool SendCalibrationForm(Connected& in) {
    const CalibrationForm form = FormFromData(in.s().CalibrationData, CalibrationContextOf(in.s()));
    const SendResult result = SendCalibration(
        in.s(), form, [](const QString&) { return true; }, [] { return std::nullopt; });
    return result == SendResult::Written;
}

bool SendCustomerSlot(Connected& in) {
    ClientSlotsType slots;
    ReadClientInfo(in.s(), slots);
    in.sim->clearCounters();
    return DeleteSlot(in.s(), slots, 0);
}

const WriteSequence kSequences[] = {
    {"settings", 40, [](Connected&) {}, SendSettings, 18},
    {"calibration", 40, [](Connected& in) { ASSERT_TRUE(ReadCalibration(in.s())); },
     SendCalibrationForm, 6},
    {"screens", 40, [](Connected& in) { ASSERT_TRUE(ReadScreens(in.s())); },
     [](Connected& in) { return WriteScreens(in.s()); }, 6},
    {"printouts", 40,
     [](Connected& in) {
         ASSERT_TRUE(ReadPrintouts(in.s()));
         ASSERT_TRUE(ReadUserTexts(in.s()));
     },
     [](Connected& in) { return SendPrintouts(in.s(), true, false); }, 30},
    {"charts", 40, [](Connected& in) { ASSERT_TRUE(ReadCharts(in.s())); },
     [](Connected& in) { return SendCharts(in.s()); }, 15},
    // The number block and the eight text blocks of the slot.
    {"customer slot", 40, [](Connected&) {}, SendCustomerSlot, 9},
};

}  // namespace

TEST(LineFaults, EveryWriteInterruptedAtEveryFrameNamesTheStepAndNeverSucceeds) {
    for (const WriteSequence& seq : kSequences) {
        SCOPED_TRACE(seq.name);
        int frames = 0;
        std::vector<bool> writes;  // per frame of the clean run
        QStringList successTexts;
        {
            Connected clean(seq.type);
            seq.prepare(clean);
            clean.sim->clearCounters();
            clean.ui().clear();
            ASSERT_TRUE(seq.send(clean));
            // Up to the last frame that changes the instrument: a read after it
            // may fail without undoing what was written.
            const auto& sent = clean.sim->frames();
            for (int i = 0; i < int(sent.size()); ++i) {
                const quint8 code = quint8(sent[i].at(0));
                writes.push_back(code == 4 || code == 5);
                if (writes.back() || code == 0) {
                    frames = i + 1;
                }
            }
            successTexts = clean.messageTexts();
        }
        for (const LineFault& fault : {kCableCut, kGarbage}) {
            // The failure text of every interruption point, in frame order.
            QStringList failures;
            for (int n = 1; n <= frames; ++n) {
                SCOPED_TRACE(QStringLiteral("%1 from frame %2 of %3")
                                 .arg(fault.name)
                                 .arg(n)
                                 .arg(frames)
                                 .toStdString());
                Connected in(seq.type);
                seq.prepare(in);
                in.sim->clearCounters();
                in.ui().clear();
                fault.apply(in.sim->faults(), n);
                EXPECT_FALSE(seq.send(in));
                const QStringList told = in.messageTexts();
                ASSERT_FALSE(told.isEmpty());
                for (const QString& text : successTexts) {
                    EXPECT_FALSE(told.contains(text)) << text.toStdString();
                }
                if (writes[n - 1]) {
                    failures << told.join(" | ");
                }
            }
            // A write interrupted later never names an earlier step.
            QStringList order;
            for (const QString& f : failures) {
                if (order.isEmpty() || order.last() != f) {
                    EXPECT_FALSE(order.contains(f)) << f.toStdString();
                    order << f;
                }
            }
            EXPECT_EQ(order.size(), seq.steps);
        }
    }
}
