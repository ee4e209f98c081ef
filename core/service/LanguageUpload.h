#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <optional>

struct Session;

constexpr quint8 kLanguageArea = 6;
constexpr quint16 kReplaceableLanguageAddress = 8192;
constexpr quint16 kAsianSetAddress = 14334;
constexpr quint16 kMemorySizeProbeAddress = 63486;
// The language goes out in whole 16-byte blocks, and none may reach the block
// of the Asian set number, or the number and the set it names are lost.
constexpr int kLanguageSlotSize = (kAsianSetAddress - kReplaceableLanguageAddress) / 16 * 16;

// What the instrument holds of its languages.
struct LanguageState {
    quint8 replaceableNumber = 0;  // the language in the replaceable slot
    quint8 asianSet = 255;         // 34 to 39, 255 when none
    bool canHoldAsian = false;     // the unit has memory for an Asian set
    QList<quint8> installed;       // numbers of the built-in languages
};

// Reads the state; nothing when a read got no reply (reported as a link failure).
std::optional<LanguageState> ReadLanguageState(Session& session);

// One language source found in the installation's source folder.
struct LanguageSourceRow {
    QString code;  // upper case, from the file name
    QString name;  // display name
    int number;    // the instrument's language number
    QString path;
};

// Where the sources for the connected kind of instrument live.
QString LanguageSourceFolder(const Session& session);
// The "*.INC" files of the source folder in name order, with their names and
// numbers from the instrument language table, or from the file itself.
QList<LanguageSourceRow> FindLanguageSources(Session& session);

// The list as shown: a four-character marker ("!" replaceable slot, "*"
// built in) and the name, sorted; the selected entry holds "!".
struct LanguageListing {
    QStringList entries;
    int selected = -1;
};
LanguageListing LanguageListEntries(const QList<LanguageSourceRow>& rows,
                                    const QList<quint8>& installed, quint8 replaceable);
// The row an entry of the list stands for; -1 when none.
int RowForEntry(const QList<LanguageSourceRow>& rows, const QString& entry);

// The binary form of a source: its path with "INC" replaced by "BIN".
QString BinaryFilePath(const QString& sourcePath);

// Converts the source into its binary file, writes it into the replaceable
// slot and restarts the instrument; reconnect runs when the restart took the
// link down. A source too large for the slot is refused before anything is
// written, the binary file included. A block that is not accepted stops the
// upload and nothing further is sent. Every outcome is told to the user;
// true on success.
bool SendLanguage(Session& session, const LanguageSourceRow& row,
                  const std::function<void()>& reconnect);
