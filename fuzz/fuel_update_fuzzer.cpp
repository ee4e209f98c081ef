#include "FuzzSupport.h"
#include "records/FuelCodecs.h"
#include "records/FuelUpdateFile.h"

// Fuel update files, and each fuel they give as the instrument would store it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuelUpdate update = ParseFuelUpdate(FuzzBytes(data, size));
    for (const FuelRecord& fuel : update.entries) {
        if (FuelRecordProblem(fuel).isEmpty()) {
            DecodeFuelRecord(EncodeFuelRecord(fuel));
        }
    }
    return 0;
}
