// quantities / screens: the quantity catalogue and the result screens of the
// connected instrument.
#include <QJsonArray>

#include "CliCommand.h"
#include "layouts/QuantityCatalogue.h"
#include "layouts/ScreenCodecs.h"
#include "layouts/Screens.h"
#include "session/Session.h"

namespace {

int quantitiesCommand(CliContext& c, const QStringList&) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    const QuantityCatalogue catalogue(c.session);
    QJsonArray list;
    // One entry for every code from 0 to kLastCatalogued inclusive; "label" is added only when the
    // screen label is non-empty.
    for (int code = 0; code <= QuantityCatalogue::kLastCatalogued; ++code) {
        const auto q = quint8(code);
        QJsonObject entry{{"code", code},
                          {"name", catalogue.QuantityName(q)},
                          {"unit", catalogue.QuantityUnit(q)},
                          {"scale", catalogue.QuantityScale(q)}};
        if (const QString label = catalogue.ScreenLabel(q); !label.isEmpty()) {
            entry["label"] = label;
        }
        list.append(entry);
    }
    c.printJson({{"kind", InstrumentKindName(catalogue.kind())}, {"quantities", list}});
    return ExitDone;
}

QJsonObject lineToJson(const QuantityCatalogue& catalogue, const QStringList& items,
                       ScreenLine line) {
    const ScreenLineView view = DecodeScreenLine(catalogue.kind(), line, true);
    QJsonObject json{
        {"type", line.type}, {"position", line.position}, {"item", items.value(view.item)}};
    // "big", "left" and "y" are written only for items that have details.
    if (ScreenItemHasDetails(view.item)) {
        json["big"] = view.big;
        json["left"] = view.left;
        json["y"] = view.y;
    }
    return json;
}

int screensReadCommand(CliContext& c, const QStringList& args) {
    // The screens are read even when FILE is given; then they are saved to the file and nothing is
    // printed.
    if (!c.connectInstrument() || !ReadScreens(c.session)) {
        return ExitNoReply;
    }
    if (!args.isEmpty()) {
        return SaveScreenFile(c.session, args.first()) ? ExitDone : ExitFile;
    }
    const QuantityCatalogue catalogue(c.session);
    const QStringList items = ScreenItemTexts(catalogue);
    QJsonArray screens;
    // Screens print as an array of line arrays, in ScreenTable order.
    for (const auto& screen : c.session.ScreenTable) {
        QJsonArray lines;
        for (const ScreenLine& line : screen) {
            lines.append(lineToJson(catalogue, items, line));
        }
        screens.append(lines);
    }
    c.printJson({{"kind", InstrumentKindName(catalogue.kind())}, {"screens", screens}});
    return ExitDone;
}

int screensWriteCommand(CliContext& c, const QStringList& args) {
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    Session& s = c.session;
    const InstrumentKind kind = s.instrument.kind();
    // An unknown kind is refused before the file is loaded.
    if (kind == InstrumentKind::Unknown) {
        s.frontend.showMessage(s.Texts["TxtLay_003"], s.TitleText, MessageIcon::Critical);
        return ExitNoReply;
    }
    if (!LoadScreenFile(s, args.first())) {
        return ExitFile;
    }
    // Checks s.ScreenTable after loading; the message gives the screen and line of the first
    // unsound line found, and nothing is written.
    if (const auto place = FindUnsoundScreenLine(kind, s.ScreenTable)) {
        s.frontend.showMessage(s.Texts["TxtLay_002"].arg(place->screen).arg(place->line),
                               s.TitleText, MessageIcon::Critical);
        return ExitFile;
    }
    // Only a table with no unsound line reaches the write.
    return WriteScreens(s) ? ExitDone : ExitNoReply;
}

}  // namespace

std::vector<CliCommand> LayoutCommands() {
    return {
        {{"quantities"}, "", 0, quantitiesCommand},
        {{"screens", "read"}, "[FILE]", 0, screensReadCommand, 1},
        {{"screens", "write"}, "FILE", 1, screensWriteCommand},
    };
}
