#pragma once

#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

struct Session;

// The instrument's language list: up to 11 language codes, 255 an empty slot.
constexpr quint8 kNoLanguage = 255;
using LanguageCodes = std::array<quint8, 11>;

// Reads the language codes of a "QB70p" instrument; nothing when a read got
// no reply (already reported as a link failure).
std::optional<LanguageCodes> CzytajWersjeJezykowe(Session& session);
// A code already listed earlier becomes an empty slot.
void DropRepeatedLanguages(LanguageCodes& codes);
// The names for the codes in order, from the instrument language table.
QStringList LanguageNames(Session& session, const LanguageCodes& codes);
// The entries of the menu-language list: the fixed names for "QB70", the
// instrument's own list for "QB70p"; nothing when reading it failed.
std::optional<QStringList> MenuLanguageEntries(Session& session);
// The pressure meter's list: the instrument's languages of codes 0 to 5 only.
std::optional<QStringList> PressureMeterLanguageEntries(Session& session);
