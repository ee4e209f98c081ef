#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AttachSimulator.h"
#include "Simulator.h"
#include "TestSupport.h"

// A layout editor's session: the shipped English texts and an identified
// simulated instrument (firmware 5.9.7, sensors CO, NO and SO2).
struct LayoutEditorFixture : ::testing::Test {
    TestSession t;
    std::shared_ptr<Simulator> sim;

    void connectTo(quint8 type) {
        SimConfig config;
        config.typeCode = type;
        ParseFirmware("5.9.7", config.versionCode, config.versionThird);
        sim = std::make_shared<Simulator>(config);
        UseSimulator(*t, sim);
        t->IsOnline = true;
        t->instrument.type = type;
        t->instrument.family = sim->modelFamily();
        t->instrument.firmware = "5.9.7";
        t->Tox1Name = "CO";
        t->Tox2Name = "NO";
        t->Tox3Name = "SO2";
        t->instrument.serialNumber = "4000123456";
    }
    void SetUp() override {
        LoadShippedLanguage(*t, "gb");
        connectTo(40);
    }
};
