#pragma once

#include <QByteArray>
#include <QList>

#include <array>

struct Session;

// Writing images back into the instrument.

// The EEPROM window writes blocks 0 to 125 only: the last two blocks of
// area 18 are the instrument's own.
constexpr int kEepromUploadBlocks = 126;
// The flash window writes 128 blocks of area 18, then the configuration block
// and the option flag byte from their copies inside the image.
constexpr int kFlashUploadBlocks = 128;
constexpr quint8 kOptionFlagArea = 20;
constexpr quint8 kConfigurationArea = 21;
constexpr int kOptionFlagInImage = 574;
constexpr int kConfigurationInImage = 720;

// One page of four bytes, byte by byte with verified writes; false at the
// first that fails, the bytes before it staying written.
bool WriteEepromPage(Session& session, int page, const std::array<quint8, 4>& bytes);

// The EEPROM upload: a block that fails is passed over, the fourth stops the
// upload. True only when every block was written; otherwise the user is told
// which blocks were not.
struct EepromUploadOutcome {
    bool ok = false;
    bool stopped = false;     // the failures ended the upload early
    QList<int> failedBlocks;  // block numbers, from 0
};
EepromUploadOutcome UploadEepromImage(Session& session, const QByteArray& image);

// The flash window's question before it writes; true on Yes.
bool ConfirmFlashUpload(Session& session);
// The flash upload without the question: stops at the first step that fails,
// tells the user which, and restarts the instrument after the last.
bool SendFlashImage(Session& session, const QByteArray& image);
