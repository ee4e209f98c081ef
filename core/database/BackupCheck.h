#pragma once

#include <QString>

#include "database/DatabaseFault.h"

// How long the check of a file to restore may take: a damaged or planted file
// must not hold the program for ever.
inline constexpr int kBackupCheckMilliseconds = 60000;

// Whether a file may be put in place of the database: a whole database (its
// integrity checked first) holding only the program's own tables, columns and
// indexes, in the current layout or an older one. A view or a trigger would
// run on every later read or write. Gives a fault with code 0 and not foreign
// when the file passes.
DatabaseFault CheckBackupFile(const QString& path, int milliseconds = kBackupCheckMilliseconds);
