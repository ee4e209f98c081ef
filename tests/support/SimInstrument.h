#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AttachSimulator.h"
#include "Simulator.h"
#include "TestSupport.h"
#include "instrument/Instrument.h"

// A session whose port is an in-process simulated instrument of the given type
// and firmware. Every text the connection shows reads "<key>".
struct SimInstrument {
    TestSession t;
    std::shared_ptr<Simulator> sim;

    explicit SimInstrument(quint8 type = 40, const char* firmware = "6.0.1") {
        SimConfig config;
        config.typeCode = type;
        ParseFirmware(firmware, config.versionCode, config.versionThird);
        sim = std::make_shared<Simulator>(config);
        UseSimulator(*t, sim);
        for (const char* key :
             {"TxtMDIG_041", "TxtMDIG_043", "TxtMDIG_045", "TxtMDIG_046", "TxtMDIG_048",
              "TxtMDIG_049", "TxtMsg_019", "TxtMsg_086", "TxtMsg_087", "TxtMsg_088", "TxtMsg_089",
              "TxtMsg_090", "TxtMsg_091", "TxtMDIG_047", "TxtMDIG_050", "TxtMDIG_051"}) {
            t->Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
    }
    Session& s() { return *t; }
    RecordingFrontend& ui() { return t.ui; }

    // On line as the identification leaves the session, without its exchange.
    void identify() {
        const SimConfig& c = sim->config();
        s().IsOnline = true;
        s().instrument.type = c.typeCode;
        s().instrument.family = sim->modelFamily();
        s().instrument.firmware = FirmwareVersionFromCode(c.versionCode, c.versionThird);
    }
    // Memory reads the instrument was asked for, as "area@address".
    QStringList reads() const {
        QStringList list;
        for (const QByteArray& f : sim->frames()) {
            if (quint8(f.at(0)) == 3) {
                const int address = quint8(f.at(3)) | quint8(f.at(4)) << 8;
                list << QStringLiteral("%1@%2").arg(quint8(f.at(1))).arg(address);
            }
        }
        return list;
    }
    // The frames the simulator received, as hex.
    QStringList framesHex() const {
        QStringList hex;
        for (const QByteArray& frame : sim->frames()) {
            hex.append(QString::fromLatin1(frame.toHex()));
        }
        return hex;
    }
    // The texts of the messages shown, oldest first.
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& m : t.ui.messages) {
            texts << m.text;
        }
        return texts;
    }
};

// The same identified instrument as the fixture of a TEST_F.
struct SimInstrumentTest : ::testing::Test, SimInstrument {
    void SetUp() override { identify(); }
};
