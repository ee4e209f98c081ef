/*
 * Describes the live-measurement frame and the tiles that show it. The frame holds one fixed-width
 * field per channel: LiveValue reads the field's text without its last byte, and LiveIconCell
 * reads that last byte as an icon code. LiveChannels builds the selectable quantities. Pressure
 * meters use a fixed table, while other instruments get gas head, toxic, common and (for the Plus
 * family) extra-sensor and tail texts, numbered so that list position equals channel. A tile
 * selection maps each tile to a channel and is stored in settings as two characters per tile.
 */
#include "live/LiveFrame.h"

#include "app/AppSettings.h"
#include "app/UnitText.h"
#include "instrument/Capabilities.h"
#include "session/Session.h"

namespace {

constexpr int kDiscIcon = 64;  // channel 38 has no icon code of its own
constexpr int kDiscChannel = 38;

// Pressure meters take their icon from this table instead of from the frame.
struct PressureEntry {
    const char* text;
    int channel;
    int iconCell;
};

// Ten entries, listed in display order; the channel numbers are not contiguous.
const PressureEntry kPressureMeterList[] = {
    {"T1        [°C]", 13, 58},  {"Tint      [°C]", 14, 27}, {"T2        [°C]", 12, 59},
    {"Humidity  [%]", 16, 5},    {"Press Lo  [Pa]", 17, 60}, {"Press Hi  [hPa]", 36, 61},
    {"Press Abs [hPa]", 38, 62}, {"Press Cor [Pa]", 39, 63}, {"Flow      [m/s]", 25, 24},
    {"Ubat      [V]", 15, 23},
};

const char* const kGasHead[] = {"O2       [%]", "CO2      [%]"};
// In the numbered list these ten texts are channels 2–11, after the two gas-head channels.
const char* const kToxicOld[] = {"CO       [ppm]",   "NOx      [ppm]",   "CO       [mg/m3]",
                                 "NOx      [mg/m3]", "COrel    [mg/m3]", "NOxrel   [mg/m3]",
                                 "Emm.CO   [g/GJ]",  "Emm.NOx  [g/GJ]",  "COu      [ppm]",
                                 "NOxu     [ppm]"};
const char* const kCommon[] = {"Tgas     [°C]", "Tamb     [°C]",  "Tint     [°C]", "Ubat     [V]",
                               "Humidity [%]",  "Pressure [hPa]", "Stack L. [%]",  "CO loss  [%]",
                               "Effic.   [%]",  "Effic.*  [%]",   "Lambda   [-]",  "Tox Index[%]",
                               "Exc. Air [-]",  "Flow     [m/s]"};
const char* const kPlusTail[] = {"PressX   [mmH2O]", "T comp.  [°C]", "Td       [°C]"};

// From 6.0.1 the first toxic sensor is named by the sensor fitted in slot 1.
QStringList toxicTexts(const LiveInstrument& in) {
    // Both branches give exactly ten texts, so the channels after the toxic block keep their
    // numbers.
    QStringList texts;
    if (!Has(in.instrument, Capability::NamedFirstSensor)) {
        for (const char* text : kToxicOld) {
            texts << QString::fromUtf8(text);
        }
        return texts;
    }
    // No name known (no sensor table): the sensor the channel was made for.
    const QString t = in.tox1Name.isEmpty() ? QStringLiteral("CO") : in.tox1Name;
    texts << t + "      [ppm]"
          << "NOx      [ppm]" << t + "     [mg/m3]"
          << "NOx      [mg/m3]" << t + "rel  [mg/m3]"
          << "NOxrel   [mg/m3]"
          << "Emm." + t + "   [g/GJ]"
          << "Emm.NOx  [g/GJ]" << t + "u    [ppm]"
          << "NOxu     [ppm]";
    return texts;
}

// Always five texts: an empty name or "---" gives five placeholders, which keeps channels 26–35 in
// place.
QStringList extraSensorTexts(const QString& name, const QString& missing) {
    if (name.isEmpty() || name == "---") {
        return QStringList(5, missing);
    }
    return {name, name + "m", name + "rel", name + "u", "Em. " + name};
}

QVector<LiveChannel> numbered(const QStringList& texts) {
    QVector<LiveChannel> list;
    for (const QString& text : texts) {
        // Channel equals list position. The icon is blank here because gas instruments get their
        // icons from the frame.
        list.append({text, static_cast<int>(list.size()), kBlankIcon});
    }
    return list;
}

bool isPressureMeter(const LiveInstrument& in) {
    return Has(in.instrument, Capability::PressureMeter);
}

}  // namespace

int LiveFrameFields(const Instrument& instrument) {
    return Has(instrument, Capability::PlusFamily) ? 40 : 32;
}

// Reads field channel·kLiveFieldWidth, one byte shorter than the field width, and trims it. A
// field past the end of a short frame gives an empty or cut-off string.
QString LiveValue(const QByteArray& frame, int channel) {
    if (channel < 0) {
        return {};
    }
    return QString::fromLatin1(frame.mid(channel * kLiveFieldWidth, kLiveFieldWidth - 1)).trimmed();
}

QString LiveTileText(const QByteArray& frame, int channel) {
    const QString value = LiveValue(frame, channel);
    // Empty fields show as "- - -" on a tile.
    return value.isEmpty() ? QStringLiteral("- - -") : value;
}

bool LiveValueMissing(const QString& value) {
    return value.isEmpty() || value == "---";
}

LiveInstrument LiveInstrumentOf(const Session& s) {
    return {s.instrument, s.Tox1Name, s.Tox2Name, s.Tox3Name};
}

QVector<LiveChannel> LiveChannels(const LiveInstrument& in) {
    if (isPressureMeter(in)) {
        QVector<LiveChannel> list;
        for (const PressureEntry& e : kPressureMeterList) {
            list.append({QString::fromUtf8(e.text), e.channel, e.iconCell});
        }
        return list;
    }
    QStringList texts;
    for (const char* text : kGasHead) {
        texts << QString::fromUtf8(text);
    }
    texts << toxicTexts(in);
    for (const char* text : kCommon) {
        texts << QString::fromUtf8(text);
    }
    if (Has(in.instrument, Capability::PlusFamily)) {
        texts << extraSensorTexts(in.tox2Name, "TOX3 ---")
              << extraSensorTexts(in.tox3Name, "TOX4 ---");
        for (const char* text : kPlusTail) {
            texts << QString::fromUtf8(text);
        }
    }
    return numbered(texts);
}

// A channel not in the list gives 0, the same as the first entry.
int LiveListPosition(const QVector<LiveChannel>& list, int channel) {
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].channel == channel) {
            return i;
        }
    }
    return 0;
}

QString LiveChannelText(const QVector<LiveChannel>& list, int channel) {
    for (const LiveChannel& entry : list) {
        if (entry.channel == channel) {
            return entry.text;
        }
    }
    // An unknown channel is shown by number, e.g. channel 50 as "#50".
    return QStringLiteral("#%1").arg(channel);
}

NameAndUnit LiveQuantity(int channel, const QString& text) {
    // The extra sensors' five texts name no unit; it follows from the place.
    constexpr int kFirstExtra = 26;
    constexpr int kLastExtra = 35;
    const char* const kExtraUnits[] = {"ppm", "mg/m3", "mg/m3", "ppm", "g/GJ"};
    NameAndUnit quantity = SplitUnit(text);
    // With tox2Name "NO", channels 26–30 read NO, NOm, NOrel, NOu and "Em. NO", with units ppm,
    // mg/m3, mg/m3, ppm and g/GJ; channel 27 gives (27−26) % 5 = 1, which is mg/m3. Placeholders
    // ending in "---" get no unit.
    if (quantity.unit.isEmpty() && channel >= kFirstExtra && channel <= kLastExtra &&
        !text.endsWith(QLatin1String("---"))) {
        quantity.unit = QString::fromLatin1(kExtraUnits[(channel - kFirstExtra) % 5]);
    }
    return quantity;
}

int LiveIconCell(const LiveInstrument& in, const QByteArray& frame, int channel) {
    if (isPressureMeter(in)) {
        for (const PressureEntry& e : kPressureMeterList) {
            if (e.channel == channel) {
                return e.iconCell;
            }
        }
        return kBlankIcon;
    }
    if (channel == kDiscChannel) {
        return kDiscIcon;
    }
    // The icon code is the last byte of the channel's field. A negative channel or a frame too
    // short to hold that byte uses the fixed code instead, and codes at or above kFirstBlankIcon
    // become blank.
    const int at = channel * kLiveFieldWidth + kLiveFieldWidth - 1;
    const int code = channel >= 0 && at < frame.size() ? static_cast<quint8>(frame.at(at)) : 71;
    return code >= kFirstBlankIcon ? kBlankIcon : code;
}

TileSelection DefaultTileSelection() {
    TileSelection tiles{};
    for (int i = 0; i < kTileCount; ++i) {
        tiles[i] = i;
    }
    return tiles;
}

// Gas instruments get tile i showing channel i.
TileSelection DefaultTileSelection(const LiveInstrument& instrument) {
    if (!isPressureMeter(instrument)) {
        return DefaultTileSelection();
    }
    // Ten quantities for twelve tiles: the last two tiles start over.
    const QVector<LiveChannel> list = LiveChannels(instrument);
    TileSelection tiles{};
    for (int i = 0; i < kTileCount; ++i) {
        // With twelve tiles and ten entries, tiles 10 and 11 wrap to the first two entries,
        // channels 13 and 14.
        tiles[i] = list[i % list.size()].channel;
    }
    return tiles;
}

TileSelection ParseTileSelection(const QString& text, const TileSelection& defaults) {
    TileSelection tiles = defaults;
    // The settings reader trims the value, which takes the blank of a one-digit
    // first channel with it: a full selection less one character lost that blank.
    const QString fields =
        text.size() == 2 * kTileCount - 1 ? text.rightJustified(2 * kTileCount) : text;
    for (int i = 0; i < kTileCount; ++i) {
        bool ok = false;
        const int channel = fields.mid(2 * i, 2).trimmed().toInt(&ok);
        // An unreadable or negative field keeps that tile's default; no upper bound is checked.
        if (ok && channel >= 0) {
            tiles[i] = channel;
        }
    }
    return tiles;
}

QString FormatTileSelection(const TileSelection& tiles) {
    QString text;
    for (int channel : tiles) {
        // Each channel takes two right-aligned characters, e.g. 5 becomes " 5". A channel of 100
        // or more keeps only its last two digits, so 123 is written as "23".
        text += QString::number(channel).rightJustified(2, ' ').right(2);
    }
    return text;
}

TileSelection ReadTileSelection(Session& session) {
    // The defaults depend on the session's instrument, so tiles missing from the setting fall back
    // to pressure-meter or gas channels as appropriate.
    return ParseTileSelection(ReadIni(session, "Settings", "SelectedMeasurements", QString()),
                              DefaultTileSelection(LiveInstrumentOf(session)));
}

bool SaveTileSelection(Session& session, const TileSelection& tiles) {
    // Returns whatever SaveIniAlpha reports for the write.
    return SaveIniAlpha(session, "Settings", "SelectedMeasurements", FormatTileSelection(tiles));
}
