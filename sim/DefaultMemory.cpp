// The memory of a freshly delivered instrument, as the simulator starts with
// it. One function per region, so each owner of a region can refine its own.
#include "SettingsImage.h"
#include "Simulator.h"

#include "app/Cp1250.h"

namespace {

void putWord(MemoryArea& area, int address, int value) {
    area.writeByte(address, static_cast<quint8>(value & 0xFF));
    area.writeByte(address + 1, static_cast<quint8>((value >> 8) & 0xFF));
}

void putText(MemoryArea& area, int address, const QString& text, int width, char pad) {
    area.write(address, EncodeCp1250(text).left(width).leftJustified(width, pad));
}

// Area 18 from 0: zero offsets and references of the analogue channels.
void calibration(MemoryArea& eeprom) {
    for (int i = 0; i < 8; ++i) {
        putWord(eeprom, 2 * i, 32768 + 40 + 3 * i);
    }
    const int references[] = {2000, 0, 2000, 0, 1800, 6000, 1013, 1990};
    for (int i = 0; i < 8; ++i) {
        putWord(eeprom, 16 + 2 * i, references[i]);
    }
    for (int i = 0; i < 16; ++i) {
        putWord(eeprom, 32 + 2 * i, 32768 + 1200 + 150 * i);
    }
    for (int i = 0; i < 16; ++i) {
        putWord(eeprom, 1024 + 2 * i, 32768 + 500 + 20 * i);  // gas calibration
    }
    for (int i = 0; i < 4; ++i) {
        putWord(eeprom, 1056 + 2 * i, 32768 + 35 + i);
    }
}

// Area 18: the settings fields read at every connection.
void settings(Simulator& sim, MemoryArea& eeprom) {
    const bool plus = sim.modelFamily() == "QB70p";
    for (int i = 0; i < 8; ++i) {
        eeprom.writeByte(384 + i, 5);  // averaging 10 s
    }
    putWord(eeprom, 392, 1250);  // ppm to mg/m3 of CO
    putWord(eeprom, 394, 2053);  // and of NOx
    putText(eeprom, 404, sim.config().serialNumber, 10, '_');
    putWord(eeprom, 575, 950);  // NO in NOx 95.0 %
    eeprom.writeByte(578, 0);   // menu language
    eeprom.writeByte(581, 1);   // CO range 20000 ppm
    putWord(eeprom, 582, plus ? 32768 + 8000 : 8000);
    putWord(eeprom, 712, 4);  // next report number
    putText(eeprom, 736, QStringLiteral("SERVICE"), 14, ' ');
    eeprom.writeByte(750, 0xAA);  // calibration OK
    const struct {
        quint32 serial;
        quint8 date;
        quint8 type;
    } sensors[] = {{211045, 152, 1}, {305112, 160, 2}, {305870, 160, 7}, {0xFFFFFFFF, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        const int at = 758 + 6 * i;
        putWord(eeprom, at, static_cast<int>(sensors[i].serial & 0xFFFF));
        putWord(eeprom, at + 2, static_cast<int>(sensors[i].serial >> 16));
        eeprom.writeByte(at + 4, sensors[i].date);
        eeprom.writeByte(at + 5, sensors[i].type);
    }
    eeprom.writeByte(782, 2);  // backlight
    eeprom.writeByte(788, 1);  // new display
    if (plus) {
        const int factors[] = {1250, 1340, 2053, 2860, 1520, 2053};
        for (int i = 0; i < 6; ++i) {
            putWord(eeprom, 1088 + 2 * i, factors[i]);
        }
        for (int i = 0; i < 3; ++i) {
            eeprom.writeByte(1104 + i, 5);
        }
        eeprom.writeByte(1182, 0);  // built-in Li-Ion
        for (int i = 0; i < 3; ++i) {
            eeprom.writeByte(1183 + 3 * i, 1);
            putWord(eeprom, 1184 + 3 * i, 32768 + 4000);
        }
    }
}

// Area 21: configuration block; area 20: hardware flags.
void configuration(Simulator& sim) {
    const quint8 block[16] = {0, 32, 0, 0, 0, 0, 0, 0x01, 0x02, 0, 1, 1, 30, 0, 0, 0};
    sim.memory(21).write(0, QByteArray(reinterpret_cast<const char*>(block), 16));
    sim.memory(20).writeByte(0, sim.config().hardwareOptions);
}

// Areas 13 to 15 and 22: installed languages; area 6: the replaceable slot.
void languages(Simulator& sim) {
    const quint8 installed[] = {0, 1, 7};  // English, German, Polish
    for (int i = 0; i < 3; ++i) {
        sim.memory(13 + i).writeByte(0, installed[i]);
    }
    sim.memory(22).writeByte(0, 3);
    sim.memory(6).writeByte(8192, 2);
}

// Areas 7, 8, 9: result screens, printouts and their user texts.
void layouts(Simulator& sim) {
    for (int line = 0; line < 6; ++line) {
        sim.memory(7).writeByte(2 * line, static_cast<quint8>(line));
        sim.memory(7).writeByte(2 * line + 1, static_cast<quint8>(line));
    }
    const quint8 printout[] = {0, 1, 2, 3, 12, 13, 20};
    for (int j = 0; j < 7; ++j) {
        sim.memory(8).writeByte(j, printout[j]);
    }
    for (int k = 0; k < 16; ++k) {
        putText(sim.memory(9), 20 * k, k == 0 ? QStringLiteral("FLUE GAS SERVICE") : QString(),
                20, ' ');
    }
}

}  // namespace

void LoadDefaultMemory(Simulator& sim) {
    calibration(sim.memory(18));
    settings(sim, sim.memory(18));
    configuration(sim);
    languages(sim);
    layouts(sim);
    LoadSettingsImage(sim);
}
