/*
 * Runs each live-frame accessor for every channel from -1 to two past the field count. The
 * instrument is built from the first byte. The rest of the input is then parsed as a tile
 * selection.
 */
#include "FuzzSupport.h"
#include "live/LiveFrame.h"

// A live frame of any length for every instrument kind, and the saved choice
// of tiles.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = FuzzBytes(data, size);
    const quint8 choice = TakeByte(bytes);
    LiveInstrument instrument;
    // The value modulo 4 picks one of four type codes, bit 2 the family and bit 3 the firmware, so
    // 16 combinations are covered.
    instrument.instrument.type = std::array<quint8, 4>{40, 41, 21, 0}[choice % 4];
    instrument.instrument.family =
        (choice & 4) != 0 ? QStringLiteral("QB70p") : QStringLiteral("QB70");
    instrument.instrument.firmware =
        (choice & 8) != 0 ? QStringLiteral("6.0.1") : QStringLiteral("5.5.0");
    const QVector<LiveChannel> channels = LiveChannels(instrument);
    const int fields = LiveFrameFields(instrument.instrument);
    for (int channel = -1; channel <= fields + 1; ++channel) {
        LiveValueMissing(LiveValue(bytes, channel));
        LiveTileText(bytes, channel);
        LiveIconCell(instrument, bytes, channel);
        LiveListPosition(channels, channel);
        LiveChannelText(channels, channel);
    }
    FormatTileSelection(ParseTileSelection(QString::fromLatin1(bytes)));
    return 0;
}
