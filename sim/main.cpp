// analyzer-sim: a simulated instrument on a pseudo-terminal. Prints the device
// path on its first line of output and serves until SIGTERM or SIGINT.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

#include "MemoryFile.h"
#include "PtyServer.h"
#include "Simulator.h"

namespace {

// Both ends of the socket pair that carries signals into the event loop: onSignal writes to index
// 1 and the notifier watches index 0. Both stay -1 until quitOnSignals creates them.
int signalPipe[2] = {-1, -1};

// Writing a single byte is the whole handler, since write() may be called from a signal handler
// and Qt calls may not. The result is deliberately ignored.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

// Quits the event loop on SIGTERM and SIGINT, outside the signal handler.
void quitOnSignals(QCoreApplication& app) {
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe);
    // The notifier fires inside the event loop when the byte arrives, so quit() runs there and not
    // in the handler.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    // The handlers are installed only after the pair and the notifier exist, so onSignal writes to
    // the pair made just above.
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
}

// Base 0 lets toUInt accept decimal, 0x hex or leading-zero octal, so "0x28" gives 40. value is
// written even when the text is rejected, and callers rely on it only when this returns true:
// "256" stores 0 but returns false.
bool parseByte(const QString& text, quint8& value) {
    bool ok = false;
    const uint n = text.toUInt(&ok, 0);
    value = static_cast<quint8>(n);
    return ok && n <= 255;
}

// "AREA:FROM-TO"
bool addReadOnly(Simulator& sim, const QString& text) {
    // For example, "3:0x100-0x1ff" splits into "3" and "0x100-0x1ff", which then parse as 256 and
    // 511. value() gives an empty string for a missing part, so "3" on its own fails the toOk
    // check instead of indexing past the list.
    const QStringList parts = text.split(QLatin1Char(':'));
    const QStringList range = parts.value(1).split(QLatin1Char('-'));
    quint8 area = 0;
    bool fromOk = false;
    bool toOk = false;
    const uint from = range.value(0).toUInt(&fromOk, 0);
    const uint to = range.value(1).toUInt(&toOk, 0);
    // A reversed range, an address past 16 bits or an extra colon (parts.size() of 3) is refused
    // before any range is marked.
    if (parts.size() != 2 || !parseByte(parts[0], area) || !fromOk || !toOk || from > to ||
        to > 65535) {
        return false;
    }
    sim.markReadOnly(area, static_cast<quint16>(from), static_cast<quint16>(to));
    return true;
}

// Only the fields whose options were given are filled, and the rest keep the SimConfig defaults.
// Returns the message of the first problem found, or an empty string when every option parses.
QString configure(const QCommandLineParser& args, SimConfig& config) {
    if (args.isSet("type") && !parseByte(args.value("type"), config.typeCode)) {
        return QStringLiteral("bad --type");
    }
    if (args.isSet("firmware") &&
        !ParseFirmware(args.value("firmware"), config.versionCode, config.versionThird)) {
        return QStringLiteral("bad --firmware (e.g. 0.15 or 5.9.7)");
    }
    if (args.isSet("options") && !parseByte(args.value("options"), config.hardwareOptions)) {
        return QStringLiteral("bad --options");
    }
    if (args.isSet("pump") && !parseByte(args.value("pump"), config.pumpLevel)) {
        return QStringLiteral("bad --pump");
    }
    if (args.isSet("serial")) {
        config.serialNumber = args.value("serial");
    }
    if (args.isSet("baud")) {
        const int baud = args.value("baud").toInt();
        if (baud <= 0) {
            return QStringLiteral("bad --baud");
        }
        // Each byte takes ten bits on the wire, so 9600 baud gives 960 bytes per second. qMax
        // keeps rates below 10 from giving zero.
        config.bytesPerSecond = qMax(1, baud / 10);  // start, 8 data and stop bit
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription("Simulated analyzer on a pseudo-terminal.");
    args.addHelpOption();
    args.addOptions({
        {"type", "Type code (default 40).", "code"},
        {"firmware", "Firmware version, e.g. 0.15 or 5.9.7 (default 6.0.1).", "version"},
        {"serial", "Serial number.", "text"},
        {"options", "Hardware option byte.", "byte"},
        {"pump", "Pump level.", "level"},
        {"baud", "Pace replies like a serial line of this speed.", "rate"},
        {"memory", "Load memory contents (lines: AREA ADDRESS HEXBYTES|@FILE).", "file"},
        {"read-only", "Refuse block writes to AREA:FROM-TO (repeatable).", "range"},
        {"hang-up-after", "Close the terminal after N frames, like a pulled adapter.", "frames"},
        {"printer", "On exit, write what the printer received to this file.", "file"},
    });
    // process() handles --help and unknown options by itself and exits the program.
    args.process(app);

    QTextStream err(stderr);
    SimConfig config;
    // Exit codes are 2 for bad options, 5 for file problems and 1 when no pseudo-terminal opens.
    if (const QString problem = configure(args, config); !problem.isEmpty()) {
        err << problem << Qt::endl;
        return 2;
    }
    // Shared with the server, and still read after the event loop ends to save the printer output.
    auto simulator = std::make_shared<Simulator>(config);
    for (const QString& range : args.values("read-only")) {
        if (!addReadOnly(*simulator, range)) {
            err << "bad --read-only " << range << Qt::endl;
            return 2;
        }
    }
    if (args.isSet("memory")) {
        if (const QString problem = LoadMemoryFile(*simulator, args.value("memory"));
            !problem.isEmpty()) {
            err << problem << Qt::endl;
            return 5;
        }
    }
    PtyServer server(simulator);
    if (!server.open()) {
        err << "cannot open a pseudo-terminal: " << server.error() << Qt::endl;
        return 1;
    }
    if (args.isSet("hang-up-after")) {
        server.hangUpAfter(args.value("hang-up-after").toInt());
        // Exits a moment later, so the tool meets a closed line, not a missing one.
        QObject::connect(&server, &PtyServer::hungUp, &app,
                         [&app] { QTimer::singleShot(200, &app, &QCoreApplication::quit); });
    }
    quitOnSignals(app);
    QTextStream out(stdout);
    // The device path is the first line on stdout, and endl flushes it, so a parent process can
    // read it before the loop starts.
    out << server.devicePath() << Qt::endl;
    const int result = app.exec();
    if (args.isSet("printer")) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any earlier file as it was. Comparing the byte count catches a short write.
        QSaveFile printed(args.value("printer"));
        if (!printed.open(QIODevice::WriteOnly) ||
            printed.write(simulator->printerOutput()) != simulator->printerOutput().size() ||
            !printed.commit()) {
            err << "cannot write " << args.value("printer") << Qt::endl;
            // Returns 5 even when the event loop itself ended normally.
            return 5;
        }
    }
    return result;
}
