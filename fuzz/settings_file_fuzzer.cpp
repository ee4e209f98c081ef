/*
 * Writes the input as a settings file and reads a grid of sections and keys, empty ones included.
 * It then writes one value and reads it back.
 */
#include "FuzzSupport.h"
#include "app/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSession();
    const QString path = WriteFuzzFile(FuzzBytes(data, size), QStringLiteral("settings.ini"));
    const IniFile ini(path);
    // An IniError counts as a handled refusal of the file, not a crash.
    try {
        for (const char* section : {"Main", "Communication", "Sensors", ""}) {
            for (const char* key : {"Language", "CommPort", "1", ""}) {
                ini.read(section, key, QStringLiteral("default"));
            }
        }
        // A write must keep every other line of whatever it found.
        ini.write(QStringLiteral("Main"), QStringLiteral("Language"), QStringLiteral("pl"));
        ini.read(QStringLiteral("Main"), QStringLiteral("Language"), QString());
    } catch (const IniError&) {
    }
    return 0;
}
