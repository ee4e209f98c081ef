/*
 * Moves the printout editor's data between the session, the instrument and printout files. Reads
 * fill the session's PrintoutTable, UserTexts and OperatorName from memory areas 8 and 9;
 * pressure-meter codes stay as stored until ConvertPrintoutsForEditor runs. The send is built from
 * small writers that each return an error text or an empty string, so SendPrintouts chains them
 * and stops at the first one that fails. Files go through the codecs of PrintoutCodecs.h, and
 * PrintLineContextOf copies the session fields the preview texts need.
 */
#include "layouts/Printouts.h"

#include "app/FileUtil.h"
#include "layouts/LayoutFiles.h"
#include "layouts/PrintoutCodecs.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"
#include "settings/OperatorName.h"

namespace {

// Every write sends 16 bytes, and reads are counted in 16-byte blocks.
constexpr int kBlock = 16;
constexpr quint8 kConfigArea = 21;
constexpr quint16 kFunctionFlagsAddress = 8;

bool taken(const QByteArray& reply) {
    return WriteAccepted(reply);
}

bool isPressureMeter(const Session& s) {
    return s.instrument.kind() == InstrumentKind::PressureMeter;
}

// Each writer gives the name of what it could not write, empty when all went.
QString writeUserTexts(Session& s) {
    const QByteArray bytes = EncodeUserTexts(s.UserTexts);
    // 320 / 16 gives 20 blocks at addresses 0, 16, ..., 304; a refusal of the fourth block reports
    // 4, 20 and 48 as block number, block count and address.
    for (int i = 0; i < kUserTextBlockSize / kBlock; ++i) {
        QByteArray part = bytes.mid(kBlock * i, kBlock);
        if (!taken(WriteBlock16(s.link, kUserTextArea, quint16(kBlock * i), part))) {
            return s.Texts["TxtPrt_002"]
                .arg(i + 1)
                .arg(kUserTextBlockSize / kBlock)
                .arg(kBlock * i);
        }
    }
    return {};
}

QString writeOperatorName(Session& s) {
    return WriteOperatorName(s, s.OperatorName) ? QString() : s.Texts["TxtPrt_003"];
}

QString writePrintoutCodes(Session& s) {
    const QByteArray bytes = isPressureMeter(s) ? EncodePressureMeterCodes(s.PrintoutTable)
                                                : EncodePrintoutCodes(s.PrintoutTable);
    // Seven whole blocks, then the last sixteen codes so bytes 120-127 stay
    // the instrument's own.
    const int addresses[] = {0, 16, 32, 48, 64, 80, 96, kPrintoutCodes - kBlock};
    // Eight writes; the last starts at 104, so bytes 104-111 are sent a second time with the same
    // values.
    const int count = int(std::size(addresses));
    for (int i = 0; i < count; ++i) {
        QByteArray part = bytes.mid(addresses[i], kBlock);
        if (!taken(WriteBlock16(s.link, kPrintoutArea, quint16(addresses[i]), part))) {
            return s.Texts["TxtPrt_004"].arg(i + 1).arg(count).arg(addresses[i]);
        }
    }
    return {};
}

QString writePrinterOptions(Session& s, bool partial, bool fast) {
    quint8 flags = s.Settings.FunctionFlags;
    // Only bits 0x08 (partial results) and 0x02 (fast printer) change and the other bits are kept:
    // flags 0x0F with partial off and fast on become 0x05 | 0x02 = 0x07.
    flags = quint8((flags & ~0x0A) | (partial ? 0x08 : 0) | (fast ? 0x02 : 0));
    // Short-circuit order: the byte is written only after EnableWrite is taken. The settings below
    // change only when both steps succeed, so a failure leaves them as they were.
    if (!taken(EnableWrite(s.link)) ||
        !taken(WriteByte(s.link, kConfigArea, kFunctionFlagsAddress, flags))) {
        return s.Texts["TxtPrt_005"];
    }
    s.Settings.FunctionFlags = flags;
    s.Settings.PrintPartialResults = partial;
    s.Settings.FastPrinter = fast;
    return {};
}

}  // namespace

bool ReadPrintouts(Session& s) {
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_041"]);
    // Eight blocks from address 0. Anything short of 128 bytes leaves the table untouched and the
    // status at the reading text; the decoder uses only the first 120 bytes.
    const QByteArray reply = ReadMemory(s.link, kPrintoutArea, kPrintoutBlockSize / kBlock, 0);
    if (reply.size() < kPrintoutBlockSize) {
        return false;
    }
    s.PrintoutTable = DecodePrintoutCodes(reply);
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    return true;
}

void ConvertPrintoutsForEditor(Session& s) {
    // Analyzers keep the same codes in the editor and in memory, so only the pressure meter is
    // converted.
    if (isPressureMeter(s)) {
        ConvertToEditorCodes(s.PrintoutTable);
    }
}

bool ReadUserTexts(Session& s) {
    const QByteArray texts = ReadMemory(s.link, kUserTextArea, kUserTextBlockSize / kBlock, 0);
    if (texts.size() < kUserTextBlockSize) {
        // Texts are cleared and the operator name is not read.
        s.UserTexts = UserTextsType{};
        return false;
    }
    s.UserTexts = DecodeUserTexts(texts);
    const std::optional<QString> name = ReadOperatorName(s);
    // The texts have already been replaced here; a failed name read keeps the old OperatorName.
    if (!name) {
        return false;
    }
    s.OperatorName = *name;  // the editor shows it without the padding
    return true;
}

bool SendPrintouts(Session& s, bool printPartialResults, bool fastPrinter) {
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_044"]);
    // Each later step runs only while `failed` is still empty, giving the order texts, name,
    // codes, options.
    QString failed = writeUserTexts(s);
    if (failed.isEmpty()) {
        failed = writeOperatorName(s);
    }
    if (failed.isEmpty()) {
        failed = writePrintoutCodes(s);
    }
    if (failed.isEmpty()) {
        failed = writePrinterOptions(s, printPartialResults, fastPrinter);
    }
    if (!failed.isEmpty()) {
        // The name of the unwritten part goes into TxtSet_001 as its argument.
        s.frontend.showMessage(s.Texts["TxtMsg_011"] + "\n" + s.Texts["TxtSet_001"].arg(failed),
                               s.Texts["TxtCal_001"], MessageIcon::Critical);
        return false;
    }
    s.frontend.setStatus(PanelStatus, s.Texts["TxtMDIG_043"]);
    s.frontend.showMessage(s.Texts["TxtMsg_059"], s.Texts["TxtMsg_060"], MessageIcon::Information);
    return true;
}

bool SavePrintoutFile(Session& s, const QString& path) {
    // The table is saved as the session holds it, so pressure-meter files carry editor codes.
    return SaveLayoutFile(s, path, EncodePrintoutFile(s.PrintoutTable, s.UserTexts));
}

bool LoadPrintoutFile(Session& s, const QString& path) {
    const auto bytes = ReadLayoutFile(s, path, kPrintoutFileSize);
    // Either a file that does not yield 440 bytes or a parse that fails ends here with no change
    // to the session.
    const auto contents = bytes ? ParsePrintoutFile(*bytes) : std::nullopt;
    if (contents) {
        s.PrintoutTable = contents->table;
        s.UserTexts = contents->texts;
    }
    return contents.has_value();
}

QString DefaultPrintoutFile(const Session& s) {
    switch (s.instrument.kind()) {
        case InstrumentKind::PressureMeter:
            return s.DataFolder + "/DefaultPrintBaroxa2.bin";
        case InstrumentKind::QB70p:
            return s.DataFolder + "/DefaultPrintQB70Plus.bin";
        // Unknown kinds share the QB70 file.
        default:
            return s.DataFolder + "/DefaultPrintQB70.bin";
    }
}

bool LoadDefaultPrintouts(Session& s) {
    return LoadPrintoutFile(s, DefaultPrintoutFile(s));
}

QString PrintoutFileSuggestedName(const Session& s) {
    // Prefix and number are joined with no separator.
    return "Print Outs " + s.instrument.serialPrefix + s.instrument.serialNumber;
}

PrintLineContext PrintLineContextOf(const Session& s) {
    PrintLineContext c;
    c.instrument = s.instrument;
    // Session names replace the context's default "CO" and "NO" even when empty.
    c.tox1 = s.Tox1Name;
    c.tox2 = s.Tox2Name;
    c.tox3 = s.Tox3Name;
    c.editionKey = s.EditionKey;
    c.operatorName = s.OperatorName;
    c.userTexts = s.UserTexts;
    return c;
}
