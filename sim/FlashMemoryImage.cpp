#include "FlashMemoryImage.h"

#include "Simulator.h"

namespace {

// Where the instrument keeps the copies that a whole-memory upload restores
// into areas 20 and 21.
constexpr int kOptionFlagCopy = 574;
constexpr int kConfigurationCopy = 720;

void copies(Simulator& sim) {
    MemoryArea& eeprom = sim.memory(18);
    eeprom.writeByte(kOptionFlagCopy, sim.memory(20).at(0));
    eeprom.write(kConfigurationCopy, sim.memory(21).read(0, 16));
}

// Production data: date 14 March 2023, test station 3, a checksum-like word,
// and the two last blocks the instrument writes only itself.
void factoryData(MemoryArea& eeprom) {
    const quint8 production[8] = {0x17, 0x03, 0x0E, 0x03, 0x5A, 0xC3, 0x01, 0x00};
    eeprom.write(1984, QByteArray(reinterpret_cast<const char*>(production), 8));
    for (int i = 0; i < 32; ++i) {
        eeprom.writeByte(2016 + i, static_cast<quint8>(0x40 + 7 * i));
    }
}

}  // namespace

void LoadFlashMemoryImage(Simulator& sim) {
    copies(sim);
    factoryData(sim.memory(18));
}
