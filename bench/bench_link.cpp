// Transport overhead against the simulator on a pseudo-terminal.
//   paced reads: sixteen 512-byte reads at 19200 baud; "ratio" is the time
//                taken over the wire time of the reply bytes (target <= 1.05)
//   round trip:  one 16-byte read without wire pacing; "median_us" (target < 1000)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <future>
#include <vector>

#include "AttachSimulator.h"
#include "PtyServer.h"
#include "Simulator.h"
#include "link/Commands.h"
#include "session/Session.h"
#include "support/RecordingFrontend.h"

namespace {

using Clock = std::chrono::steady_clock;

// analyzer-sim's work in a thread of its own, as a separate process would do it.
class SimulatorThread : public QThread {
  public:
    // Blocks until run() has opened the pseudo-terminal; path_ is empty when opening failed.
    explicit SimulatorThread(int bytesPerSecond) : bytesPerSecond_(bytesPerSecond) {
        start();
        path_ = ready_.get_future().get();
    }
    // Stops the thread's event loop and waits, so the server closes before the object goes away.
    ~SimulatorThread() override {
        quit();
        wait();
    }
    QString path() const { return path_; }

  protected:
    // The server and simulator live on this thread's stack for as long as exec() runs.
    void run() override {
        SimConfig config;
        config.bytesPerSecond = bytesPerSecond_;
        PtyServer server(std::make_shared<Simulator>(config));
        ready_.set_value(server.open() ? server.devicePath() : QString());
        exec();
    }

  private:
    int bytesPerSecond_;
    std::promise<QString> ready_;
    QString path_;
};

struct Client {
    RecordingFrontend ui;
    Session session{ui};
    explicit Client(const QString& port) { session.link.CommPort = port; }
};

// Takes the upper middle value for even counts, for example 3 for {1, 2, 3, 4}, and 0 when empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_PacedReadsOverPty(benchmark::State& state) {
    constexpr int kReads = 16;
    constexpr int kBytes = 512;
    // 1920 bytes per second stands for the 19200 baud of the header.
    constexpr int kBytesPerSecond = 1920;
    SimulatorThread simulator(kBytesPerSecond);
    Client client(simulator.path());
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kReads; ++i) {
            // Each read takes 32 blocks of 16 bytes from an address that steps by 512, for example
            // 1536 for i = 3.
            if (ReadMemory(client.session.link, 6, kBytes / 16, static_cast<quint16>(kBytes * i))
                    .size() != kBytes) {
                state.SkipWithError("no reply");
                return;
            }
        }
        // Only iterations in which every read answered add to the total.
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // For example 16 × 512 / 1920 is about 4.27 s of wire time.
    const double wire = double(kReads) * kBytes / kBytesPerSecond;
    state.counters["wire_s"] = wire;
    // The mean time per iteration divided by the wire time; 1.0 would mean no overhead beyond
    // pacing.
    state.counters["ratio"] = seconds / state.iterations() / wire;
}
BENCHMARK(BM_PacedReadsOverPty)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void roundTrips(benchmark::State& state, Session& session) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        // One 16-byte block at address 0 of area 18; any other length counts as no reply.
        if (ReadMemory(session.link, 18, 1, 0).size() != 16) {
            state.SkipWithError("no reply");
            return;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.counters["median_us"] = median(micros);
}

void BM_RoundTripOverPty(benchmark::State& state) {
    // Zero bytes per second gives the simulator no wire pacing, so only transport overhead is
    // timed.
    SimulatorThread simulator(0);
    Client client(simulator.path());
    roundTrips(state, client.session);
}
BENCHMARK(BM_RoundTripOverPty)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RoundTripInProcess(benchmark::State& state) {
    // The "sim" port with UseSimulator keeps the exchange in-process, with no pseudo-terminal.
    Client client(QStringLiteral("sim"));
    UseSimulator(client.session, std::make_shared<Simulator>());
    roundTrips(state, client.session);
}
BENCHMARK(BM_RoundTripInProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
