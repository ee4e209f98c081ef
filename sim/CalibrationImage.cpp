#include "CalibrationImage.h"

#include "Simulator.h"

namespace {

// Area 18 as a calibrated instrument of each kind holds it, byte for byte, so
// a fault in the program's encoder cannot be hidden by the same fault here.
struct Image {
    const char* base;           // 64 bytes from address 0
    const char* extraZero;      // 16 bytes from 1056
    const char* extraRef;       // 16 bytes from 1072
    const char* gas = nullptr;  // 32 bytes from 1024, toxic-gas sensors
};

// "QB70": humidity reference 11.3 %rH and its signal at 30 and 48, CO and NOx
// references of 1000 stored units.
const Image kQB70 = {
    "7880f17f2a80c47f5580507b36810880"
    "8469000069690000e02e8813dc057100"
    "f102e803e80328c60ac639a3e3b12cbd"
    "4c291e32d087dc851112131415161718",
    nullptr, nullptr};

// "QB70p": ResHi at 30 and 48, Tcomp and PressX at 1072, flow signal 14250;
// test gases of 1000, 500 and 800 ppm, each raising its own sensor to about
// 2000 signal counts and the other two by a few.
const Image kQB70p = {
    "2380f87f1480d87fe77f7c7c96800580"
    "6a6d0000aa690000e02e8813dc059600"
    "f102e803e80328c619c639a3e3b12cbd"
    "80be1e32d087dc853132333435363738",
    "0c80e27f078000802122232425262728", "606d0000803e10c514c1aab741424344",
    "e803f401200392890c80f87f23805387"
    "0480f17f06805486a1a2a3a4a5a6a7a8"};

// Pressure meter: two absolute-pressure points of 1000 and 1015 hPa, zero
// bytes in the unused signal slots, humidity at 54 to 61.
const Image kPressureMeter = {
    "2880f47f12801980d47e3e7ea87d0380"
    "1027000078690000e02e8813983a5a01"
    "e803f703341228c6000039a3e3b12cbd"
    "0000f0d53ad77100f1024ca91eb26677",
    "0580fd7f00805152535455565758595a", "78690000a00028c614c1aab761626364"};

void put(MemoryArea& eeprom, int address, const char* hex) {
    if (hex) {
        eeprom.write(address, QByteArray::fromHex(hex));
    }
}

}  // namespace

void LoadCalibrationImage(Simulator& sim) {
    const quint8 type = sim.config().typeCode;
    const Image& image = type == 21                                    ? kPressureMeter
                         : sim.modelFamily() == QLatin1String("QB70p") ? kQB70p
                                                                       : kQB70;
    MemoryArea& eeprom = sim.memory(18);
    put(eeprom, 0, image.base);
    put(eeprom, 1056, image.extraZero);
    put(eeprom, 1072, image.extraRef);
    put(eeprom, 1024, image.gas);
}
