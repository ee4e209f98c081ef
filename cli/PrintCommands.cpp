// print-report / print-customer: a stored report as a PDF page, and a
// customer's card on the instrument's printer.
#include <QDate>
#include <QJsonObject>

#include "CliCommand.h"
#include "printing/DozoroPrint.h"
#include "printing/PagePainter.h"
#include "printing/PreviewData.h"
#include "printing/PreviewPage.h"
#include "session/Session.h"

namespace {

int printReportCommand(CliContext& c, const QStringList& args) {
    const QString synopsis = QStringLiteral("print-report KEY --pdf FILE");
    int key = 0;
    if (args.value(1) != QLatin1String("--pdf") || !ParseNumber(args.value(0), 0x7FFFFFFF, key)) {
        return c.usage(synopsis);
    }
    const PreviewData data = ZbierzDane(c.session, key);
    if (!data.found) {
        c.session.frontend.showMessage(c.session.Texts["TxtPrnApp_001"].arg(key),
                                       c.session.TitleText, MessageIcon::Exclamation);
        return ExitDatabase;
    }
    const PreviewSettings settings = ReadPreviewSettings(c.session);
    const PageDrawing page =
        LayPreviewPage(c.session, data, settings.sections, QDate::currentDate());
    const QString error = WritePagePdf(page, args.value(2));
    if (!error.isEmpty()) {
        c.err << args.value(2) << ": " << error << Qt::endl;
        return ExitFile;
    }
    if (c.json) {
        c.printJson({{"path", args.value(2)}, {"rowsLeftOut", page.rowsLeftOut}});
    } else {
        c.out << args.value(2) << Qt::endl;
    }
    return ExitDone;
}

int printCustomerCommand(CliContext& c, const QStringList& args) {
    int customer = 0;
    if (!ParseNumber(args.value(0), 0x7FFFFFFF, customer)) {
        return c.usage("print-customer CUSTOMER_NO");
    }
    const DozoroCard card = ReadDozoroCard(c.session, customer);
    if (!card.found) {
        c.session.frontend.showMessage(c.session.Texts["TxtPrnApp_002"].arg(customer),
                                       c.session.TitleText, MessageIcon::Information);
        return ExitDatabase;
    }
    if (!c.connectInstrument()) {
        return ExitNoReply;
    }
    QStringList labels;
    for (const QString& key : DozoroLabelKeys()) {
        labels.append(c.session.Texts[key]);
    }
    DozoroOptions options = ReadDozoroOptions(c.session);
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
    std::vector<CliCommand> commands = {
        {{"print-report"}, "KEY --pdf FILE", 3, printReportCommand},
        {{"print-customer"}, "CUSTOMER_NO", 1, printCustomerCommand},
    };
    commands[0].paints = true;
    return commands;
}
