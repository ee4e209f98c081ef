// The keypad mirror redraws ten times a second: decoding must stay far below 100 ms.
#include <benchmark/benchmark.h>

#include "LiveValues.h"
#include "live/DisplayImage.h"
#include "live/LiveFrame.h"

namespace {

// Bytes alternate between 0x55 and 0xAA over 1024 bytes.
QByteArray checkerDisplay() {
    QByteArray image(1024, '\0');
    for (int i = 0; i < image.size(); ++i) {
        image[i] = char(i % 2 ? 0xAA : 0x55);
    }
    return image;
}

void BM_DisplayToImage(benchmark::State& state) {
    const QByteArray image = checkerDisplay();
    // The benchmark arguments 1 and 2 are passed as both pitch arguments of DisplayToImage.
    const int pitch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DisplayToImage(image, qRgb(0, 0, 0), qRgb(182, 204, 255), pitch, pitch));
    }
}
BENCHMARK(BM_DisplayToImage)->Arg(1)->Arg(2);

void BM_LiveTiles(benchmark::State& state) {
    // One frame built outside the loop, so only decoding is timed.
    const QByteArray frame = LiveFrame(40, 12.5);
    const LiveInstrument instrument{
        {.type = 40, .family = "QB70p", .firmware = "6.0.1"}, "CO", "SO2", "---"};
    for (auto _ : state) {
        // Every iteration decodes the text and icon of every tile channel.
        for (int channel = 0; channel < kTileCount; ++channel) {
            benchmark::DoNotOptimize(LiveTileText(frame, channel));
            benchmark::DoNotOptimize(LiveIconCell(instrument, frame, channel));
        }
    }
}
BENCHMARK(BM_LiveTiles);

}  // namespace
