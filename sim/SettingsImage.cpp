#include "SettingsImage.h"

#include "Simulator.h"
#include "app/Cp1250.h"

namespace {

struct Sensor {
    quint32 serial;
    quint8 dateCode;
    quint8 type;
};

void putWord(MemoryArea& area, int address, int value) {
    area.writeByte(address, static_cast<quint8>(value & 0xFF));
    area.writeByte(address + 1, static_cast<quint8>((value >> 8) & 0xFF));
}

void putSensor(MemoryArea& eeprom, int slot, const Sensor& sensor) {
    const int at = 758 + 6 * slot;
    putWord(eeprom, at, static_cast<int>(sensor.serial & 0xFFFF));
    putWord(eeprom, at + 2, static_cast<int>(sensor.serial >> 16));
    eeprom.writeByte(at + 4, sensor.dateCode);
    eeprom.writeByte(at + 5, sensor.type);
}

bool isPlus(const Simulator& sim) {
    return sim.modelFamily() == QLatin1String("QB70p");
}

// Type codes 4 to 6 are the plus hardware sold with the older feature set.
bool isCompact(const Simulator& sim) {
    const quint8 type = sim.config().typeCode;
    return type >= 4 && type <= 6;
}

// Firmware as one number, 562 for "5.6.2"; versions before 2.0 weigh below all.
int firmwareWeight(const SimConfig& config) {
    if (config.versionCode < 20) {
        return 0;
    }
    return (config.versionCode / 10) * 100 + (config.versionCode % 10) * 10 + config.versionThird;
}

void configuration(Simulator& sim) {
    const bool compact = isCompact(sim);
    // Contrast, mode (calibration lock), resolution, functions (fast printer,
    // O2 zeroing with CO calibration, CO test, stop pump on hold), printout
    // formats 1-3 and the backlight delay.
    const quint8 block[16] = {
        0, quint8(compact ? 17 : 25), 0, 0, 0x04, 0, 0, quint8(compact ? 0x18 : 0x02), 0xA6, 0, 1,
        2, quint8(compact ? 15 : 30), 0, 0, 0};
    sim.memory(21).write(0, QByteArray(reinterpret_cast<const char*>(block), 16));
    // The identification's option bits, plus toxic zeroing and the strong pump.
    const quint8 options = sim.config().hardwareOptions & 0xB1;
    sim.memory(20).writeByte(0, options | 0x02 | (compact ? 0 : 0x08));
}

void averagingAndFactors(Simulator& sim, MemoryArea& eeprom) {
    const quint8 averaging[8] = {1, 1, 1, 4, 4, 4, 4, 1};  // 2 s, gases 8 s
    for (int i = 0; i < 8; ++i) {
        eeprom.writeByte(384 + i, averaging[i]);
    }
    putWord(eeprom, 392, 1250);
    putWord(eeprom, 394, isPlus(sim) ? 3220 : 2056);
    if (!isPlus(sim)) {
        return;
    }
    const quint8 extra[3] = {1, 3, 3};
    for (int i = 0; i < 3; ++i) {
        eeprom.writeByte(1104 + i, extra[i]);
    }
    const int factors[6] = {1250, 1340, 2056, 2860, 1520, 3220};
    for (int i = 0; i < 6; ++i) {
        putWord(eeprom, 1088 + 2 * i, factors[i]);
    }
    eeprom.writeByte(1182, 0);  // built-in Li-Ion
}

void numbers(Simulator& sim, MemoryArea& eeprom) {
    // Firmware before 5.6.2 reads the first two characters as a prefix.
    const QString serial = sim.config().serialNumber;
    eeprom.write(404, EncodeCp1250(serial).left(10).leftJustified(10, '_'));
    putWord(eeprom, 575, 950);  // NO in NOx 95.0 %
    // First menu language; the pressure meter counts from 1.
    eeprom.writeByte(578, sim.config().typeCode == 21 ? 1 : 0);
    eeprom.writeByte(581, 0);  // CO range 2000 ppm in 0.1 ppm
    putWord(eeprom, 582, isPlus(sim) ? 0x8000 + 20000 : 20000);
    eeprom.writeByte(750, 0xAA);  // calibration OK
    eeprom.writeByte(782, isPlus(sim) ? 3 : 2);
    eeprom.writeByte(788, isPlus(sim) && firmwareWeight(sim.config()) >= 590 ? 1 : 0);
}

void sensors(Simulator& sim, MemoryArea& eeprom) {
    const bool meter = sim.config().typeCode == 21 || sim.config().typeCode == 20;
    const Sensor none{0, 255, 0};
    // O2 made 3/2023, CO (H2 compensated) 11/2022, NO 1/2023, SO2 2/2023.
    putSensor(eeprom, 0, meter ? none : Sensor{21104517, 252, 1});
    putSensor(eeprom, 1, meter ? none : Sensor{30511288, 248, 5});
    putSensor(eeprom, 2, meter ? none : Sensor{30587012, 250, 7});
    putSensor(eeprom, 3, meter || !isPlus(sim) || isCompact(sim) ? none : Sensor{40211876, 251, 8});
    if (!isPlus(sim)) {
        return;
    }
    // Range code 1 (1 ppm steps): CO 4000 ppm, NO and SO2 5000 ppm.
    const int ranges[3] = {4000, 5000, 5000};
    for (int i = 0; i < 3; ++i) {
        eeprom.writeByte(1183 + 3 * i, 1);
        putWord(eeprom, 1184 + 3 * i, 0x8000 + ranges[i]);
    }
}

}  // namespace

void LoadSettingsImage(Simulator& sim) {
    MemoryArea& eeprom = sim.memory(18);
    configuration(sim);
    averagingAndFactors(sim, eeprom);
    numbers(sim, eeprom);
    sensors(sim, eeprom);
}
