#include "ReportsImage.h"

#include <array>

#include "Simulator.h"

namespace {

constexpr int N = -32768;  // no value
constexpr quint8 kReportArea = 6;
constexpr quint8 kPressureMeter = 21;
constexpr int kCORangeSetting = 581;  // area 18
constexpr int kSensorTypes = 763;     // area 18: type of sensor slot 0, then every 6 bytes

struct SimReport {
    int number;
    int series;  // 0 single, 1-3 member of a triple series
    int customer;
    int coRange;              // -1: the range the instrument is set to
    std::array<int, 5> when;  // year, month, day, hour, minute
    int draft;
    // Offsets 16-58: O2 CO2 CO NOx COmg NOxmg COrel NOxrel Tgas Tamb Tint Press
    // EA TI SL SCO ETA ETA1 Lambda Flow V_RH, CO in Air.
    std::array<int, 22> values;
    int dewPointOrSoot;  // offset 60
    // Offsets 66-86: COu NOxu Tcomp V_NO NOm NOrel NOu XXX XXXm XXXrel XXXu.
    std::array<int, 11> extras;
    std::array<int, 3> soot;
    std::array<int, 3> pressures;  // LastP0, LastP1, LastDeltaP as stored
};

// clang-format off
const SimReport kReports[] = {
    {1, 0, 12, -1, {2024, 3, 14, 9, 12}, -12,
     {425, 942, 120, 456, 150, 94, 160, 100, 1523, 215, 240, 1250, 25, 97, 72, 1, 927, 1005, 125, N, N, 3},
     475, {118, 44, 230, 430, 58, 61, 42, 125, 36, 38, 12}, {0, 1, 255}, {1234, 125, 135}},
    {2, 1, 7, -1, {2024, 3, 14, 10, 5}, -10,
     {480, 910, 100, 400, 125, 80, 135, 85, 1480, 210, 238, 1200, 29, 96, 75, 1, 925, 1001, 129, N, N, 2},
     470, {99, 39, 228, 380, 51, 54, 38, N, N, N, N}, {2, 255, 3}, {1200, 120, 40}},
    {2, 2, 7, -1, {2024, 3, 14, 10, 6}, -11,
     {511, 905, N, 410, N, 82, N, 87, 1490, 211, 239, 1210, 30, 96, 76, 2, 924, 1000, 130, N, N, 2},
     471, {N, 40, 229, 390, 52, 55, 39, N, N, N, N}, {1, 1, 1}, {1210, 121, 41}},
    {2, 3, 7, -1, {2024, 3, 14, 10, 7}, -11,
     {490, 908, 103, 405, 129, 81, 139, 86, 1487, 212, 240, 1205, 29, 96, 76, 1, 924, 1001, 130, N, N, 4},
     472, {102, 40, 229, 385, 52, 55, 39, N, N, N, N}, {4, 4, 4}, {1205, 121, 40}},
    {3, 0, 0, 2, {2024, 3, 15, 8, 0}, -8,
     {767, 740, 1500, 210, 1875, 43, 2750, 63, 1755, 180, 210, 990, 58, 95, 98, 12, 890, 968, 158, N, N, 5},
     520, {1480, 20, 235, 200, 27, 40, 19, N, N, N, N}, {255, 255, 255}, {0, 0, 0}},
};
// clang-format on

bool firmwareAtLeast(const Simulator& sim, int code, int third) {
    const SimConfig& c = sim.config();
    return c.versionCode > code || (c.versionCode == code && c.versionThird >= third);
}

void putWord(QByteArray& slot, int offset, int value) {
    slot[offset] = static_cast<char>(value & 0xFF);
    slot[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void putOffsetWord(QByteArray& slot, int offset, int value) {
    putWord(slot, offset, value + 32768);
}

void putHeader(QByteArray& slot, const SimReport& r, Simulator& sim) {
    putWord(slot, 0, r.number);
    putWord(slot, 2, r.customer);
    putWord(slot, 4, r.customer == 0 ? 0 : 3);  // O2 reference
    putOffsetWord(slot, 6, r.draft);
    putWord(slot, 8, 10);  // averaging time
    slot[10] = 1;          // fuel
    // Before 5.6.2 single reports carried no CO range.
    const int setting = sim.memory(18).at(kCORangeSetting) & 0x07;
    const int range = r.series == 0 && !firmwareAtLeast(sim, 56, 2) ? 0
                      : r.coRange < 0                               ? setting
                                                                    : r.coRange;
    slot[11] = static_cast<char>(r.series | (range << 2));
    const auto& [year, month, day, hour, minute] = r.when;
    slot[12] = static_cast<char>(minute);
    slot[13] = static_cast<char>(hour);
    slot[14] = static_cast<char>(day + 64);  // months counted from January 2020
    slot[15] = static_cast<char>((year - 2020) * 12 + month - 1);
}

void putPressureMeter(QByteArray& slot) {
    const int words[] = {215, 198, 1013, 125, 52, 130, 120, 50, 128};
    for (int i = 0; i < 9; ++i) {
        putOffsetWord(slot, 88 + 2 * i, words[i]);
    }
}

QByteArray reportSlot(const SimReport& r, Simulator& sim, int size) {
    QByteArray slot(128, '\0');
    const bool pressureMeter = sim.config().typeCode == kPressureMeter;
    putHeader(slot, r, sim);
    for (int i = 0; i < 22; ++i) {
        putOffsetWord(slot, 16 + 2 * i, pressureMeter && i != 19 ? N : r.values[i]);
    }
    const bool dewPoint = firmwareAtLeast(sim, 57, 0);
    const int lastSoot = r.soot[0] == 255 ? N : r.soot[0] * 10;
    putOffsetWord(slot, 60, dewPoint ? r.dewPointOrSoot : lastSoot);
    // A report records the sensors fitted when it was made: the settings' own.
    for (int i = 0; i < 4; ++i) {
        slot[62 + i] = static_cast<char>(sim.memory(18).at(kSensorTypes + 6 * i));
    }
    for (int i = 0; i < 11; ++i) {
        putOffsetWord(slot, 66 + 2 * i, pressureMeter ? N : r.extras[i]);
    }
    if (pressureMeter) {
        putPressureMeter(slot);
    } else {
        for (int i = 0; i < 3; ++i) {
            slot[88 + i] = static_cast<char>(r.soot[i]);
            putWord(slot, 92 + 2 * i, r.pressures[i]);
        }
    }
    return slot.left(size);
}

}  // namespace

void LoadReportsImage(Simulator& sim) {
    const int size = sim.modelFamily() == "QB70p" ? 128 : 64;
    int slot = 0;
    for (const SimReport& r : kReports) {
        sim.memory(kReportArea).write(slot++ * size, reportSlot(r, sim, size));
    }
}
