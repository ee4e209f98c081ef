// printouts / charts: the instrument's printout definitions and chart settings.
#include <QJsonArray>

#include "CliCommand.h"
#include "layouts/ChartCodecs.h"
#include "layouts/Charts.h"
#include "layouts/Printouts.h"
#include "session/Session.h"
#include "settings/AnalyzerSettings.h"

namespace {

int printoutsReadCommand(CliContext& c, const QStringList& args) {
    Session& s = c.session;
    // Short-circuit order: connect, then printouts, then user texts. Any failure ends with
    // ExitNoReply, and the file is not written.
    if (!c.connectInstrument() || !ReadPrintouts(s) || !ReadUserTexts(s)) {
        return ExitNoReply;
    }
    ConvertPrintoutsForEditor(s);
    return SavePrintoutFile(s, args.first()) ? ExitDone : ExitFile;
}

int printoutsWriteCommand(CliContext& c, const QStringList& args) {
    Session& s = c.session;
    // The operator name is written with the texts, so it is read first to be
    // written back as it is.
    if (!c.connectInstrument() || !ReadUserTexts(s)) {
        return ExitNoReply;
    }
    // The file is loaded only after the texts are read, so a bad file stops the command before
    // anything is sent.
    if (!LoadPrintoutFile(s, args.first())) {
        return ExitFile;
    }
    const AnalyzerSettings& settings = s.Settings;
    // Both printing flags come from the session's analyser settings, not from the file.
    return SendPrintouts(s, settings.PrintPartialResults, settings.FastPrinter) ? ExitDone
                                                                                : ExitNoReply;
}

// The highest chart quantity code, inclusive. That gives codes 0 to 39 (40 charts) or 0 to 31 (32
// charts), depending on the instrument kind.
int lastChartQuantity(const Session& s) {
    return HasMoreCharts(s.instrument.kind()) ? 39 : 31;
}

int chartsCommand(CliContext& c, const QStringList&) {
    Session& s = c.session;
    if (!c.connectInstrument() || !ReadCharts(s)) {
        return ExitNoReply;
    }
    const QuantityCatalogue catalogue(s);
    QJsonArray list;
    // The loop bound is inclusive, matching lastChartQuantity.
    for (int q = 0; q <= lastChartQuantity(s); ++q) {
        const auto code = quint8(q);
        // Stored limits are divided by the quantity's scale. For example, a stored 1234 with scale
        // 10 prints as 123.4.
        const double scale = catalogue.QuantityScale(code);
        list.append(QJsonObject{{"code", q},
                                {"name", catalogue.QuantityName(code)},
                                {"unit", catalogue.QuantityUnit(code)},
                                {"min", s.ChartLimits[q].min / scale},
                                {"max", s.ChartLimits[q].max / scale},
                                {"on", ChartOn(s.ActiveCharts, q)}});
    }
    // The list is printed as JSON whether or not --json was given.
    c.printJson({{"kind", InstrumentKindName(catalogue.kind())}, {"charts", list}});
    return ExitDone;
}

int chartsSetCommand(CliContext& c, const QStringList& args) {
    Session& s = c.session;
    const QString synopsis = "charts set CODE MIN MAX [on|off]";
    int code = 0;
    const QString onOff = args.value(3).toLower();
    // Before connecting, only the widest range (up to 39) is checked; "on" and "off" are accepted
    // in any letter case.
    if (!ParseNumber(args[0], 39, code) || !(onOff.isEmpty() || onOff == "on" || onOff == "off")) {
        return c.usage(synopsis);
    }
    if (!c.connectInstrument() || !ReadCharts(s)) {
        return ExitNoReply;
    }
    // The instrument's own range is known only after connecting. For example, code 35 on a
    // 31-chart instrument is refused here.
    if (code > lastChartQuantity(s)) {
        return c.usage(synopsis);
    }
    // A refused limit text ends with ExitUsage, and nothing is sent.
    if (!StoreChartLimitTexts(s, code, args[1], args[2])) {
        return ExitUsage;
    }
    // Without on or off, the chart's on state read from the instrument is sent back as it is.
    if (!onOff.isEmpty()) {
        SetChartOn(s.ActiveCharts, code, onOff == "on");
    }
    return SendCharts(s) ? ExitDone : ExitNoReply;
}

}  // namespace

std::vector<CliCommand> PrintoutCommands() {
    return {
        {{"printouts", "read"}, "FILE", 1, printoutsReadCommand},
        {{"printouts", "write"}, "FILE", 1, printoutsWriteCommand},
        // "charts set" before "charts": the first entry whose words match decides.
        {{"charts", "set"}, "CODE MIN MAX [on|off]", 3, chartsSetCommand, 1},
        {{"charts"}, "", 0, chartsCommand},
    };
}
