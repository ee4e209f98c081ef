#include "ScreensImage.h"

#include "Simulator.h"

namespace {

// One line: type byte and position byte. 255/255 is an empty line; the
// position's bit 6 puts a line in the right column.
struct Line {
    quint8 type;
    quint8 position;
};
using Screen = std::initializer_list<Line>;
constexpr quint8 R = 64;  // right column

// Status line 64, quantity codes 0-31 (+32 big), 65/66 last pressure and
// ambient CO (+32 big).
const Screen kQB70[] = {
    {{64, 0},
     {32, 10},
     {34, R + 10},
     {1, 28},
     {12, R + 28},
     {22, 38},
     {13, R + 38},
     {18, 48},
     {20, R + 48}},
    {{64, 0},
     {4, 10},
     {3, R + 10},
     {6, 20},
     {5, R + 20},
     {8, 30},
     {7, R + 30},
     {10, 40},
     {9, R + 40},
     {11, 50}},
    {{64, 0}, {49, 12}, {14, 32}, {15, R + 32}, {16, 42}, {97, 52}},
    {{64, 0}, {57, 12}, {24, 32}, {23, R + 32}, {21, 42}, {19, R + 42}, {66, 52}},
};

// Status line 128, codes 0-38 (+64 big), 129-132 last pressure, ambient CO,
// last soot and last draft (+64 big).
const Screen kQB70p[] = {
    {{128, 0},
     {64, 10},
     {66, R + 10},
     {1, 28},
     {12, R + 28},
     {22, 38},
     {13, R + 38},
     {18, 48},
     {20, R + 48}},
    {{128, 0},
     {3, 10},
     {26, R + 10},
     {31, 20},
     {4, R + 20},
     {27, 30},
     {32, R + 30},
     {8, 40},
     {30, R + 40},
     {35, 50}},
    {{128, 0}, {100, 12}, {37, 32}, {38, R + 32}, {16, 42}, {129, 52}, {130, R + 52}},
    {{128, 0}, {89, 12}, {131, 32}, {132, R + 32}, {15, 42}, {14, R + 42}},
};

// Status line 128; its own quantity codes (+64 big). The fourth screen is off.
const Screen kPressureMeter[] = {
    {{128, 0}, {81, 12}, {36, 32}, {39, R + 32}, {38, 42}},
    {{128, 0}, {77, 12}, {76, R + 12}, {14, 32}, {16, R + 32}, {15, 42}},
    {{128, 0}, {89, 12}, {17, 32}, {13, R + 32}},
    {},
};

void put(MemoryArea& area, const Screen (&screens)[4]) {
    for (int s = 0; s < 4; ++s) {
        int l = 0;
        for (const Line& line : screens[s]) {
            area.writeByte(24 * s + 2 * l, line.type);
            area.writeByte(24 * s + 2 * l + 1, line.position);
            ++l;
        }
        for (; l < 12; ++l) {
            area.writeByte(24 * s + 2 * l, 255);
            area.writeByte(24 * s + 2 * l + 1, 255);
        }
    }
}

}  // namespace

void LoadScreensImage(Simulator& sim) {
    const bool pressureMeter = sim.config().typeCode == 21;
    const bool plus = sim.modelFamily() == QLatin1String("QB70p");
    put(sim.memory(7), pressureMeter ? kPressureMeter : plus ? kQB70p : kQB70);
}
