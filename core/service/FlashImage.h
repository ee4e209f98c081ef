#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "service/MemoryViews.h"

struct Session;

// The raw images of the service memory windows: the data EEPROM (area 18,
// 2048 bytes) and, for the "QB70p" family, the flash of area 6 after it.

constexpr quint8 kEepromArea = 18;
constexpr quint8 kFlashExtraArea = 6;
constexpr int kFlashExtraSize = 16384;
// The EEPROM window's files carry two bytes after the image.
constexpr int kEepromFileSize = kEepromImageSize + 2;

// RozmiarPamieci: the flash window's image size for the family.
int FlashMemorySize(const Instrument& instrument);

// The EEPROM window's read: area 18 in four 512-byte chunks, each asked twice
// at most. Nothing when a chunk stays unanswered (the user is told).
std::optional<QByteArray> ReadEepromImage(Session& session);
// CzytajFlashEE: the flash window's image, area 18 and for "QB70p" area 6.
// Nothing when a chunk stays unanswered or the bytes do not fit the image;
// the window says so in its own label.
std::optional<QByteArray> CzytajFlashEE(Session& session);

// Image files. Saving tells the user of a failure and keeps an earlier file;
// loading reads only a regular file no larger than a flash image, and tells
// the user why a file was refused.
bool SaveEepromFile(Session& session, const QString& path, const QByteArray& image);
// The first 2048 bytes; a shorter file is refused.
std::optional<QByteArray> LoadEepromFile(Session& session, const QString& path);
bool SaveFlashFile(Session& session, const QString& path, const QByteArray& image);
// The whole file, which must be exactly `size` bytes long.
std::optional<QByteArray> LoadFlashFile(Session& session, const QString& path, int size);
