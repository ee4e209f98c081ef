/*
 * Test fixtures that put a simulated instrument into a session ready for calibration tests, one of
 * them also reading its calibration before a test starts. The block write list is taken from the
 * frames the simulator saw.
 */
#pragma once

#include "calibration/Calibration.h"
#include "settings/SimInstrument.h"

// An identified instrument on line in factory service mode; the calibration
// messages show their keys.
struct ServiceInstrument : SimInstrument {
    // Copies type, family and firmware into the session so the code under test sees the instrument
    // as identified.
    explicit ServiceInstrument(quint8 type, const char* firmware = "6.0.1")
        : SimInstrument(type, firmware) {
        s().IsOnline = true;
        s().instrument.type = type;
        s().instrument.family = sim->modelFamily();
        s().instrument.firmware = firmware;
        s().ServiceMode = true;
        s().FactoryMode = true;
        // Each text shows as its key in angle brackets, so tests can match messages by key.
        for (const char* key : {"TxtMDIG_042", "TxtMsg_006", "TxtMsg_007", "TxtMsg_008",
                                "TxtMsg_009", "TxtMsg_010", "TxtMsg_011", "TxtMsg_013"}) {
            s().Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
        s().Texts.set("TxtCalApp_001", "<block %1>");
    }
};

// The same with its calibration read.
struct CalibratedInstrument : ServiceInstrument {
    // A failed read shows as a test failure; messages and simulator counters are then cleared so
    // tests see only what follows.
    explicit CalibratedInstrument(quint8 type, const char* firmware = "6.0.1")
        : ServiceInstrument(type, firmware) {
        EXPECT_TRUE(ReadCalibration(s()));
        ui().messages.clear();
        sim->clearCounters();
    }
    QStringList messageTexts() const {
        QStringList list;
        for (const auto& m : t.ui.messages) {
            list << m.text;
        }
        return list;
    }
    // Addresses of the 16-byte writes to area 18, in order, repeats dropped.
    QList<int> blockWrites() const {
        QList<int> list;
        for (const QByteArray& f : sim->frames()) {
            // The address is the little-endian 16-bit value in bytes 2 and 3. Only back-to-back
            // repeats are dropped, so an address written again later is listed again.
            const int address = quint8(f.at(2)) | quint8(f.at(3)) << 8;
            if (quint8(f.at(0)) == 5 && quint8(f.at(1)) == 18 &&
                (list.isEmpty() || list.last() != address)) {
                list << address;
            }
        }
        return list;
    }
};
