#include "CustomersImage.h"

#include "Simulator.h"

namespace {

constexpr int kNumbers = 12384;
constexpr int kTexts = 12544;

// Raw bytes, so an encoder fault in the program cannot hide itself here.
QByteArray line(const char* bytes) {
    return QByteArray(bytes).leftJustified(32, ' ');
}

void putSlot(MemoryArea& area, int k, quint8 low, quint8 high, const QByteArray& text) {
    QByteArray block(16, ' ');
    block[0] = char(low);
    block[1] = char(high);
    area.write(kNumbers + 16 * k, block);
    area.write(kTexts + 128 * k, text);
}

}  // namespace

void LoadCustomersImage(Simulator& sim) {
    MemoryArea& area = sim.memory(6);
    // Customer 12, "Ciepłownia Miejska" with "ł" as Windows-1250 byte 0xB3.
    putSlot(area, 0, 12, 0,
            line("Ciep\xB3ownia Miejska") + line("ul. Polna 7") + line("00-950 Warszawa") +
                line("Kocio\xB3 K2"));
    putSlot(area, 1, 0x0F, 0x27, QByteArray(128, ' '));  // 9999: empty
    // Customer 300 (44, 1).
    putSlot(area, 2, 44, 1,
            line("Hotel Astoria") + line("Main Street 12") + line("Boiler room B") + line(""));
}
