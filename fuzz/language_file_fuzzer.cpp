/*
 * Writes the input to a temporary language file and runs the line parser on it only when the file
 * was read into lines.
 */
#include "FuzzSupport.h"
#include "lang/Lang.h"
#include "lang/TextDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session& session = FuzzSession();
    const QString path = WriteFuzzFile(FuzzBytes(data, size), QStringLiteral("slang_xx.lng"));
    clsLang lang(session);
    if (lang.ReadFileToLine(path)) {
        lang.ParseLines(path);
    }
    return 0;
}
