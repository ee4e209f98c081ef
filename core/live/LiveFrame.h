#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>

#include "app/UnitText.h"
#include "instrument/Instrument.h"

struct Session;

// The reply to the live-reading command: fields of 8 characters, a 7-character
// value and the code of the quantity's icon. Field k is channel k.
inline constexpr int kLiveFieldWidth = 8;
// Icon codes from this one on, and fields beyond the frame, show no icon.
inline constexpr int kFirstBlankIcon = 70;
inline constexpr int kBlankIcon = -1;

// 32 fields, 40 for the plus family.
int LiveFrameFields(const Instrument& instrument);
// The value of channel k, trimmed; empty beyond the frame.
QString LiveValue(const QByteArray& frame, int channel);
// What a tile shows: the value, or "- - -" when there is none.
QString LiveTileText(const QByteArray& frame, int channel);
// Empty or "---": the instrument has no value for the channel.
bool LiveValueMissing(const QString& value);

// One entry of the quantity list.
struct LiveChannel {
    QString text;
    int channel = 0;
    int iconCell = kBlankIcon;  // fixed cell; kBlankIcon: taken from the frame
};

// The instrument the list is made for.
struct LiveInstrument {
    Instrument instrument;
    QString tox1Name;
    QString tox2Name;
    QString tox3Name;
};
LiveInstrument LiveInstrumentOf(const Session& session);

// The quantity list in its order. For gas analyzers the position equals the
// channel; the pressure meter binds each entry to a channel of its own.
QVector<LiveChannel> LiveChannels(const LiveInstrument& instrument);
// The list position showing a channel, 0 when none does.
int LiveListPosition(const QVector<LiveChannel>& list, int channel);
// The list text of a channel; "#k" when the list has no entry for it.
QString LiveChannelText(const QVector<LiveChannel>& list, int channel);
// A list text as the name and unit a chart shows for the channel.
NameAndUnit LiveQuantity(int channel, const QString& text);
// The icon cell of a tile on the channel, or kBlankIcon.
int LiveIconCell(const LiveInstrument& instrument, const QByteArray& frame, int channel);

// The channels of the twelve tiles, kept in the settings file as twelve
// right-aligned two-character numbers.
inline constexpr int kTileCount = 12;
using TileSelection = std::array<int, kTileCount>;
TileSelection DefaultTileSelection();
// The pressure meter starts with its own quantities in the order of its list.
TileSelection DefaultTileSelection(const LiveInstrument& instrument);
// Missing or empty text gives the defaults; a field that is no channel number
// keeps that tile's default.
TileSelection ParseTileSelection(const QString& text,
                                 const TileSelection& defaults = DefaultTileSelection());
QString FormatTileSelection(const TileSelection& tiles);
TileSelection ReadTileSelection(Session& session);
bool SaveTileSelection(Session& session, const TileSelection& tiles);
