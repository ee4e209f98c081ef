/*
 * Reads the instrument's EEPROM in 512-byte chunks, and for the PlusFamily also the extra flash
 * area, and saves and loads memory images as files. readArea drives readChunk over one area and
 * keeps a progress count shared across areas, so the flash read shows one bar over both areas. The
 * file functions write through WriteFileAtomically and read through ReadUserFile with a size
 * limit, telling the user of each refusal.
 */
#include "service/FlashImage.h"

#include "app/ErrorReport.h"
#include "app/FileUtil.h"
#include "instrument/Capabilities.h"
#include "link/Commands.h"
#include "session/Session.h"

namespace {

constexpr int kChunk = 512;
// A 512-byte chunk is asked for as 32 blocks of 16 bytes.
constexpr quint8 kChunkBlocks = kChunk / 16;

// One chunk, asked once more when the first answer is missing or short.
QByteArray readChunk(Session& s, quint8 area, int index) {
    // The status names the byte range, e.g. chunk 1 reads 512 to 1024.
    s.frontend.setStatus(PanelStatus,
                         s.Texts["TxtMemApp_001"].arg(kChunk * index).arg(kChunk * (index + 1)));
    const auto address = static_cast<quint16>(kChunk * index);
    QByteArray reply;
    const bool whole = Retry(2, [&] {
        reply = ReadMemory(s.link, area, kChunkBlocks, address);
        // A reply of at least a chunk counts as whole and is kept as it is, a longer reply
        // included.
        return reply.size() >= kChunk;
    });
    return whole ? reply : QByteArray();
}

// Chunks appended to the bytes; false at the first that stays unanswered.
bool readArea(Session& s, quint8 area, int size, QByteArray& bytes, int& done, int total) {
    // size / kChunk chunks are read from address 0 of the area; 2048 bytes give four.
    for (int i = 0; i < size / kChunk; ++i) {
        const QByteArray chunk = readChunk(s, area, i);
        if (chunk.isEmpty()) {
            // The last "Reading bytes" would read as if the read went on.
            s.frontend.setStatus(PanelStatus, QString());
            s.frontend.setProgress(0, 0);
            return false;
        }
        bytes += chunk;
        // done is shared with the caller, so a second area continues the count; total is the whole
        // read's chunk count.
        s.frontend.setProgress(++done, total);
    }
    return true;
}

}  // namespace

int FlashMemorySize(const Instrument& instrument) {
    return Has(instrument, Capability::PlusFamily) ? kEepromImageSize + kFlashExtraSize
                                                   : kEepromImageSize;
}

std::optional<QByteArray> ReadEepromImage(Session& s) {
    QByteArray bytes;
    int done = 0;
    if (!readArea(s, kEepromArea, kEepromImageSize, bytes, done, kEepromImageSize / kChunk)) {
        s.frontend.showMessage(s.Texts["TxtMemApp_002"], s.TitleText, MessageIcon::Critical);
        return std::nullopt;
    }
    s.frontend.setProgress(0, 0);
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    // A longer reply would make the image longer, so the result is cut to the EEPROM size.
    return bytes.left(kEepromImageSize);
}

std::optional<QByteArray> CzytajFlashEE(Session& s) {
    const int size = FlashMemorySize(s.instrument);
    // For the PlusFamily the size is 2048 + 16384 = 18432, that is 36 chunks over both areas.
    const int total = size / kChunk;
    QByteArray bytes;
    int done = 0;
    // The extra area is read only when the size exceeds the EEPROM, and only after the EEPROM read
    // succeeded; a failing read has already cleared status and progress.
    if (!readArea(s, kEepromArea, kEepromImageSize, bytes, done, total) ||
        (size > kEepromImageSize &&
         !readArea(s, kFlashExtraArea, kFlashExtraSize, bytes, done, total))) {
        return std::nullopt;
    }
    s.frontend.setProgress(0, 0);
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    // A chunk answered with more than was asked is no image of this memory.
    if (bytes.size() > size) {
        return std::nullopt;
    }
    return bytes;
}

namespace {

bool saveImage(Session& s, const QString& path, const QByteArray& contents, const char* failKey) {
    const QString error = WriteFileAtomically(path, contents);
    if (error.isEmpty()) {
        return true;
    }
    s.frontend.showMessage(s.Texts[failKey] + "\n" + path + "\n" + error, s.TitleText,
                           MessageIcon::Critical);
    return false;
}

// A file of the whole flash is the largest memory image there is.
constexpr qint64 kLargestImageFile = kEepromImageSize + kFlashExtraSize;

}  // namespace

bool SaveEepromFile(Session& s, const QString& path, const QByteArray& image) {
    // The image is cut or zero-filled to 2048 bytes and two zero bytes are appended, so every file
    // is kEepromFileSize bytes.
    QByteArray contents = image.left(kEepromImageSize).leftJustified(kEepromImageSize, '\0');
    contents.append(2, '\0');
    if (!saveImage(s, path, contents, "txtFlashEE_006")) {
        return false;
    }
    s.frontend.showMessage(s.Texts["txtFlashEE_005"] + ": " + path, s.TitleText,
                           MessageIcon::Information);
    return true;
}

std::optional<QByteArray> LoadEepromFile(Session& s, const QString& path) {
    // Any file up to a whole flash image is read; files from 2048 bytes up are accepted and only
    // their first 2048 bytes are kept.
    const UserFile file = ReadUserFile(path, kLargestImageFile);
    if (!file.ok()) {
        ReportError(s, QStringLiteral("File read"),
                    {53, QStringLiteral("frmFlashEE1"), UserFileFaultText(s, file)});
        return std::nullopt;
    }
    // A short file would leave part of the image from whatever was shown.
    if (file.bytes.size() < kEepromImageSize) {
        s.frontend.showMessage(
            s.Texts["TxtMemApp_005"].arg(path).arg(file.bytes.size()).arg(kEepromImageSize),
            s.TitleText, MessageIcon::Critical);
        return std::nullopt;
    }
    return file.bytes.left(kEepromImageSize);
}

bool SaveFlashFile(Session& s, const QString& path, const QByteArray& image) {
    return saveImage(s, path, image, "TxtMsg_017");
}

std::optional<QByteArray> LoadFlashFile(Session& s, const QString& path, int size) {
    const UserFile file = ReadUserFile(path, size);
    // The size test comes first, so a file that is too large or of any other wrong length gets the
    // size message rather than the general fault text.
    if (file.fault == UserFile::Fault::TooLarge || (file.ok() && file.bytes.size() != size)) {
        s.frontend.showMessage(s.Texts["TxtMsg_018"], path, MessageIcon::Critical);
        return std::nullopt;
    }
    if (!file.ok()) {
        s.frontend.showMessage(path + ": " + UserFileFaultText(s, file), s.Texts["TxtMsg_019"],
                               MessageIcon::Critical);
        return std::nullopt;
    }
    return file.bytes;
}
