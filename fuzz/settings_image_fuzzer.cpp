/*
 * Splits the input over the settings reads in their order and decodes the result for an instrument
 * chosen by the first byte.
 */
#include "FuzzSupport.h"
#include "settings/SettingsImage.h"

// The input fills the settings reads in order, as the instrument's replies would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = FuzzBytes(data, size);
    const quint8 choice = TakeByte(bytes);
    SettingsImage image;
    qsizetype at = 0;
    for (const SettingsRead& read : SettingsReads()) {
        // Each read takes 16 bytes per block; once the input runs out, later reads get short or
        // empty data.
        image.put(read.area, read.address, bytes.mid(at, read.blocks * 16));
        at += read.blocks * 16;
    }
    static const char* const kFamilies[] = {"QB70", "QB70p", ""};
    static const char* const kFirmwares[] = {"5.5.0", "5.6.2", "6.0.1", "0.15", ""};
    const Instrument instrument{.family = kFamilies[choice % 3],
                                .firmware = kFirmwares[(choice / 3) % 5]};
    DecodeSettings(image, instrument, QDate(2026, 12, 13));
    return 0;
}
