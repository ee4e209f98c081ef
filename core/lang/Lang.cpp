/*
 * clsLang loads language files into the session's text dictionary and builds the language lists
 * for the settings dialog. LanguageLoad sets the marker, the number separators and the character
 * set. It then loads the default file and the marker's own file, in that order, so the marker's
 * texts replace the default ones. Each load is ReadFileToLine filling lines_ followed by
 * ParseLines reading it; the two share lines_, so the parse must come right after its read.
 * FillLanguageList and FillLanguageTable take display names from the dictionary, so they give
 * names only after a load.
 */
#include "lang/Lang.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include "app/Cp1250.h"
#include "app/ErrorReport.h"
#include "app/FileUtil.h"
#include "session/Session.h"

namespace {

const QString kDefaultFile = QStringLiteral("slang_default.lng");
const QString kLoadTitle = QStringLiteral("Language load");

struct InstrumentLanguage {
    const char* code;
    const char* nameKey;
    int number;
};

// Each row gives the instrument's code, the dictionary key of its display name and its language
// number. The numbers are not in table order, so lookups search by number.
constexpr InstrumentLanguage kInstrumentLanguages[] = {
    {"GB", "gb", 0},  {"D", "de", 1},   {"F", "fr", 2},   {"I", "it", 3},    {"E", "es", 4},
    {"PL", "pl", 5},  {"CZ", "cz", 6},  {"HR", "hr", 7},  {"NL", "nl", 8},   {"SK", "sk", 9},
    {"FI", "fi", 10}, {"DK", "dk", 11}, {"US", "us", 12}, {"PT", "pt", 13},  {"TK", "tk", 14},
    {"SL", "sl", 15}, {"R", "ro", 16},  {"BR", "br", 17}, {"RUS", "ru", 33}, {"CN", "cn", 34},
    {"H", "hu", 18},
};

// A line that holds a NUL character is not text: the file is not a language file.
constexpr int kErrNotText = 5;

}  // namespace

qint16 clsLang::CharsetFor(const QString& code) {
    // Codes are compared exactly in lower case, as strMarker is kept. Any other code gets 238.
    if (code == "cn") {
        return 134;
    }
    if (code == "ru" || code == "rus") {
        return 204;
    }
    return 238;
}

void clsLang::LanguageLoad() {
    if (strMarker.isEmpty()) {
        strMarker = "gb";
    }
    const QLocale locale = QLocale::system();
    strSepDecimental = locale.decimalPoint();
    strSepThousand = locale.groupSeparator();
    intCharset = CharsetFor(strMarker);

    const QString folder = session_.LanguageFolder() + "/";
    const QString defaultPath = folder + kDefaultFile;
    // The default file is optional. Loading it first lets the marker's file override its keys and
    // leaves its texts for keys that file lacks.
    if (FileExists(defaultPath)) {
        session_.frontend.beep();
        if (ReadFileToLine(defaultPath)) {
            ParseLines(defaultPath);
        }
    }
    const QString languagePath = LanguageFilePath(strMarker);
    // No matching file gives an empty path. Only the default file's texts and the built-in English
    // then remain.
    if (!languagePath.isEmpty() && ReadFileToLine(languagePath)) {
        ParseLines(languagePath);
    }
}

bool clsLang::ReadFileToLine(const QString& path) {
    // Clearing first means a failed open leaves no lines from an earlier file. ParseLines then
    // reports that nothing could be read.
    lines_.clear();
    QFile file(path);
    RuntimeError error;
    // Read only: a data folder on a read-only disk still loads its languages.
    if (!file.open(QIODevice::ReadOnly)) {
        error = {53, "ReadFileToLine", file.errorString()};
    } else {
        // Splitting on '\n' and then chopping '\r' reads both CRLF and LF files.
        lines_ = DecodeTextFile(file.readAll()).split('\n');
        for (QString& line : lines_) {
            if (line.endsWith('\r')) {
                line.chop(1);
            }
        }
        // An empty file splits into one empty string and so gives no lines. "a\n" splits into "a"
        // and "", and the empty last entry is dropped.
        if (lines_.size() == 1 && lines_.first().isEmpty()) {
            lines_.clear();
        } else if (!lines_.isEmpty() && lines_.last().isEmpty()) {
            lines_.removeLast();  // the line end of the last line
        }
    }
    // ReportError runs on both paths. The result is true only while error.number is 0; a failed
    // open sets 53.
    ReportError(session_, "ReadFileToLine", error);
    return error.number == 0;
}

bool clsLang::ParseLines(const QString& path) {
    if (lines_.isEmpty()) {
        session_.frontend.showMessage(
            "Error during loading of the file - contents could not be read.\r\nFile: " + path +
                "\r\n",
            kLoadTitle, MessageIcon::Critical);
        return false;
    }
    // The line number in the message is zero-based.
    for (int i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        if (line.contains(QChar(0))) {
            session_.frontend.showMessage(
                "Error during parsing of the file, line: " + QString::number(i) +
                    "\r\nFile: " + path + "\r\nError number: " + QString::number(kErrNotText),
                kLoadTitle, MessageIcon::Critical);
            return false;
        }
        // Lines after the End line are never read.
        if (IsLanguageEnd(line)) {
            break;
        }
        QString key;
        QString text;
        if (ParseLanguageLine(line, key, text)) {
            session_.Texts.set(key, text);
        }
    }
    return true;
}

QString clsLang::CodeFromListEntry(const QString& entry) {
    const qsizetype open = entry.indexOf('(');
    // ')' is searched only after '(', so "Deutsch (DE)" gives "de". An entry without both, such as
    // " fr ", is trimmed and lower-cased whole.
    const qsizetype close = entry.indexOf(')', open + 1);
    if (open < 0 || close < 0) {
        return entry.trimmed().toLower();
    }
    return entry.mid(open + 1, close - open - 1).toLower();
}

QString clsLang::LanguageFilePath(const QString& code) const {
    // Codes are compared lower-cased, so "slang_FR.lng" serves the code "fr".
    const QDir folder(session_.LanguageFolder());
    // The first matching file wins, and the default file never counts as a language.
    for (const QString& file : folder.entryList({"slang_*"}, QDir::Files)) {
        if (file.endsWith(".lng", Qt::CaseInsensitive) && file != kDefaultFile &&
            LanguageCodeFromFileName(file) == code.toLower()) {
            return folder.filePath(file);
        }
    }
    return {};
}

LanguageList clsLang::FillLanguageList() {
    LanguageList list;
    const QStringList files = QDir(session_.LanguageFolder())
                                  .entryList({"*.lng"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        if (file == kDefaultFile) {
            continue;
        }
        const QString code = LanguageCodeFromFileName(file);
        const QString name = session_.Texts.value(code);
        // An entry shows the dictionary's name for the code followed by the upper-case code, e.g.
        // "Deutsch (DE)". CodeFromListEntry turns that back into "de". Without a name the bare
        // code is shown.
        list.entries.append(name.isEmpty() ? code : name + " (" + code.toUpper() + ")");
        // When no file matches the marker, currentIndex stays 0.
        if (code == strMarker) {
            list.currentIndex = static_cast<int>(list.entries.size() - 1);
        }
    }
    return list;
}

void clsLang::FillLanguageTable() {
    LanguageTable.clear();
    for (const auto& row : kInstrumentLanguages) {
        LanguageTable.append({row.code, session_.Texts.value(row.nameKey), row.number});
    }
}

QString clsLang::InstrumentLanguageName(int number) const {
    for (const LanguageRow& row : LanguageTable) {
        if (row.number == number) {
            // A row without a name shows its code, and a number not in the table gives an empty
            // text.
            return row.name.isEmpty() ? row.code : row.name;
        }
    }
    return {};
}
