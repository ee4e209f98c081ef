#include "FuzzSupport.h"
#include "reports/LimitsFile.h"

// A limits file the user edited by hand.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QString problem;
    const CheckLimits limits = ReadLimitsFile(
        WriteFuzzFile(FuzzBytes(data, size), QStringLiteral("limits.ini")), &problem);
    for (double power : {0.0, 4.0, 25.0, 50.0, 1e9}) {
        limits.stackLossFor(power);
    }
    return 0;
}
