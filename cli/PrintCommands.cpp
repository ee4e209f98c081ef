// print-customer: a customer's card on the instrument's printer.
#include <QJsonObject>

#include "CliCommand.h"
#include "printing/DozoroPrint.h"
#include "session/Session.h"

namespace {

int printCustomerCommand(CliContext& c, const QStringList& args) {
    int customer = 0;
    // Customer numbers go up to the largest int, 0x7FFFFFFF.
    if (!ParseNumber(args.value(0), 0x7FFFFFFF, customer)) {
        return c.usage("print-customer CUSTOMER_NO");
    }
    const DozoroCard card = ReadDozoroCard(c.session, customer);
    // An unknown customer is reported through the frontend and ends with ExitDatabase before any
    // contact with the instrument.
    if (!card.found) {
        c.session.frontend.showMessage(c.session.Texts["TxtPrnApp_002"].arg(customer),
                                       c.session.TitleText, MessageIcon::Information);
        return ExitDatabase;
    }
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    QStringList labels;
    // Labels follow the order of DozoroLabelKeys and are matched with card.values by
    // BuildPrintLines.
    for (const QString& key : DozoroLabelKeys()) {
        labels.append(c.session.Texts[key]);
    }
    DozoroOptions options = ReadDozoroOptions(c.session);
    // The stored comment is replaced by its own conversion into print lines.
    options.comment = DozoroCommentLines(options.comment);
    const QStringList lines =
        BuildPrintLines(labels, card.values, options, c.session.Texts["TxtPMar_002"]);
    PrintDozoro(c.session, lines);
    if (c.json) {
        c.printJson({{"customer", customer}, {"printed", true}});
    }
    return ExitDone;
}

}  // namespace

std::vector<CliCommand> PrintCommands() {
    return {{{"print-customer"}, "CUSTOMER_NO", 1, printCustomerCommand}};
}
