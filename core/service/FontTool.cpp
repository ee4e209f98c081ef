/*
 * Keeps one translation of the instrument's texts aligned with the English texts and writes
 * changes back to two files: the translation source and a glyph source named after it. LoadEnglish
 * should run before OpenTranslation, since opening aligns the translation against whatever
 * English_ holds. AddToFile asks the user, stores the new text and prepares the glyph file. It
 * then replaces or appends the glyph record and rewrites the whole translation source from
 * TranslationSource_, so the source's lines that are no records stay. Each failure is shown
 * through the session frontend before false is returned.
 */
#include "service/FontTool.h"

#include <QFile>

#include "app/FileUtil.h"
#include "session/Session.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// False when the file does not open, or when reading it ended with a file error.
bool readWhole(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

}  // namespace

QString Txt2bmpDocument::EnglishPath() const {
    return session_.LanguageFolder() + "/qb70plus/EKRX_GB.INC";
}

bool Txt2bmpDocument::LoadEnglish() {
    // Cleared first, so a failed load leaves no English texts from an earlier one.
    English_.clear();
    QByteArray bytes;
    if (!FileExists(EnglishPath()) || !readWhole(EnglishPath(), bytes)) {
        session_.frontend.showMessage(session_.Texts["TxtFontApp_001"] + " " + EnglishPath(),
                                      session_.TitleText, MessageIcon::Critical);
        return false;
    }
    English_ = ParseTxLines(DecodeTranslationFile(bytes));
    return true;
}

bool Txt2bmpDocument::OpenTranslation(const QString& path) {
    QByteArray bytes;
    if (!readWhole(path, bytes)) {
        session_.frontend.showMessage(session_.Texts["TxtFontApp_001"] + " " + path,
                                      session_.Texts["Txt2bmp_012"], MessageIcon::Critical);
        return false;
    }
    Target_ = TargetLanguageFor(path);
    const QString source = DecodeTranslationFile(bytes);
    NationalTexts translated = ParseTxLines(source);
    // A file with no Tx records is refused; the translation, path and source opened before stay.
    if (translated.isEmpty()) {
        session_.frontend.showMessage(session_.Texts["Txt2bmp_018"], session_.Texts["Txt2bmp_012"],
                                      MessageIcon::Critical);
        return false;
    }
    // English numbers missing from the translation are filled with English records, and the rest
    // are put in English order before the result is kept.
    AlignWithEnglish(translated, English_);
    Translated_ = translated;
    TranslationPath_ = path;
    TranslationSource_ = source;
    return true;
}

bool Txt2bmpDocument::AddToFile(int index, const QString& text, const QByteArray& bitmap) {
    TextDictionary& t = session_.Texts;
    if (session_.frontend.ask(t["Txt2bmp_015"], t["Txt2bmp_016"], MessageButtons::YesNo,
                              MessageIcon::Exclamation, MessageAnswer::Yes) != MessageAnswer::Yes) {
        return false;
    }
    // The index is checked only after the user agreed, against the aligned records.
    if (index < 0 || index >= Translated_.size()) {
        session_.frontend.showMessage(t["Txt2bmp_013"], t["Txt2bmp_016"], MessageIcon::Exclamation);
        return false;
    }
    if (TranslationPath_.isEmpty()) {
        session_.frontend.showMessage(t["Txt2bmp_014"], t["Txt2bmp_012"], MessageIcon::Exclamation);
        return false;
    }
    // The text is stored in memory before any file is touched, so it stays in Translated_ even
    // when a write below fails.
    Translated_[index].Value = text;
    const QString glyphPath = GlyphFileName(TranslationPath_);
    if (!prepareGlyphFile(glyphPath)) {
        return false;
    }
    GlyphPath_ = glyphPath;
    // The translation is written only when the glyph record was; a glyph failure leaves the
    // translation file as it was.
    return writeGlyphRecord(glyphPath, Translated_[index].Number, bitmap) && writeTranslation();
}

// An existing glyph file is either added to or, on the user's word, set aside
// under a backup name so a new one is started.
bool Txt2bmpDocument::prepareGlyphFile(const QString& path) {
    if (!FileExists(path)) {
        return true;
    }
    TextDictionary& t = session_.Texts;
    if (session_.frontend.ask(t["Txt2bmp_010"] + kCrLf + t["Txt2bmp_011"], t["Txt2bmp_012"],
                              MessageButtons::YesNo, MessageIcon::Exclamation,
                              MessageAnswer::Yes) == MessageAnswer::Yes) {
        // Yes keeps the existing file; the record is then replaced in it or appended to it.
        return true;
    }
    // The backup name comes from the now clock, to the minute; QFile::copy does not overwrite an
    // existing file, so a second backup in the same minute fails and the old file stays.
    const QString backup = GlyphBackupName(path, now());
    // The old file goes only once its copy is safely there.
    if (!QFile::copy(path, backup)) {
        reportSaveError(backup);
        return false;
    }
    session_.frontend.showMessage(backup + kCrLf + t["Txt2bmp_017"], t["Txt2bmp_012"],
                                  MessageIcon::Information);
    if (!QFile::remove(path)) {
        reportSaveError(path);
        return false;
    }
    return true;
}

bool Txt2bmpDocument::writeGlyphRecord(const QString& path, int number, const QByteArray& bitmap) {
    QByteArray existing;
    // A missing file reads as empty text, so the record is appended to nothing.
    if (FileExists(path) && !readWhole(path, existing)) {
        reportSaveError(path);
        return false;
    }
    // The file is read and written as Latin-1; the record for this number replaces the old one or
    // is appended.
    const QString text = RewriteGlyphFile(QString::fromLatin1(existing), GlyphLabel(number),
                                          GlyphRecordText(number, bitmap));
    // WriteFileAtomically gives back error text, empty on success.
    const QString error = WriteFileAtomically(path, text.toLatin1());
    if (!error.isEmpty()) {
        reportSaveError(error);
        return false;
    }
    return true;
}

bool Txt2bmpDocument::writeTranslation() {
    const QString text = TranslationFileText(Translated_, English_, TranslationSource_);
    const QString error =
        WriteFileAtomically(TranslationPath_, EncodeTranslationFile(text, Target_.unicode));
    if (!error.isEmpty()) {
        reportSaveError(error);
        return false;
    }
    // The written text becomes the new source, so later writes keep its non-record lines and its
    // record position.
    TranslationSource_ = text;
    return true;
}

void Txt2bmpDocument::reportSaveError(const QString& detail) {
    session_.frontend.showMessage(session_.Texts["TxtFontApp_002"] + kCrLf + detail,
                                  session_.Texts["Txt2bmp_012"], MessageIcon::Critical);
}
