/*
 * Fills printout layouts, their user texts and chart settings for the simulator's kind. Type 21
 * selects the pressure meter, and a "QB70p" family selects the plus tables. The pressure meter
 * also counts as plus, so it gets the extra chart bytes. Area 8 receives four 30-byte code slots
 * and eight fixed bytes at 120, area 9 sixteen 20-byte texts, and area 18 the chart ranges and
 * four or five setting bytes.
 */
#include "PrintoutsImage.h"

#include <initializer_list>

#include "Simulator.h"

namespace {

using Page = std::initializer_list<quint8>;

// Line codes as the instrument stores them; 255 ends a printout.
const Page kQB70[] = {
    {33, 34, 35, 72, 36, 37, 39, 72, 0, 1, 2, 3, 4, 5, 12, 13, 18, 19, 20, 22, 24, 72, 40, 50, 51},
    {33, 35, 71, 0, 2, 12, 20, 71},
    {33, 34, 35, 42, 72, 0, 1, 2, 8, 9, 17, 43, 44, 45, 72, 52, 49},
    {},
};
const Page kQB70p[] = {
    {33, 34, 35, 72, 36, 37, 39, 121, 122, 72, 0,  1,  2,  3,
     26, 31, 4,  27, 90, 12, 13, 18,  20,  22, 72, 40, 50, 51},
    {33, 35, 71, 0, 2, 26, 12, 20, 94, 95, 96, 71},
    {33, 34, 35, 42, 72, 0, 1, 2, 8, 30, 93, 66, 67, 68, 41, 72, 52, 49},
    {},
};
// The pressure meter's results as quantity codes, 36/38/39 as 94/96/97.
const Page kPressureMeter[] = {
    {33, 34, 35, 72, 13, 14, 12, 16, 17, 94, 96, 97, 25, 15, 72, 40, 50, 51},
    {33, 35, 71, 17, 94, 43, 44, 45, 71},
    {},
    {},
};
// Texts 4 to 15 are written as blanks.
const char* const kTexts[] = {"FLUE GAS SERVICE", "Tel. 555 0123 456", "Thank you!",
                              "Next check in 1 year"};

// Chart ranges as stored: value times the quantity's scale.
struct Range {
    int min;
    int max;
};
// clang-format off
const Range kRanges[40] = {
    {0, 2100}, {0, 2000}, {0, 4000}, {0, 1000}, {0, 500}, {0, 1000}, {0, 1000}, {0, 5000},
    {0, 20}, {0, 20}, {0, 20}, {0, 20}, {-200, 2500}, {-100, 400}, {0, 500}, {3000, 7000},
    {0, 1000}, {-500, 500}, {0, 200}, {0, 200}, {0, 1000}, {0, 1000}, {100, 300}, {0, 100},
    {0, 200}, {0, 100}, {0, 300}, {0, 500}, {0, 5000}, {0, 20}, {0, 20}, {0, 200},
    {0, 500}, {0, 2000}, {0, 20}, {0, 20}, {0, 5000}, {-100, 400}, {0, 100}, {0, 1000},
};
// clang-format on

void putWord(MemoryArea& area, int address, int value) {
    // Low byte first.
    area.writeByte(address, static_cast<quint8>(value & 0xFF));
    area.writeByte(address + 1, static_cast<quint8>((value >> 8) & 0xFF));
}

// Page i starts at 30*i and its unused bytes are filled with 255. An empty page becomes thirty
// 255s. Each page must hold at most 30 codes, or it would run into the next slot. The longest
// here, the first QB70p page, has 28.
void putPrintouts(MemoryArea& area, const Page (&pages)[4]) {
    for (int i = 0; i < 4; ++i) {
        int j = 0;
        for (quint8 code : pages[i]) {
            area.writeByte(30 * i + j++, code);
        }
        for (; j < 30; ++j) {
            area.writeByte(30 * i + j, 255);
        }
    }
    // Bytes the instrument keeps after the codes; the program never writes them.
    const quint8 own[] = {0x5A, 0x01, 0x00, 0x7F, 0x10, 0x20, 0xC3, 0x3C};
    for (int i = 0; i < 8; ++i) {
        area.writeByte(120 + i, own[i]);
    }
}

void putTexts(MemoryArea& area) {
    for (int k = 0; k < 16; ++k) {
        // leftJustified pads but does not cut, so a text must be at most 20 characters. "Next
        // check in 1 year" is exactly 20.
        QByteArray text = k < 4 ? QByteArray(kTexts[k]) : QByteArray();
        area.write(20 * k, text.leftJustified(20, ' '));
    }
}

// Ranges 0 to 31 go out as min/max pairs from 584. For example, q=12 {-200, 2500} stores 32568 at
// 632 and 35268 at 634.
void putCharts(MemoryArea& eeprom, bool plus, bool pressureMeter) {
    for (int q = 0; q < 32; ++q) {
        putWord(eeprom, 584 + 4 * q, kRanges[q].min + 32768);
        putWord(eeprom, 586 + 4 * q, kRanges[q].max + 32768);
    }
    const quint8 analyzer[] = {15, 48, 82, 0, 7};
    const quint8 meter[] = {0, 48, 2, 0, 80};
    const quint8* active = pressureMeter ? meter : analyzer;
    // Only the first four selected bytes go to 752 to 755. The fifth is written at 1176, and only
    // for plus.
    for (int i = 0; i < 4; ++i) {
        eeprom.writeByte(752 + i, active[i]);
    }
    if (plus) {
        eeprom.writeByte(1176, active[4]);
        // Ranges 32 to 39 go to 1112 to 1143, in the same min/max layout.
        for (int q = 32; q < 40; ++q) {
            putWord(eeprom, 1112 + 4 * (q - 32), kRanges[q].min + 32768);
            putWord(eeprom, 1114 + 4 * (q - 32), kRanges[q].max + 32768);
        }
    }
}

}  // namespace

void LoadPrintoutsImage(Simulator& sim) {
    const bool pressureMeter = sim.config().typeCode == 21;
    // The pressure meter counts as plus, so it also gets byte 1176 and ranges 32 to 39.
    const bool plus = pressureMeter || sim.modelFamily() == QLatin1String("QB70p");
    putPrintouts(sim.memory(8), pressureMeter ? kPressureMeter : plus ? kQB70p : kQB70);
    putTexts(sim.memory(9));
    putCharts(sim.memory(18), plus, pressureMeter);
}
