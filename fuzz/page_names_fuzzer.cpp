#include "FuzzSupport.h"
#include "service/MemoryViews.h"

// Page-name files of the memory windows, and what the user types into them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    const QStringList lines = text.split('\n');
    ParsePageNames(lines);
    const QString first = lines.value(0);
    GoToCell(first);
    PageFromText(first);
    ParseBasicNumber(first);
    for (bool hex : {false, true}) {
        ParseByteBox(first, hex);
        ConvertByteBox(first, hex);
        ConvertInspectorCell(first, hex);
    }
    return 0;
}
