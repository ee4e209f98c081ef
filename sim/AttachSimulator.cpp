/*
 * Installs on the session's link factories that wrap a simulator in a SimChannel each time the
 * link opens a simulated port.
 */
#include "AttachSimulator.h"

#include <map>

#include "SimChannel.h"
#include "Simulator.h"
#include "link/ByteChannel.h"
#include "session/Session.h"

void AttachSimulatorFactory(Session& s) {
    // The map is owned through the lambda's capture, so it lives as long as the link keeps this
    // factory.
    auto simulators = std::make_shared<std::map<quint8, std::shared_ptr<Simulator>>>();
    s.link.simulatorMaker = [simulators](quint8 typeCode) -> std::unique_ptr<ByteChannel> {
        // operator[] inserts an empty entry for a new type code, so each code builds its simulator
        // once and later opens reuse it.
        std::shared_ptr<Simulator>& simulator = (*simulators)[typeCode];
        if (!simulator) {
            SimConfig config;
            config.typeCode = typeCode;
            simulator = std::make_shared<Simulator>(config);
        }
        return std::make_unique<SimChannel>(simulator);
    };
}

void UseSimulator(Session& s, std::shared_ptr<Simulator> simulator) {
    s.link.CommPort = QStringLiteral("sim:") + QString::number(simulator->config().typeCode);
    s.link.channel.reset();
    s.link.openedPort.clear();
    // The type code passed in is ignored, and every open reaches this one simulator.
    s.link.simulatorMaker = [simulator](quint8) -> std::unique_ptr<ByteChannel> {
        return std::make_unique<SimChannel>(simulator);
    };
}
