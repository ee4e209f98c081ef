#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AttachSimulator.h"
#include "Simulator.h"
#include "TestSupport.h"

// A session on line with an in-process simulated instrument, with status and
// message texts that tell the keys apart.
struct SimFixture : ::testing::Test {
    TestSession t;
    std::shared_ptr<Simulator> sim = std::make_shared<Simulator>();

    void SetUp() override {
        UseSimulator(*t, sim);
        t->IsOnline = true;
        t->instrument.type = sim->config().typeCode;
        for (const char* key : {"TxtMDIG_043", "TxtMDIG_047", "TxtMDIG_048", "TxtMDIG_050",
                                "TxtMDIG_051", "TxtMsg_019", "TxtMsg_086", "TxtMsg_091"}) {
            t->Texts.set(key, QStringLiteral("<%1>").arg(key));
        }
    }
    Session& s() { return *t; }
    RecordingFrontend& ui() { return t.ui; }
    // The frames the simulator received, as hex.
    QStringList framesHex() const {
        QStringList hex;
        for (const QByteArray& frame : sim->frames()) {
            hex.append(QString::fromLatin1(frame.toHex()));
        }
        return hex;
    }
};
