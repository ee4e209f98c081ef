// Start-up of the command-line tool, as whole processes against analyzer-sim
// on a pseudo-terminal.
//   paired: `portable-analyser-cli --json memory read 18 404 1` and
//           bare_qt_exchange (a bare Qt program sending the same two frames
//           over the same device) in turn; "cli_ms" and "bare_ms" are the
//           medians, "ratio" the median of the ratios pair by pair
//           (target <= 1.5)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QString program(const char* name) {
    return QCoreApplication::applicationDirPath() + "/" + name;
}

class Simulator {
  public:
    Simulator() {
        process_.start(program("analyzer-sim"), {"--type", "40"});
        while (process_.waitForStarted(5000) && !process_.canReadLine() &&
               process_.waitForReadyRead(5000)) {
        }
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    ~Simulator() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    const QString& device() const { return device_; }

  private:
    QProcess process_;
    QString device_;
};

// Wall milliseconds of one run; negative when it failed.
double runMs(const QString& path, const QStringList& arguments) {
    QProcess process;
    const auto start = Clock::now();
    process.start(path, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_CliStartupAgainstBareQt(benchmark::State& state) {
    Simulator simulator;
    QTemporaryDir data;
    const QStringList cli = {"--port",     simulator.device(),
                             "--data-dir", data.path(),
                             "--json",     "memory",
                             "read",       "18",
                             "404",        "1"};
    const QStringList bare = {simulator.device()};
    // The first start fills the data folder; every later one finds it ready.
    if (runMs(program("portable-analyser-cli"), cli) < 0) {
        state.SkipWithError("the tool failed");
        return;
    }
    std::vector<double> cliMs, bareMs, ratios;
    for (auto _ : state) {
        const double a = runMs(program("portable-analyser-cli"), cli);
        const double b = runMs(program("bare_qt_exchange"), bare);
        if (a < 0 || b < 0) {
            state.SkipWithError("a run failed");
            return;
        }
        cliMs.push_back(a);
        bareMs.push_back(b);
        ratios.push_back(a / b);
    }
    state.counters["cli_ms"] = median(cliMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_CliStartupAgainstBareQt)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
