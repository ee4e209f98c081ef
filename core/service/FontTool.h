#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

#include "service/GlyphRecords.h"

struct Session;

// The data behind the text-to-bitmap window: the instrument's English texts,
// one translation aligned with them, and the files the translation is
// written back to.
class Txt2bmpDocument {
  public:
    explicit Txt2bmpDocument(Session& session) : session_(session) {}

    // The English texts of the instrument; a missing file is reported and
    // leaves them empty.
    bool LoadEnglish();
    // Reads a translation source; false (reported) when it holds no texts.
    bool OpenTranslation(const QString& path);

    // Asks, stores the text into the record at index and writes its glyph
    // record and the whole translation source. False when nothing was written.
    bool AddToFile(int index, const QString& text, const QByteArray& bitmap);

    const NationalTexts& English() const { return English_; }
    const NationalTexts& Translated() const { return Translated_; }
    const TargetLanguage& Target() const { return Target_; }
    const QString& TranslationPath() const { return TranslationPath_; }
    // Path of the glyph file last written or checked; empty before.
    const QString& GlyphPath() const { return GlyphPath_; }
    QString EnglishPath() const;

    // The clock of backup names; tests set a fixed one.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

  private:
    bool prepareGlyphFile(const QString& path);
    bool writeGlyphRecord(const QString& path, int number, const QByteArray& bitmap);
    bool writeTranslation();
    void reportSaveError(const QString& detail);

    Session& session_;
    NationalTexts English_;
    NationalTexts Translated_;
    TargetLanguage Target_ = TargetLanguageFor("_CN.");
    QString TranslationPath_;
    QString TranslationSource_;  // the file as read, for the lines that are no texts
    QString GlyphPath_;
};
