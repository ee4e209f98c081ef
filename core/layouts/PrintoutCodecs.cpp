/*
 * Builds the 24-character preview of each printout line code, packs the printout table and user
 * texts into bytes and back, translates pressure-meter codes between stored and editor forms, and
 * maps codes to and from the editor's lists. PrintLinePreview tries, in order: first-sensor lines
 * on new firmware, the plus or family table, a blank for other codes from 200 up, and finally the
 * common tables. PrintListItems fills the lists through PrintLinePreview, and LocatePrintLine
 * inverts that mapping, so the item order in resultItems and specialItems must match locatePlus
 * and locateFamily.
 */
#include "layouts/PrintoutCodecs.h"

#include <algorithm>

#include "app/Cp1250.h"
#include "instrument/Capabilities.h"

namespace {

// Unlike the null QString the per-kind functions return for "no text", this is non-null, so
// PrintLinePreview accepts it as an answer.
const QString kBlank(24, ' ');

// clang-format off
// Preview texts shared by every kind; an empty entry is 24 spaces.
const char* const kCommon[] = {
    "O2           5.12 %     ", "CO2         10.04 %     ", "CO          163.2 ppm   ",
    "NOx          78.8 ppm   ", "CO in mg      204 mg/Nm3", "NOx in mg     122 mg/Nm3",
    "COrel         312 mg/Nm3", "NOxrel         10 mg/Nm3", "Emm. CO       166 g/GJ  ",
    "Emm. NOx      114 g/GJ  ", "COu           388 ppm   ", "NOxu          256 ppm   ",
    "Tgas        100.2 °C    ", "Tamb         18.3 °C    ", "Tint         22.1 °C    ",
    "Ubat        5.123 V     ", "Humidity     77.2 %     ", "Pressure    177.1 mmH2O ",
    "Stack L.     19.1 %     ", "CO loss       0.2 %     ", "Efficiency   83.2 %     ",
    "Effic.*      83.0 %     ", "Lambda       1.78       ", "Tox Index     180 %     ",
    "Exc. Air                ", "Flow          3.3 m/s   ",
};
// Indexed by code − 32. The null entries are 33 and 40, built by makerLine and the operator line,
// and 46 and 48, which end as a blank unless a per-kind function claims them.
const char* const kHeader[] = {  // codes 32 to 48; 33 is made from the edition
    "---------#1-------------", nullptr,                    "    device #00000000    ",
    " 01-01-01         12:57 ", "Light oil              1", "O2rel:                3%",
    "Averaging time:    2 min", "Client nr:         00001", nullptr,
    "Leakage test            ", "Report:      1-2-3 #0000", "Draught:    122.3 mmH2O ",
    "Soot:         2.3 °B    ", "Ambient CO:  12.3 ppm   ", nullptr,
    "Draught by UNI10845     ", nullptr,
};
const char* const kSeparators[] = {
    "========================", "------------------------", "************************",
    "________________________", "~~~~~~~~~~~~~~~~~~~~~~~~", "........................",
};
struct CodedText {
    quint8 code;
    const char* text;
};
const CodedText kPlusOnly[] = {
    {66, " Press P0:     1.2 hPa   "}, {67, " Press P1:     3.0 hPa   "},
    {68, " P1-P0:        1.8 hPa   "}, {94, "PressureX   177.1 mmH2O "},
    {95, "T comp.      22.1 °C    "},  {96, "TD           33.0 °C    "},
    {212, "T2           22.1 °C    "}, {213, "T1           22.1 °C    "},
    {214, "Tint         22.1 °C    "}, {215, "Ubat        5.123 V     "},
    {216, "Humidity     77.2 %     "}, {217, "PressLo     177.9 mmH2O "},
    {225, "Flow          3.3 m/s   "}, {236, "PressHi     204.1 mmH2O "},
    {238, "PressAbs    123.5 mmH2O "}, {239, "PressCor    101.4 mmH2O "},
};
const CodedText kPressureMeterOnly[] = {
    {43, "Press L!:      7.8 Pa   "}, {44, "Press H!:      1.1 hPa  "},
    {45, "Press Cor!:    5.2 Pa   "},
};
// The pressure meter's results list, in its order.
const CodedText kPressureResults[] = {
    {213, "T1           22.1 °C    "}, {214, "Tint         17.4 °C    "},
    {212, "T2           37.4 °C    "}, {216, "Humidity     77.2 %     "},
    {217, "PressLo     203.9 mmH2O "}, {236, "PressHi     114.1 mmH2O "},
    {238, "PressAbs    177.2 mmH2O "}, {239, "PressCor    101.4 mmH2O "},
    {225, "Flow          3.3 m/s   "}, {215, "Ubat        5.123 V     "},
};
// clang-format on

const char* find(const CodedText* begin, const CodedText* end, quint8 code) {
    // Linear search where the first row with the code wins; nullptr means no row has it.
    const auto* it =
        std::find_if(begin, end, [code](const CodedText& t) { return t.code == code; });
    return it == end ? nullptr : it->text;
}

bool isPlus(const PrintLineContext& c) {
    return c.instrument.kind() == InstrumentKind::QB70p ||
           c.instrument.kind() == InstrumentKind::PressureMeter;
}

// Plus kinds get the key after seven spaces, unpadded. Other kinds get it uppercased with a space
// after each letter, trimmed, cut to 24 and centred. For example, "ab" becomes "A B", left = (24 −
// 3) / 2 = 10, so the result is ten spaces, then "A B", then spaces up to 24.
QString makerLine(const PrintLineContext& c) {
    if (isPlus(c)) {
        return QString(7, ' ') + c.editionKey;
    }
    QString spaced;
    for (const QChar ch : c.editionKey.toUpper()) {
        spaced += ch;
        spaced += ' ';
    }
    spaced = spaced.trimmed().left(24);
    const int left = (24 - int(spaced.size())) / 2;
    return (QString(left, ' ') + spaced).leftJustified(24);
}

// The number is zero-padded to two digits: plus code 97 gives 97 − 90 = 7, shown as "07", and
// family code 90 gives "00".
QString tableResult(int number) {
    return " Raport table result #  " + QStringLiteral("%1").arg(number, 2, 10, QChar('0'));
}

// Lines of the first toxic gas that name the slot-1 sensor on new firmware.
std::optional<QString> newFirmwareLine(const PrintLineContext& c, quint8 code) {
    // Only for plus kinds with NamedFirstSensor, codes 2, 4, 6, 8 and 10 (the CO lines of kCommon)
    // show the slot-1 sensor's name. Code 8 goes through GasLinePreview, so an unlisted name there
    // gives "TOX ---", while the other codes print any name.
    if (!isPlus(c) || !Has(c.instrument, Capability::NamedFirstSensor)) {
        return std::nullopt;
    }
    switch (code) {
        case 2:
            return c.tox1 + "         163.2 ppm   ";
        case 4:
            return c.tox1 + " in mg     204 mg/Nm3";
        case 6:
            return c.tox1 + "rel.      312 mg/Nm3";
        case 8:
            return GasLinePreview(c.tox1, GasLine::Emission, true);
        case 10:
            return c.tox1 + "u         388 ppm   ";
        default:
            return std::nullopt;
    }
}

// Codes 26-30 are the second toxic gas's lines in kSecond order, 31 is the third gas in ppm, and
// 90-93 are its other lines. For example, 28 → kSecond[2] = Rel and 92 → kThird[2] = U.
std::optional<QString> plusGasLine(const PrintLineContext& c, quint8 code) {
    static const GasLine kSecond[] = {GasLine::Ppm, GasLine::InMg, GasLine::Rel, GasLine::U,
                                      GasLine::Emission};
    static const GasLine kThird[] = {GasLine::InMg, GasLine::Rel, GasLine::U, GasLine::Emission};
    if (code >= 26 && code <= 30) {
        return GasLinePreview(c.tox2, kSecond[code - 26], false);
    }
    if (code == 31) {
        return GasLinePreview(c.tox3, GasLine::Ppm, false);
    }
    if (code >= 90 && code <= 93) {
        return GasLinePreview(c.tox3, kThird[code - 90], false);
    }
    return std::nullopt;
}

// A null QString means no match, so PrintLinePreview falls back to commonPreview. Codes 97-120
// give table results 07-30, and 121-124 give "Client Info 1" to "Client Info 4".
QString plusPreview(const PrintLineContext& c, quint8 code) {
    if (const auto gas = plusGasLine(c, code)) {
        return *gas;
    }
    if (c.instrument.kind() == InstrumentKind::PressureMeter) {
        if (const char* t =
                find(std::begin(kPressureMeterOnly), std::end(kPressureMeterOnly), code)) {
            return QString::fromUtf8(t);
        }
    }
    if (const char* t = find(std::begin(kPlusOnly), std::end(kPlusOnly), code)) {
        return QString::fromUtf8(t);
    }
    if (code == 46) {
        return Has(c.instrument, Capability::SootLine) ? QStringLiteral("Soot 1-2-3:  1-2-3 °B    ")
                                                       : kBlank;
    }
    if (code == 48) {
        return QStringLiteral(" Draught:      7.8 Pa    ");
    }
    if (code >= 97 && code <= 120) {
        return tableResult(code - 90);
    }
    if (code >= 121 && code <= 124) {
        return "Client Info " + QString::number(code - 120);
    }
    return {};
}

QString familyPreview(quint8 code) {
    if (code == 46 || (code >= 66 && code <= 68) || (code >= 122 && code != kCodeNoLine)) {
        return kBlank;
    }
    if (code == 48) {
        return QStringLiteral(" Draught:      7.8 Pa   ");
    }
    if (code >= 26 && code <= 31) {
        return QStringLiteral("???                     ");
    }
    if (code >= 90 && code <= 121) {
        return tableResult(code - 90);
    }
    return {};
}

QString commonPreview(const PrintLineContext& c, quint8 code) {
    if (code < std::size(kCommon)) {
        return QString::fromUtf8(kCommon[code]);
    }
    if (code == 33) {
        return makerLine(c);
    }
    if (code == 40) {
        return "Operator:               " + c.operatorName;
    }
    if (code >= 32 && code <= 48 && kHeader[code - 32]) {
        return QString::fromUtf8(kHeader[code - 32]);
    }
    if (code >= 50 && code <= 65) {
        return c.userTexts[code - 50];
    }
    if (code >= 71 && code <= 76) {
        return QString::fromLatin1(kSeparators[code - 71]);
    }
    if (code >= 81 && code <= 88) {
        return "DISPLAY, PART #         " + QString::number(code - 80) + kBlank;
    }
    if (code == kCodeNoLine) {
        return QStringLiteral("       NO LINE!!!       ");
    }
    return kBlank;
}

}  // namespace

PrintoutTableType EmptyPrintoutTable() {
    PrintoutTableType table;
    for (auto& page : table) {
        page.fill(kCodeNoLine);
    }
    return table;
}

PrintoutTableType DecodePrintoutCodes(const QByteArray& bytes) {
    PrintoutTableType table;
    for (int i = 0; i < kPrintoutCount; ++i) {
        for (int j = 0; j < kPrintoutLines; ++j) {
            table[i][j] = quint8(bytes.at(kPrintoutLines * i + j));
        }
    }
    return table;
}

QByteArray EncodePrintoutCodes(const PrintoutTableType& table) {
    QByteArray bytes;
    for (const auto& page : table) {
        for (quint8 code : page) {
            bytes.append(char(code));
        }
    }
    return bytes;
}

// Each text takes kUserTextWidth bytes of CP1250. The trailing spaces dropped here are padded back
// by EncodeUserTexts, so the block keeps its size on a round trip.
UserTextsType DecodeUserTexts(const QByteArray& bytes) {
    UserTextsType texts;
    for (int k = 0; k < kUserTextCount; ++k) {
        QString text = DecodeCp1250(bytes.mid(kUserTextWidth * k, kUserTextWidth));
        while (text.endsWith(' ')) {
            text.chop(1);
        }
        texts[k] = text;
    }
    return texts;
}

QByteArray EncodeUserTexts(const UserTextsType& texts) {
    QByteArray bytes;
    for (const QString& text : texts) {
        // The text is cut after encoding, so the limit counts bytes, then space-padded so every
        // text keeps its fixed slot.
        bytes.append(EncodeCp1250(text).left(kUserTextWidth).leftJustified(kUserTextWidth, ' '));
    }
    return bytes;
}

std::optional<PrintoutFile> ParsePrintoutFile(const QByteArray& contents) {
    if (contents.size() < kPrintoutFileSize) {
        return std::nullopt;
    }
    return PrintoutFile{DecodePrintoutCodes(contents),
                        DecodeUserTexts(contents.mid(kPrintoutCodes, kUserTextBlockSize))};
}

QByteArray EncodePrintoutFile(const PrintoutTableType& table, const UserTextsType& texts) {
    return EncodePrintoutCodes(table) + EncodeUserTexts(texts);
}

// Stored 12-17 and 25 become 212-217 and 225, the codes used in kPlusOnly and kPressureResults.
// Stored 90-97 become 32-39 by subtracting 58, and of those only 36, 38 and 39 get 200 added:
// stored 94 → 36 → 236, stored 91 → 33. Every other code is kept.
quint8 PressureMeterEditorCode(quint8 stored) {
    // Quantities 36, 38 and 39 are only ever stored as 94, 96 and 97: a
    // stored 38 or 39 is the averaging-time or customer line.
    static const int kLow[] = {12, 13, 14, 15, 16, 17, 25};
    static const int kHigh[] = {36, 38, 39};
    if (std::find(std::begin(kLow), std::end(kLow), stored) != std::end(kLow)) {
        return quint8(stored + 200);
    }
    if (stored < 90 || stored > 97) {
        return stored;
    }
    const int code = stored - 58;
    const bool result = std::find(std::begin(kHigh), std::end(kHigh), code) != std::end(kHigh);
    return quint8(result ? code + 200 : code);
}

// Editor codes 201-254 lose 200, and codes 32-39 then gain 58: 236 → 36 → 94, and 212 → 12. Codes
// outside 201-254 pass through unchanged.
quint8 PressureMeterStoredCode(quint8 editorCode) {
    if (editorCode < 201 || editorCode > 254) {
        return editorCode;
    }
    const int code = editorCode - 200;
    return quint8(code >= 32 && code <= 39 ? code + 58 : code);
}

void ConvertToEditorCodes(PrintoutTableType& table) {
    for (auto& page : table) {
        for (quint8& code : page) {
            code = PressureMeterEditorCode(code);
        }
    }
}

QByteArray EncodePressureMeterCodes(const PrintoutTableType& table) {
    QByteArray bytes = EncodePrintoutCodes(table);
    for (char& b : bytes) {
        b = char(PressureMeterStoredCode(quint8(b)));
    }
    return bytes;
}

// Only the listed names, plus CO when allowCO is set, get a real line. Padding lines values up in
// 24 columns: "SO2" as Ppm is "SO2" and nine spaces, then "163.2 ppm   ".
QString GasLinePreview(const QString& name, GasLine line, bool allowCO) {
    static const QStringList kKnown = {"NO", "SO2", "NO2", "H2S", "CL2"};
    if (!kKnown.contains(name) && !(allowCO && name == QLatin1String("CO"))) {
        return QStringLiteral("TOX ---                 ");
    }
    switch (line) {
        case GasLine::Ppm:
            return name.leftJustified(12) + "163.2 ppm   ";
        case GasLine::InMg:
            return (name + " in mg").leftJustified(14) + "204 mg/Nm3";
        case GasLine::Rel:
            return (name + " rel.").leftJustified(14) + "312 mg/Nm3";
        case GasLine::U:
            return (name + "u").leftJustified(14) + "388 ppm   ";
        case GasLine::Emission:
            return ("Emm. " + name).leftJustified(14) + "166 g/GJ  ";
    }
    return {};
}

QString PrintLinePreview(const PrintLineContext& c, quint8 code) {
    if (const auto line = newFirmwareLine(c, code)) {
        return *line;
    }
    // isNull, not isEmpty, separates "nothing of its own" from a blank answer such as kBlank.
    const QString own = isPlus(c) ? plusPreview(c, code) : familyPreview(code);
    if (!own.isNull()) {
        return own;
    }
    if (code >= 200 && code != kCodeNoLine) {
        return kBlank;
    }
    return commonPreview(c, code);
}

namespace {

void addPreviews(std::vector<PrintListItem>& items, const PrintLineContext& c, int first,
                 int last) {
    for (int code = first; code <= last; ++code) {
        items.push_back({PrintLinePreview(c, quint8(code)), quint8(code)});
    }
}

// The pressure meter lists kPressureResults in that order. Other kinds list codes 0-31 as items
// 0-31, and QB70p adds 90-96 as items 32-38, which locatePlus reaches by code − 58.
std::vector<PrintListItem> resultItems(const PrintLineContext& c) {
    std::vector<PrintListItem> items;
    if (c.instrument.kind() == InstrumentKind::PressureMeter) {
        for (const CodedText& t : kPressureResults) {
            items.push_back({QString::fromUtf8(t.text), t.code});
        }
        return items;
    }
    addPreviews(items, c, 0, 31);
    if (c.instrument.kind() == InstrumentKind::QB70p) {
        addPreviews(items, c, 90, 96);
    }
    return items;
}

// For the pressure meter, items 0-2 are codes 33-35, 3 and 4 are CRLF, 5-7 are 38-40, 8 is 42 and
// 9-11 are 43-45. For QB70p, items 0-7 are 33-40 and 8-15 are 42-49, followed by the
// capability-dependent codes. For other kinds, items 0-6 are 33-39, 7 is the operator, 8 is CRLF
// and 9-12 are 42-45.
std::vector<PrintListItem> specialItems(const PrintLineContext& c) {
    std::vector<PrintListItem> items;
    const QString crlf = QStringLiteral("CRLF");
    if (c.instrument.kind() == InstrumentKind::PressureMeter) {
        addPreviews(items, c, 33, 35);
        // The pressure meter has no fuel or O2 reference line: both items
        // stand for the empty line it can print.
        items.push_back({crlf, 47});
        items.push_back({crlf, 47});
        addPreviews(items, c, 38, 40);
        addPreviews(items, c, 42, 42);
        items.push_back({QStringLiteral("Press L!:      7.8 Pa  "), 43});
        items.push_back({QStringLiteral("Press H!:      1.1 hPa  "), 44});
        items.push_back({QStringLiteral("Press Cor!:    5.2 Pa  "), 45});
        return items;
    }
    if (c.instrument.kind() == InstrumentKind::QB70p) {
        addPreviews(items, c, 33, 40);
        addPreviews(items, c, 42, 49);
        if (Has(c.instrument, Capability::ExtraPrintLines)) {
            addPreviews(items, c, 41, 41);
            addPreviews(items, c, 66, 68);
        }
        if (Has(c.instrument, Capability::CustomerInfo)) {
            addPreviews(items, c, 121, 124);
        }
        return items;
    }
    addPreviews(items, c, 33, 39);
    items.push_back({QStringLiteral("Operator"), 40});
    items.push_back({crlf, 41});
    addPreviews(items, c, 42, 45);
    return items;
}

PrintLinePlace inList(int option, int item, PrintFocus focus = PrintFocus::List) {
    return {option, item, focus, -1};
}

// Results codes keep their number as the item, 90-96 become 32-38, and pressure results take their
// row in kPressureResults. Special codes map as 33-40 → 0-7 (40 focusing the operator box), 42-49
// → 8-15, 41 → 16, 66-68 → 17-19 and 121-124 → 20-23. Anything else gets a default place for
// LocatePrintLine to refine.
PrintLinePlace locatePlus(int code) {
    if (code <= 31) {
        return inList(ListResults, code);
    }
    if (code >= 90 && code <= 96) {
        return inList(ListResults, code - 58);
    }
    for (int i = 0; i < int(std::size(kPressureResults)); ++i) {
        if (kPressureResults[i].code == code) {
            return inList(ListResults, i);
        }
    }
    if (code >= 33 && code <= 40) {
        return inList(ListSpecial, code - 33,
                      code == 40 ? PrintFocus::OperatorBox : PrintFocus::List);
    }
    if (code >= 42 && code <= 49) {
        return inList(ListSpecial, code - 34);
    }
    if (code == 41) {
        return inList(ListSpecial, 16);
    }
    if (code >= 66 && code <= 68) {
        return inList(ListSpecial, code - 49);
    }
    if (code >= 121 && code <= 124) {
        return inList(ListSpecial, code - 101);
    }
    return {};
}

// Non-plus kinds list special codes 33-48 one after another, so the item is code − 33.
PrintLinePlace locateFamily(int code) {
    if (code <= 31) {
        return inList(ListResults, code);
    }
    if (code >= 33 && code <= 48) {
        return inList(ListSpecial, code - 33,
                      code == 40 ? PrintFocus::OperatorBox : PrintFocus::List);
    }
    return {};
}

}  // namespace

std::vector<PrintListItem> PrintListItems(const PrintLineContext& c, int list) {
    std::vector<PrintListItem> items;
    switch (list) {
        case ListResults:
            return resultItems(c);
        case ListSpecial:
            return specialItems(c);
        case ListUserTexts:
            for (int k = 0; k < kUserTextCount; ++k) {
                items.push_back({"User text #" + QString::number(k), quint8(50 + k)});
            }
            return items;
        case ListSeparators:
            addPreviews(items, c, 71, 76);
            return items;
        default:
            return items;
    }
}

PrintLinePlace LocatePrintLine(const PrintLineContext& c, quint8 code) {
    PrintLinePlace place = isPlus(c) ? locatePlus(code) : locateFamily(code);
    // Only places no per-kind locator claimed are refined here. A user text also gives its index
    // and focuses its box, separators 71-76 become items 0-5, and kCodeNoLine gets its own option.
    if (place.option == kOptionEmptyLine) {
        if (code >= 50 && code <= 65) {
            place = {ListUserTexts, code - 50, PrintFocus::UserTextBox, code - 50};
        } else if (code >= 71 && code <= 76) {
            place = inList(ListSeparators, code - 71);
        } else if (code == kCodeNoLine) {
            place = {kOptionNoLine, -1, PrintFocus::None, -1};
        }
    }
    // An item past the end of its list selects nothing there.
    if (place.option < kPrintListCount &&
        place.item >= int(PrintListItems(c, place.option).size())) {
        // The list is rebuilt just to count its items. For example, pressure-meter code 20 maps to
        // results item 20, but that list has 10 items.
        place.item = -1;
    }
    return place;
}

// Lines from `line` on move down one, the last code falls off the page, and the opened line
// becomes kCodeEmptyLine. An out-of-range line is ignored.
void InsertPrintLine(std::array<quint8, kPrintoutLines>& page, int line) {
    if (line < 0 || line >= kPrintoutLines) {
        return;
    }
    std::copy_backward(page.begin() + line, page.end() - 1, page.end());
    page[line] = kCodeEmptyLine;
}

// Lines after `line` move up one, and the freed last line becomes kCodeNoLine, so the page keeps
// 30 entries.
void RemovePrintLine(std::array<quint8, kPrintoutLines>& page, int line) {
    if (line < 0 || line >= kPrintoutLines) {
        return;
    }
    std::copy(page.begin() + line + 1, page.end(), page.begin() + line);
    page.back() = kCodeNoLine;
}

PrintedBrand FindPrintedBrand(std::span<const PrintedBrand> table, quint8 deviceType) {
    // The search starts at row 1, so row 0 only serves as the fallback, and the table must hold at
    // least one row.
    const auto row = std::find_if(table.begin() + 1, table.end(), [&](const PrintedBrand& b) {
        return b.deviceType == deviceType;
    });
    return row == table.end() ? table.front() : *row;
}

PrintoutHeader PrintoutHeaderPreview(quint8 deviceType, const QString& serialNumber) {
    // The first row is the default.
    static const PrintedBrand kBrands[] = {
        {0, "Velkar", "QB-70"},      {42, "Brightel", "R4300"},   {5, "Brightel", "R4100"},
        {6, "Pyrana", "TR9"},        {21, "Velkar", "Baroxa II"}, {40, "Velkar", "QB-70plus"},
        {43, "Zamira", "QB-70plus"}, {44, "Solvan", "QB-70plus"},
    };
    const PrintedBrand found = FindPrintedBrand(kBrands, deviceType);
    const QString brand = QString::fromLatin1(found.brand);
    const QString model = QString::fromLatin1(found.model);
    QString spaced;
    // Each brand letter is followed by a space, and the last one is kept, unlike in makerLine.
    for (const QChar letter : brand) {
        spaced += letter;
        spaced += ' ';
    }
    return {spaced, model + " #" + serialNumber};
}
