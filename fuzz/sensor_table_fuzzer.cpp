/*
 * Loads the input as a sensor table file and reads fields 0 to 12 of every line.
 */
#include "FuzzSupport.h"
#include "settings/SensorTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession();
    const QString path = WriteFuzzFile(FuzzBytes(data, size), QStringLiteral("Sensors.tab"));
    const SensorTable table = LoadSensorTable(path);
    for (auto it = table.lines.cbegin(); it != table.lines.cend(); ++it) {
        for (int n = 0; n <= 12; ++n) {
            table.field(it.key(), n);
        }
    }
    return 0;
}
