// memory read / memory write: raw access to the instrument's memory areas.
#include <QRegularExpression>

#include "CliCommand.h"
#include "link/Commands.h"
#include "link/Conversions.h"
#include "service/FlashImage.h"
#include "service/FlashUpload.h"
#include "session/Session.h"

namespace {

// Bytes in one memory block, and the width of each dump line.
constexpr int kBlock = 16;

struct Location {
    quint8 area = 0;
    quint16 address = 0;
};

bool parseLocation(const QStringList& args, Location& at) {
    int area = 0;
    int address = 0;
    // The limits 255 and 65535 match the quint8 and quint16 fields, so the casts below keep the
    // parsed values.
    if (!ParseNumber(args.value(0), 255, area) || !ParseNumber(args.value(1), 65535, address)) {
        return false;
    }
    at = {static_cast<quint8>(area), static_cast<quint16>(address)};
    return true;
}

// Lines of 16 bytes, each led by its address.
void printDump(QTextStream& out, int address, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); i += kBlock) {
        out << QString::asprintf("%04X ", (address + i) & 0xFFFF);
        // The inner bound shortens the last line when the byte count is not a multiple of 16.
        for (int j = i; j < qMin(i + kBlock, static_cast<int>(bytes.size())); ++j) {
            out << ' ' << ByteToHex2(static_cast<quint8>(bytes.at(j)));
        }
        out << Qt::endl;
    }
}

int readCommand(CliContext& c, const QStringList& args) {
    Location at;
    int blocks = 0;
    if (!parseLocation(args, at) || !ParseNumber(args.value(2), 255, blocks) || blocks == 0) {
        return c.usage("memory read AREA ADDRESS BLOCKS (BLOCKS 1 to 255)");
    }
    const QByteArray reply =
        ReadMemory(c.session.link, at.area, static_cast<quint8>(blocks), at.address);
    // BLOCKS counts 16-byte blocks, so 4 blocks need at least 64 bytes. A shorter reply is treated
    // as no reply, and a longer one is cut to 64 bytes below.
    if (reply.size() < blocks * kBlock) {
        return ExitNoReply;
    }
    const QByteArray bytes = reply.left(blocks * kBlock);
    if (c.json) {
        c.printJson({{"area", at.area},
                     {"address", at.address},
                     {"bytes", QString::fromLatin1(bytes.toHex().toUpper())}});
    } else {
        printDump(c.out, at.address, bytes);
    }
    return ExitDone;
}

int writeCommand(CliContext& c, const QStringList& args) {
    Location at;
    // Spaces and colons are dropped, so "0A 0B" and "0A:0B" both give two bytes.
    const QString hex = args.value(2).remove(QRegularExpression("[\\s:]"));
    // Requires at least one whole byte, so an empty or odd-length string is refused.
    static const QRegularExpression hexBytes("^([0-9A-Fa-f]{2})+$");
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (!parseLocation(args, at) || !hexBytes.match(hex).hasMatch() ||
        at.address + bytes.size() > 65536) {
        return c.usage("memory write AREA ADDRESS HEXBYTES");
    }
    // Bytes are written and verified one at a time. The first failure stops the run, and bytes
    // already written stay written.
    for (int i = 0; i < bytes.size(); ++i) {
        const auto value = static_cast<quint8>(bytes.at(i));
        if (!WriteVerifiedByte(c.session.link, value, at.area,
                               static_cast<quint16>(at.address + i))) {
            c.err << QString("Write not verified: area %1, address %2.")
                         .arg(at.area)
                         .arg(at.address + i)
                  << Qt::endl;
            return ExitNoReply;
        }
    }
    if (c.json) {
        c.printJson({{"area", at.area}, {"address", at.address}, {"written", bytes.size()}});
    }
    return ExitDone;
}

// The flash window's image, written as its "Save to file" writes it.
int dumpCommand(CliContext& c, const QStringList& args) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const auto image = CzytajFlashEE(c.session);
    if (!image) {
        // The reason is shown by a session text, and nothing is written to the file.
        c.err << c.session.Texts["TxtMemApp_003"] << Qt::endl;
        return ExitNoReply;
    }
    if (!SaveFlashFile(c.session, args.value(0), *image)) {
        return ExitFile;
    }
    if (c.json) {
        c.printJson({{"file", args.value(0)}, {"bytes", image->size()}});
    }
    return ExitDone;
}

// The flash window's upload of such a file; --yes stands for its question.
int loadCommand(CliContext& c, const QStringList& args) {
    // The --yes check comes before connecting, so without it the instrument is never contacted.
    if (args.value(1) != QLatin1String("--yes")) {
        c.err << "writing the memory image cannot be undone; add --yes to write it" << Qt::endl;
        return c.usage("memory load FILE --yes");
    }
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const auto image =
        LoadFlashFile(c.session, args.value(0), FlashMemorySize(c.session.instrument));
    if (!image) {
        return ExitFile;
    }
    if (!SendFlashImage(c.session, *image)) {
        return ExitNoReply;
    }
    if (c.json) {
        // The block count reported is the constant kFlashUploadBlocks, not a count taken from the
        // send.
        c.printJson({{"file", args.value(0)}, {"blocks", kFlashUploadBlocks}});
    }
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> MemoryCommands() {
    return {
        {{"memory", "read"}, "AREA ADDRESS BLOCKS", 3, readCommand},
        {{"memory", "write"}, "AREA ADDRESS HEXBYTES", 3, writeCommand},
        {{"memory", "dump"}, "FILE", 1, dumpCommand},
        {{"memory", "load"}, "FILE --yes", 1, loadCommand, 1},
    };
}
