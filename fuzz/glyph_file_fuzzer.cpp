/*
 * Feeds the same input to each glyph and translation parser, and to the functions that write their
 * results back.
 */
#include "FuzzSupport.h"
#include "service/AsianSet.h"
#include "service/GlyphRecords.h"

// Glyph sources, translation files and glyph record files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzBytes(data, size);
    BuildGlyphFile(bytes);
    const QString text = DecodeTranslationFile(bytes);
    NationalTexts translated = ParseTxLines(text);
    // The raw bytes read as Latin-1 stand in as the English texts the translation is aligned with.
    const NationalTexts english = ParseTxLines(QString::fromLatin1(bytes));
    AlignWithEnglish(translated, english);
    TranslationFileText(translated, english);
    RewriteGlyphFile(text, GlyphLabel(65), GlyphRecordText(65, bytes.left(32)));
    GlyphWidth(bytes);
    GlyphHeightInUse(bytes);
    return 0;
}
