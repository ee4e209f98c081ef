#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct Session;

// One row of the table of the instrument's own language versions.
struct LanguageRow {
    QString code;  // the instrument's short code, e.g. "GB", "RUS"
    QString name;  // display name from the dictionary; empty when it has none
    int number;    // the instrument's language number
};

// The entries of the settings dialog's language list and the current one.
struct LanguageList {
    QStringList entries;
    int currentIndex = 0;
};

// The current language, its character set and the system's number separators;
// loads language files into the session's text dictionary.
class clsLang {
  public:
    explicit clsLang(Session& session) : session_(session) {}

    QString strMarker;  // lower case, "gb" when empty
    QString strMarker_Prev;
    qint16 intCharset = 238;
    QString strSepDecimental;
    QString strSepThousand;
    QList<LanguageRow> LanguageTable;

    void LanguageLoad();
    bool ReadFileToLine(const QString& path);
    bool ParseLines(const QString& path);
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The language file of a code in the language folder, whatever the case of
    // its name; empty when there is none.
    QString LanguageFilePath(const QString& code) const;
    LanguageList FillLanguageList();
    void FillLanguageTable();

    static qint16 CharsetFor(const QString& code);
    // The code of a language-list entry: the text in parentheses, lower-cased.
    static QString CodeFromListEntry(const QString& entry);
    // Name of an instrument language number from the table, or its code.
    QString InstrumentLanguageName(int number) const;

  private:
    Session& session_;
    QStringList lines_;
};
