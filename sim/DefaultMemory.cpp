// The memory of a freshly delivered instrument, as the simulator starts with
// it. One function per region, so each owner of a region can refine its own.
#include "CalibrationImage.h"
#include "CustomersImage.h"
#include "FlashMemoryImage.h"
#include "FuelsImage.h"
#include "PrintoutsImage.h"
#include "ReportsImage.h"
#include "ScreensImage.h"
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

// Area 18: the report counter and the operator's name stored with reports.
void reportFields(MemoryArea& eeprom) {
    putWord(eeprom, 712, 4);  // next report number
    putText(eeprom, 736, QStringLiteral("SERVICE"), 14, ' ');
}

// Areas 13 to 15 and 22: installed languages; area 6: the replaceable slot.
void languages(Simulator& sim) {
    const quint8 installed[] = {0, 1, 7};  // English, German, Polish
    for (int i = 0; i < 3; ++i) {
        sim.memory(13 + i).writeByte(0, installed[i]);
    }
    sim.memory(22).writeByte(0, 3);
    sim.memory(6).writeByte(8192, 2);
    // No Asian set yet; the byte after it differs from the one read at
    // 0xF7FE, as on a unit with memory for one.
    sim.memory(6).write(14334, QByteArray::fromHex("ff00"));
}

// Areas 7, 8, 9: result screens, printouts and their user texts.
void layouts(Simulator& sim) {
    LoadScreensImage(sim);
    LoadPrintoutsImage(sim);
}

// Area 6 from 0x3000: 1234 hours in total and the last ten sessions,
// the third and sixth on the charger (bit 7 of the high byte).
void workingTime(MemoryArea& area6) {
    const quint8 counters[24] = {0x38, 0x21, 0x01, 0x00, 0x2D, 0x01, 0x78, 0x00,
                                 0x5A, 0x80, 0x0F, 0x00, 0x3C, 0x00, 0xF0, 0x80,
                                 0x1E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    area6.write(12288, QByteArray(reinterpret_cast<const char*>(counters), 24));
}

}  // namespace

void LoadDefaultMemory(Simulator& sim) {
    calibration(sim.memory(18));
    reportFields(sim.memory(18));
    languages(sim);
    layouts(sim);
    workingTime(sim.memory(6));
    LoadSettingsImage(sim);
    LoadReportsImage(sim);
    LoadCalibrationImage(sim);
    LoadCustomersImage(sim);
    LoadFuelsImage(sim);
    LoadFlashMemoryImage(sim);
}
