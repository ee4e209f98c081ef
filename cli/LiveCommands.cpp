// live / key: the instrument's live readings and its keypad.
#include "CliCommand.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "live/LiveFrame.h"
#include "live/LivePolling.h"
#include "live/ResultsLog.h"
#include "session/Session.h"

namespace {

// Upper limit on --count, so a run reads from one frame up to a million frames.
constexpr int kMaxReads = 1000000;

struct LiveOptions {
    int count = 1;
    // The interval in tenths of a second; 20 is what --interval 2 would give.
    int tenths = 20;
    bool csv = false;
    bool json = false;
};

// Accepts the options in any order; a later --count or --interval replaces an earlier one. A
// --count or --interval with no word after it falls to the last branch and fails, as does any
// unknown word.
bool parseLiveOptions(const QStringList& args, LiveOptions& o) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (word == "--csv" || word == "--json") {
            (word == "--csv" ? o.csv : o.json) = true;
        } else if (word == "--count" && i + 1 < args.size()) {
            // Zero is refused here, so a run that gets past parsing asks for at least one frame.
            if (!ParseNumber(args[++i], kMaxReads, o.count) || o.count == 0) {
                return false;
            }
        } else if (word == "--interval" && i + 1 < args.size()) {
            bool ok = false;
            const double seconds = args[++i].toDouble(&ok);
            if (!ok || seconds < 0 || seconds > 3600) {
                return false;
            }
            // For example, --interval 0.25 gives qRound(2.5) = 3 tenths, and --interval 0 gives no
            // wait at all.
            o.tenths = qRound(seconds * 10);
        } else {
            return false;
        }
    }
    // --csv and --json together are refused. Repeating either one alone is accepted.
    return !(o.csv && o.json);
}

// Keys each channel by its number as text. Because QJsonObject::insert replaces, a channel listed
// twice keeps only its last entry.
QJsonObject frameToJson(const QVector<LiveChannel>& list, const QByteArray& frame) {
    QJsonObject channels;
    for (const LiveChannel& entry : list) {
        channels.insert(
            QString::number(entry.channel),
            QJsonObject{{"text", entry.text}, {"value", LiveValue(frame, entry.channel)}});
    }
    return channels;
}

// The log's lines for the tiles chosen in the settings file.
void printCsv(CliContext& c, ResultsLog& log, const QVector<LiveChannel>& list,
              const QByteArray& frame) {
    QVector<LoggedTile> tiles;
    for (int channel : ReadTileSelection(c.session)) {
        tiles.append({LiveChannelText(list, channel), LiveValue(frame, channel)});
    }
    // One ResultsLog lives for the whole run, so whatever it keeps between calls carries over from
    // frame to frame.
    for (const QString& line : log.linesFor(tiles, QTime::currentTime())) {
        c.out << line << Qt::endl;
    }
}

int liveCommand(CliContext& c, const QStringList& args) {
    LiveOptions o;
    if (!parseLiveOptions(args, o)) {
        return c.usage("live [--count N] [--interval SECONDS] [--json|--csv]");
    }
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const QVector<LiveChannel> list = LiveChannels(LiveInstrumentOf(c.session));
    LiveResultsPoller poller;
    ResultsLog log;
    // read counts printed frames and attempt counts polls, so there is a wait before every poll
    // but the first. That includes the poll after a missed frame.
    for (int read = 0, attempt = 0; read < o.count; ++attempt) {
        if (attempt > 0) {
            WaitTenths(c.session.link, o.tenths);
        }
        const LivePoll result = poller.poll(c.session);
        // A lost link ends the run at once, even if earlier frames were already printed.
        if (result == LivePoll::Lost) {
            return ExitNoReply;
        }
        // Any result other than Lost and Received does not count toward --count, so polling goes
        // on until enough frames arrive or the link is lost.
        if (result != LivePoll::Received) {
            continue;  // a missed frame is read again after the interval
        }
        ++read;
        if (o.csv) {
            printCsv(c, log, list, poller.frame());
        } else {
            c.printJson(frameToJson(list, poller.frame()));
        }
    }
    return ExitDone;
}

int keyCommand(CliContext& c, const QStringList& args) {
    // A known key name gives its code. Anything else is read as a number up to 255, so the cast
    // below keeps the value, for example "key 13".
    int code = KeyCodeForName(args.value(0));
    if (code < 0 && !ParseNumber(args.value(0), 255, code)) {
        return c.usage("key " + KeyNameList() + "|CODE");
    }
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    // An empty reply from the key press counts as no reply.
    return PressKey(c.session.link, static_cast<quint8>(code)).isEmpty() ? ExitNoReply : ExitDone;
}

}  // namespace

std::vector<CliCommand> LiveCommands() {
    return {
        {{"live"}, "[--count N] [--interval SECONDS] [--json|--csv]", 0, liveCommand, 6},
        {{"key"}, "NAME|CODE", 1, keyCommand},
    };
}
