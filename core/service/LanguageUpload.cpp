/*
 * Reads what the instrument holds of its languages, lists the language sources found for its kind,
 * and sends a chosen source into the replaceable slot. FindLanguageSources builds the rows.
 * LanguageListEntries turns them into marked, sorted display strings, and RowForEntry maps a
 * chosen string back to its row, so the four-character marker and the name text must stay the same
 * in both directions. SendLanguage runs convertToBinary and then uploadBlocks. A failure in either
 * one reports to the user and skips the restart.
 */
#include "service/LanguageUpload.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include "app/FileUtil.h"
#include "instrument/Capabilities.h"
#include "lang/Lang.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "service/LanguageSource.h"
#include "session/Session.h"

namespace {

// Size of every area-6 read that readArea6 accepts and of every upload block; block i is written
// at kReplaceableLanguageAddress + 16 * i.
constexpr int kBlock = 16;

// First bytes of the areas that hold the built-in languages' numbers.
struct NumberRead {
    // Area number handed to ReadMemory.
    quint8 area;
    // Number of 16-byte blocks read from the area; only the reply's first byte is used.
    quint8 blocks;
};

// Areas 13 to 15 with AsianFontAreas, or 13 to 17 without it, one block each, then area 22 with 8
// blocks: 4 or 6 reads in all, in that order.
QList<NumberRead> installedReads(const Instrument& instrument) {
    QList<NumberRead> reads;
    const int lastArea = Has(instrument, Capability::AsianFontAreas) ? 15 : 17;
    for (int area = 13; area <= lastArea; ++area) {
        reads.append({quint8(area), 1});
    }
    reads.append({22, 8});
    return reads;
}

// A reply shorter than one block gives nothing, so callers may index bytes 0 and 1 of any value
// returned.
std::optional<QByteArray> readArea6(Session& s, quint16 address) {
    QByteArray reply = ReadMemory(s.link, kLanguageArea, 1, address);
    if (reply.size() < kBlock) {
        return std::nullopt;
    }
    return reply;
}

// Text between the first underscore and the first dot, upper-cased: "lang_de.inc" gives "DE". No
// underscore, or a first dot before it ("a.b_c.inc"), gives an empty code.
QString codeOf(const QString& fileName) {
    const int underscore = fileName.indexOf('_');
    const int dot = fileName.indexOf('.');
    if (underscore < 0 || dot <= underscore) {
        return {};
    }
    return fileName.mid(underscore + 1, dot - underscore - 1).toUpper();
}

// Always four characters, so RowForEntry's mid(2).trimmed() gets the name back: "!*  English"
// becomes "English". A row that is both the slot and built in gets "!*".
QString marker(const LanguageSourceRow& row, const QList<quint8>& installed, quint8 replaceable) {
    const bool builtIn = installed.contains(row.number);
    const bool slot = row.number == replaceable;
    return slot ? (builtIn ? "!*  " : "!   ") : (builtIn ? "*   " : "    ");
}

// Clears the progress bar and reports the block one-based with the total and its address: index 2
// is shown as block 3 at 8192 + 32 = 8224.
void failedBlock(Session& s, int block, int blocks) {
    s.frontend.setProgress(0, 0);
    s.frontend.showMessage(s.Texts["TxtMsg_052"] + "\n" +
                               s.Texts["TxtLangApp_001"].arg(block + 1).arg(blocks).arg(
                                   kReplaceableLanguageAddress + kBlock * block),
                           s.Texts["TxtMsg_051"], MessageIcon::Critical);
}

// Blocks go out in order. The first one not accepted stops the loop and returns false, and the
// blocks already written stay in the instrument.
bool uploadBlocks(Session& s, const QByteArray& binary) {
    const QList<QByteArray> blocks = SplitIntoBlocks(binary);
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_044"]);
    for (int i = 0; i < blocks.size(); ++i) {
        s.frontend.setProgress(i + 1, blocks.size());
        QByteArray block = blocks.at(i);
        // The quint16 cast cannot wrap. kLanguageSlotSize is 6128 bytes, which is 383 blocks, so
        // the last block starts at 8192 + 382 * 16 = 14304 and ends below kAsianSetAddress.
        const QByteArray reply = WriteBlock16(
            s.link, kLanguageArea, quint16(kReplaceableLanguageAddress + kBlock * i), block);
        if (!WriteAccepted(reply)) {
            failedBlock(s, i, blocks.size());
            return false;
        }
    }
    return true;
}

// The binary file holds exactly this conversion: written whole, so a longer
// earlier file leaves no stale tail behind.
std::optional<QByteArray> convertToBinary(Session& s, const LanguageSourceRow& row) {
    // A source that cannot be opened is reported with the system's error text, and nothing is
    // converted or written.
    QFile source(row.path);
    if (!source.open(QIODevice::ReadOnly)) {
        s.frontend.showMessage(s.Texts["TxtLangApp_008"] + "\n" + source.errorString(),
                               s.Texts["TxtMsg_051"], MessageIcon::Critical);
        return std::nullopt;
    }
    const QByteArray binary = ConvertSource(source.readAll(), s.instrument);
    // The size is checked before the binary file is written, so a source too large for the slot
    // leaves any earlier binary file untouched.
    if (binary.size() > kLanguageSlotSize) {
        s.frontend.showMessage(s.Texts["TxtLangApp_013"].arg(binary.size()).arg(kLanguageSlotSize),
                               s.Texts["TxtMsg_051"], MessageIcon::Critical);
        return std::nullopt;
    }
    // An empty string means the write succeeded; any other text is the reason it failed.
    const QString failure = WriteFileAtomically(BinaryFilePath(row.path), binary);
    if (!failure.isEmpty()) {
        s.frontend.showMessage(s.Texts["TxtLangApp_008"] + "\n" + failure, s.Texts["TxtMsg_051"],
                               MessageIcon::Critical);
        return std::nullopt;
    }
    // An empty conversion has already been saved to the binary file by this point; it is then
    // refused, so nothing is uploaded.
    if (binary.isEmpty()) {
        s.frontend.showMessage(s.Texts["TxtLangApp_011"], s.Texts["TxtMsg_051"],
                               MessageIcon::Critical);
        return std::nullopt;
    }
    return binary;
}

}  // namespace

// The three area-6 reads are chained, and each runs only when the one before it gave a full block.
// A missing reply at any step, or an empty reply from an installed-language area, gives no state
// at all.
std::optional<LanguageState> ReadLanguageState(Session& s) {
    LanguageState state;
    const auto slot = readArea6(s, kReplaceableLanguageAddress);
    const auto asian = slot ? readArea6(s, kAsianSetAddress) : std::nullopt;
    const auto probe = asian ? readArea6(s, kMemorySizeProbeAddress) : std::nullopt;
    if (!probe) {
        return std::nullopt;
    }
    state.replaceableNumber = quint8(slot->at(0));
    state.asianSet = quint8(asian->at(0));
    // A small unit mirrors the probe address onto the set byte's own block.
    state.canHoldAsian = asian->at(1) != probe->at(1);
    // One number per entry of installedReads, taken from byte 0 of each reply, in the same order
    // as the reads.
    for (const NumberRead& read : installedReads(s.instrument)) {
        const QByteArray reply = ReadMemory(s.link, read.area, read.blocks, 0);
        if (reply.isEmpty()) {
            return std::nullopt;
        }
        state.installed.append(quint8(reply.at(0)));
    }
    return state;
}

// The source folder is chosen only by the PressureMeter capability.
QString LanguageSourceFolder(const Session& s) {
    return s.LanguageFolder() +
           (Has(s.instrument, Capability::PressureMeter) ? "/baroxa2" : "/qb70plus");
}

// The language table is filled on first use only, then each "*.INC" file becomes one row in
// case-insensitive name order.
QList<LanguageSourceRow> FindLanguageSources(Session& s) {
    if (s.Lang.LanguageTable.isEmpty()) {
        s.Lang.FillLanguageTable();
    }
    QList<LanguageSourceRow> rows;
    const QFileInfoList files =
        QDir(LanguageSourceFolder(s))
            .entryInfoList({"*.INC"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        // The number starts at -1 and stays there for an unknown code whose file cannot be opened
        // or yields no data byte.
        LanguageSourceRow row{codeOf(file.fileName()), {}, -1, file.filePath()};
        const auto known = std::find_if(s.Lang.LanguageTable.cbegin(), s.Lang.LanguageTable.cend(),
                                        [&](const LanguageRow& r) { return r.code == row.code; });
        if (known != s.Lang.LanguageTable.cend()) {
            row.name = known->name;
            row.number = known->number;
        } else {
            // An unknown code is shown by the code itself, with its number taken from the source's
            // first data byte.
            row.name = row.code;
            QFile source(row.path);
            if (source.open(QIODevice::ReadOnly)) {
                const auto first = FirstDataByte(source.readAll(), s.instrument);
                row.number = first ? int(*first) : -1;
            }
        }
        rows.append(row);
    }
    return rows;
}

// The sort runs on the whole string, marker included. A blank sorts before "!" and "!" before "*",
// so unmarked languages come first, then the slot ("!   " before "!*  "), then the built-in ones.
LanguageListing LanguageListEntries(const QList<LanguageSourceRow>& rows,
                                    const QList<quint8>& installed, quint8 replaceable) {
    LanguageListing listing;
    for (const LanguageSourceRow& row : rows) {
        // Chinese is an Asian character set, never the replaceable language.
        if (row.name == QLatin1String("Chinese") || row.code == QLatin1String("CN")) {
            continue;
        }
        listing.entries << marker(row, installed, replaceable) +
                               (row.name.isEmpty() ? row.code : row.name);
    }
    listing.entries.sort();
    // The last entry marked "!" is the one selected; without any, selected stays -1.
    for (int i = 0; i < listing.entries.size(); ++i) {
        if (listing.entries.at(i).startsWith('!')) {
            listing.selected = i;
        }
    }
    return listing;
}

// Drops the two marker columns that can hold a character and trims the blanks that pad the rest;
// an entry of marker only gives -1.
int RowForEntry(const QList<LanguageSourceRow>& rows, const QString& entry) {
    const QString name = entry.mid(2).trimmed();
    if (name.isEmpty()) {
        return -1;
    }
    // An equal name first: "contains" alone would let a name that is part of
    // another ("English" in "English (US)") send the other language.
    int containing = -1;
    int equal = -1;
    // In both searches the last matching row wins. An exact match is preferred, and the last row
    // whose name contains the text is used only when none is equal.
    for (int i = 0; i < rows.size(); ++i) {
        const QString rowName = rows.at(i).name.isEmpty() ? rows.at(i).code : rows.at(i).name;
        if (rowName == name) {
            equal = i;
        }
        if (rowName.contains(name)) {
            containing = i;
        }
    }
    return equal >= 0 ? equal : containing;
}

// Cuts the last three characters, whatever they are, and appends upper-case "BIN": "x_de.inc"
// gives "x_de.BIN".
QString BinaryFilePath(const QString& sourcePath) {
    return sourcePath.left(sourcePath.size() - 3) + "BIN";
}

bool SendLanguage(Session& s, const LanguageSourceRow& row,
                  const std::function<void()>& reconnect) {
    // Busy is set here and cleared on every path at the end; progress is zeroed whether or not the
    // send succeeded.
    s.frontend.setBusy(true);
    s.frontend.setProgress(0, 1);
    const auto binary = convertToBinary(s, row);
    const bool sent = binary && uploadBlocks(s, *binary);
    s.frontend.setProgress(0, 0);
    if (sent) {
        // The restart follows only a complete upload. Reconnect runs only when the session is
        // off-line afterwards and a callback was given.
        RestartAnalyzer(s.link);
        if (!s.IsOnline && reconnect) {
            reconnect();
        }
        s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
        s.frontend.showMessage(row.name + " " + s.Texts["TxtMsg_050"], s.Texts["TxtMsg_051"],
                               MessageIcon::Information);
    }
    s.frontend.setBusy(false);
    return sent;
}
